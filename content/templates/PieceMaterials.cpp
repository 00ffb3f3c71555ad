// The ghost and hint materials, one shared copy each for every copy of every piece.
#include "content/templates/PieceMaterials.h"

#include "content/templates/BoardLook.h"

namespace content {

std::shared_ptr<engine::Material> GhostMaterial() {
  static const std::shared_ptr<engine::Material> material = engine::Material::Create(
      "Ghost", BoardLook::Hex(0xFFFFFF, 0.42f), engine::RenderMode::Transparent);
  return material;
}

std::shared_ptr<engine::Material> HintMaterial() {
  static const std::shared_ptr<engine::Material> material = engine::Material::Create(
      // The hint bulb's own accent: a hint reads apart from the white glass of the drop ghost
      // and from the sea's blues.
      "Hint", BoardLook::Hex(0xD9CA1C, 0.55f), engine::RenderMode::Transparent);
  return material;
}

}  // namespace content
