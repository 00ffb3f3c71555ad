// Draws a mesh with a material at its object's transform. Renderers with the same mesh are
// drawn together in one instanced call whatever their materials' colours (see RenderSystem).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderSystem;

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat);
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;  // shared; null draws nothing
  bool castShadows = true;
  bool receiveShadows = true;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: on first use a copy of the shared one is made, so changing
  // its colour leaves every other renderer alone (it still draws in its mesh's batch).
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  // World-space box around the mesh at the current pose, worked out again only after the
  // object or the mesh changed.
  const Bounds& worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  RenderSystem* system_ = nullptr;  // not owned: where this renderer is registered, or null
  std::size_t slot_ = 0;            // index in the system's list
  // worldBounds() as of a pose version and a mesh (its id and version).
  mutable Bounds bounds_;
  mutable std::uint64_t boundsPose_ = 0, boundsMesh_ = 0, boundsMeshVersion_ = 0;
  mutable std::uint64_t boundsStamp_ = 0;  // unique to each box worked out
  // That box's extent seen from the light, for the shadow map's box, as of a box stamp and a
  // light view (RenderSystem's count of light views).
  glm::vec3 lightLo_{0.0f}, lightHi_{0.0f};
  std::uint64_t lightBoxStamp_ = 0, lightView_ = 0;
  // How long a shadow caster has stood still (gatherings its box stamp has stayed), and
  // whether the shadow map draws it among the still casters joined into one mesh.
  std::uint64_t stillStamp_ = 0;
  int stillGathers_ = 0;
  bool inStillCasters_ = false;
};

}  // namespace engine
