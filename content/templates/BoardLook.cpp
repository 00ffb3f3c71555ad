// The board's materials and the helpers that place a drawn part under an object.
#include "content/templates/BoardLook.h"

#include <utility>

#include "content/templates/BoardMeshes.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Material;
using engine::RenderMode;

constexpr glm::vec4 kWhite(1.0f);

// Leaves the render mode and the last flag at Material::Create's defaults; materials that must be
// unlit or see-through call Create directly below.
std::shared_ptr<Material> Lit(const char* name, const glm::vec4& colour) {
  return Material::Create(name, colour);
}

}  // namespace

// Each call makes new Material objects, so cells share materials only when their templates hold
// the same look. The const on the result stops a template from swapping a handle, but the
// materials behind the handles can still be changed, and such a change shows on every part that
// shares them.
std::shared_ptr<const BoardLook> BoardLook::Create() {
  auto look = std::make_shared<BoardLook>();
  look->cellBottom = Lit("CellBottom", kWhite);
  look->cellTop = Lit("CellTop", kWhite);
  look->necessaryBottom = Lit("NecessaryBottom", kWhite);
  look->necessaryTop = Lit("NecessaryTop", kWhite);
  look->obstacleBottom = Lit("ObstacleBottom", kWhite);
  look->obstacleTop = Lit("ObstacleTop", kWhite);
  look->blockedBottom = Lit("BlockedBottom", kWhite);
  look->blockedTop = Lit("BlockedTop", kWhite);
  look->startBottom = Lit("StartBottom", kWhite);
  look->startTop = Lit("StartTop", kWhite);
  look->endBottom = Lit("EndBottom", kWhite);
  look->endTop = Lit("EndTop", kWhite);
  look->socket = Lit("Socket", kWhite);
  // Obstacles keep the world's rim but show dark stone inside it: closed at a glance.
  look->obstacleInset = Lit("ObstacleInset", Hex(0x57536A));
  look->blockedInset = Lit("BlockedInset", Hex(0x3E3A4F));
  look->rock = Lit("Rock", Hex(0x6E6A7C));
  look->spikes = Lit("Spikes", Hex(0x4A4E69));
  look->necessaryMarker = Lit("NecessaryMarker", Hex(0xE9B730));
  look->gem = Material::Create("Gem", Hex(0xFFD23F), RenderMode::Opaque, false);
  // Drawn over the gem, so its alpha stays low: at 0.2 most of the gold underneath still shows
  // through.
  look->gemGlaze = Material::Create("GemGlaze", Hex(0xFFFFFF, 0.2f), RenderMode::Transparent);
  look->gemGlint = Material::Create("GemGlint", Hex(0xFFFDF0), RenderMode::Opaque, false);
  look->startRing = Lit("StartRing", Hex(0x3DBE8B));
  look->portalRing = Lit("PortalRing", Hex(0x9B5DE5));
  look->portalGlow =
      Material::Create("PortalGlow", Hex(0x9D4EDD, 0.7f), RenderMode::Transparent, false);

  look->pieceBody = Lit("PieceBody", Hex(0xE76F51));
  look->pieceTop = Lit("PieceTop", kWhite);
  look->stepBottom = Lit("StepBottom", kWhite);
  look->stepTop = Lit("StepTop", kWhite);

  look->line = Material::Create("Line", kWhite, RenderMode::Opaque, false);
  look->lineEdge = Material::Create("LineEdge", Hex(0x4A4E69), RenderMode::Opaque, false);
  look->bridge = Lit("Bridge", kWhite);
  look->energyPoint = Material::Create("EnergyPoint", kWhite, RenderMode::Transparent, false);
  return look;
}

// Node sets the position and rotation, then the scale and the renderer are added here. The scale
// also applies to anything later parented to the part, so a child's position and size are in the
// scaled part's units.
engine::GameObject& BoardLook::Part(engine::GameObject& parent, std::string name,
                                    std::shared_ptr<engine::Mesh> mesh, MaterialPtr material,
                                    const glm::vec3& position, const glm::vec3& scale,
                                    const glm::vec3& euler) {
  engine::GameObject& part = Node(parent, std::move(name), position, euler);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

// The plate is centred at y = -0.025 and spans -0.05 to 0. The body is centred at -0.045 - 0.1 =
// -0.145 and spans -0.245 to -0.045.
BoardLook::Faces BoardLook::BlockFaces(engine::GameObject& root, MaterialPtr body,
                                       MaterialPtr top) {
  constexpr float kPlate = 0.05f;
  constexpr float kBodyHeight = 0.2f;
  Faces faces{};
  // The factor 0.9 raises the body's top 0.005 above the plate's underside, so the two overlap and
  // no gap shows between them.
  faces.bottom =
      &Part(root, "Bottom", BoardMeshes::RoundedBox({kBlockSize, kBodyHeight, kBlockSize}, 0.06f),
            std::move(body), {0.0f, -kPlate * 0.9f - kBodyHeight * 0.5f, 0.0f});
  faces.top =
      &Part(root, "Top", BoardMeshes::RoundedBox({kBlockTopSize, kPlate, kBlockTopSize}, 0.02f),
            std::move(top), {0.0f, -kPlate * 0.5f, 0.0f});
  return faces;
}

// The child is created by the parent's own engine and attached at once, so the pose set afterwards
// is relative to the parent. Angles are in degrees, and the scale is left for Part to set.
engine::GameObject& BoardLook::Node(engine::GameObject& parent, std::string name,
                                    const glm::vec3& position, const glm::vec3& euler) {
  engine::GameObject& node = parent.engine().CreateGameObject(std::move(name), &parent.transform());
  node.transform().SetLocalPosition(position);
  node.transform().SetLocalEulerAngles(euler);
  return node;
}

}  // namespace content
