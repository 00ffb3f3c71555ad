// Materials and part placement shared by the worlds' scenery.
#include "content/scenery/SceneryParts.h"

#include <utility>

#include "content/templates/BoardLook.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Makes the scenery's materials and hangs parts under a root; the two meet in Part, which reads
// the material's lit flag to settle the shadows. Lit relies on the defaults of Create, while Glow
// and Haze name their render mode and switch the light off.
SceneryParts::MaterialPtr SceneryParts::Lit(std::string name, unsigned rgb) {
  return engine::Material::Create(std::move(name), BoardLook::Hex(rgb));
}

SceneryParts::MaterialPtr SceneryParts::Glow(std::string name, unsigned rgb) {
  return engine::Material::Create(std::move(name), BoardLook::Hex(rgb), engine::RenderMode::Opaque,
                                  false);
}

SceneryParts::MaterialPtr SceneryParts::Haze(std::string name, unsigned rgb, float alpha) {
  return engine::Material::Create(std::move(name), BoardLook::Hex(rgb, alpha),
                                  engine::RenderMode::Transparent, false);
}

engine::GameObject& SceneryParts::Part(engine::GameObject& parent, std::string name,
                                       std::shared_ptr<engine::Mesh> mesh, MaterialPtr material,
                                       const glm::vec3& position, const glm::vec3& scale,
                                       const glm::vec3& euler, bool casts) {
  engine::GameObject& part =
      BoardLook::Part(parent, std::move(name), std::move(mesh), std::move(material), position,
                      scale, euler);
  // A part without a renderer is returned as it is; one without a material still gets `casts`.
  if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
    renderer->castShadows = casts;
    // Glow and haze are no surfaces a shadow could fall on.
    if (renderer->sharedMaterial() && !renderer->sharedMaterial()->lit) {
      // Comes after `casts` is applied, so an unlit material throws no shadow even with the
      // default casts = true.
      renderer->castShadows = false;
      renderer->receiveShadows = false;
    }
  }
  return part;
}

}  // namespace content
