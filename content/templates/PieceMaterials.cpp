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
      "Hint", BoardLook::Hex(0x4CC9F0, 0.5f), engine::RenderMode::Transparent);
  return material;
}

}  // namespace content
