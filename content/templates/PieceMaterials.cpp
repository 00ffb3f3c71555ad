// The ghost and hint materials, one shared copy each for every copy of every piece.
#include "content/templates/PieceMaterials.h"

#include "content/templates/BoardLook.h"

namespace content {

namespace {
// Each kind of copy is one see-through layer: a copy shows as a single pale surface, not as
// parts blended over each other, and all the copies of a kind share their draws.
constexpr int kGhostLayer = 1;
constexpr int kHintLayer = 2;

std::shared_ptr<engine::Material> Layered(std::shared_ptr<engine::Material> material, int layer) {
  material->seeThroughLayer = layer;
  return material;
}
}  // namespace

std::shared_ptr<engine::Material> GhostMaterial() {
  static const std::shared_ptr<engine::Material> material =
      Layered(engine::Material::Create("Ghost", BoardLook::Hex(0xFFFFFF, 0.42f),
                                       engine::RenderMode::Transparent),
              kGhostLayer);
  return material;
}

std::shared_ptr<engine::Material> HintMaterial() {
  // The hint bulb's own accent: a hint reads apart from the white glass of the drop ghost and
  // from the sea's blues.
  static const std::shared_ptr<engine::Material> material =
      Layered(engine::Material::Create("Hint", BoardLook::Hex(0xD9CA1C, 0.55f),
                                       engine::RenderMode::Transparent),
              kHintLayer);
  return material;
}

}  // namespace content
