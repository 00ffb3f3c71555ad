// Mesh renderers and their materials.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
std::uint64_t NextBoundsStamp() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material_(std::move(mat)) {}

// A copy shares the original's material, its own or not; its first material() call makes it
// a copy of its own, so fading one copy never fades the other.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other),
      mesh(other.mesh),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      material_(other.material_) {}

MeshRenderer::~MeshRenderer() {
  if (system_) system_->Unregister(*this);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!material_) material_ = std::make_shared<Material>();
  if (!ownsMaterial_) {
    material_ = material_->Clone();
    material_->name += " (Instance)";
    ownsMaterial_ = true;
  }
  return *material_;
}

const Bounds& MeshRenderer::worldBounds() const {
  const std::uint64_t pose = transform().poseVersion();
  const std::uint64_t meshId = mesh ? mesh->id() : 0;
  const std::uint64_t meshVersion = mesh ? mesh->version() : 0;
  if (pose == boundsPose_ && meshId == boundsMesh_ && meshVersion == boundsMeshVersion_) {
    return bounds_;
  }
  boundsPose_ = pose;
  boundsMesh_ = meshId;
  boundsMeshVersion_ = meshVersion;
  boundsStamp_ = NextBoundsStamp();
  if (!mesh) {
    bounds_ = {transform().position(), transform().position()};
    return bounds_;
  }
  const Bounds local = mesh->bounds();
  const glm::mat4& m = transform().localToWorldMatrix();
  // The box of a transformed box: centre moves, half-size grows by the absolute matrix.
  const glm::vec3 c = glm::vec3(m * glm::vec4(local.center(), 1.0f));
  const glm::vec3 h = local.size() * 0.5f;
  const glm::mat3 a(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
  const glm::vec3 e = a * h;
  bounds_ = {c - e, c + e};
  return bounds_;
}

void MeshRenderer::OnEnable() { engine().System<RenderSystem>().Register(*this); }
void MeshRenderer::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
