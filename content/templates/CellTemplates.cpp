// Builds the six cell templates. A free cell's top lies one block below the walking surface,
// so a dropped piece fills it up to where the start and the end platforms are.
#include "content/templates/CellTemplates.h"
#include "content/world/SceneHooks.h"

#include <memory>
#include <utility>

#include "content/effects/SparkBurst.h"
#include "content/templates/BoardLook.h"
#include "content/templates/BoardMeshes.h"
#include "content/templates/CircuitParts.h"
#include "content/templates/StepTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "puzzle/BoardTypes.h"
#include "scene/BoardBlock.h"
#include "scene/EndObject.h"
#include "scene/LineDrawer.h"
#include "scene/NecessaryObject.h"
#include "scene/StartObject.h"
#include "scene/Twinkle.h"

namespace content {
namespace {

using engine::GameObject;
using Look = std::shared_ptr<const BoardLook>;
using MaterialPtr = BoardLook::MaterialPtr;

constexpr float kPlate = 0.05f;

// The faces of a cell whose top plate ends at `topY`, its body down to the cells' underside.
void Faces(GameObject& root, BoardBlock& cell, float topY, MaterialPtr bottom, MaterialPtr top) {
  const float bodyTop = topY - kPlate * 0.8f;
  const float bodyHeight = bodyTop - BoardLook::kCellBottomY;
  cell.bottomObject = &BoardLook::Part(
      root, "Bottom",
      BoardMeshes::RoundedBox({BoardLook::kCellSize, bodyHeight, BoardLook::kCellSize}, 0.07f),
      std::move(bottom), {0.0f, BoardLook::kCellBottomY + bodyHeight * 0.5f, 0.0f});
  const float plate = BoardLook::kCellTopSize;
  cell.topObject =
      &BoardLook::Part(root, "Top", BoardMeshes::RoundedBox({plate, kPlate, plate}, 0.02f),
                       std::move(top), {0.0f, topY - kPlate * 0.5f, 0.0f});
}

// What every cell needs to be found by a piece and to fall away later.
void Body(GameObject& root) {
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  // Just under a cell's width, so neighbouring cells never count as touching.
  box.size = {0.98f, 0.4f, 0.98f};
  root.AddComponent<engine::Rigidbody>().isKinematic = true;
}

// The socket under a start or end centre point and the line drawer with the energy point.
void Platform(GameObject& root, const BoardLook& look, engine::Ref<GameObject>& innerPointHole) {
  innerPointHole = &BoardLook::Part(root, "InnerPointHole", engine::Primitives::Cylinder(),
                                    look.socket, {0.0f, 0.004f, 0.0f}, {0.42f, 0.002f, 0.42f});
  // Its bridges reach the plates of the blocks beside it.
  CircuitParts::Build(root, root.AddComponent<LineDrawer>(), look, BoardLook::kBlockTopSize, true);
}

// A dark plate set into an obstacle's painted top, leaving a rim of it.
void Inset(GameObject& root, const BoardLook::MaterialPtr& material) {
  const float size = BoardLook::kCellTopSize - 0.12f;
  BoardLook::Part(root, "Inset", BoardMeshes::RoundedBox({size, 0.02f, size}, 0.008f), material,
                  {0.0f, BoardLook::kCellTopY, 0.0f});
}

void BuildEmpty(GameObject& root, const BoardLook& look) {
  Faces(root, root.AddComponent<BoardBlock>(), BoardLook::kCellTopY, look.obstacleBottom,
        look.obstacleTop);
  Inset(root, look.obstacleInset);
  BoardLook::Part(root, "Rock", BoardMeshes::Rock(), look.rock, {0.02f, BoardLook::kCellTopY, 0.0f},
                  {0.74f, 0.62f, 0.74f}, {0.0f, 20.0f, 0.0f});
  BoardLook::Part(root, "Pebble", BoardMeshes::Rock(), look.rock,
                  {0.3f, BoardLook::kCellTopY, -0.28f}, {0.24f, 0.18f, 0.24f}, {0.0f, 75.0f, 0.0f});
  Body(root);
}

void BuildStandart(GameObject& root, const BoardLook& look) {
  Faces(root, root.AddComponent<BoardBlock>(), BoardLook::kCellTopY, look.cellBottom, look.cellTop);
  Body(root);
}

void BuildImpassable(GameObject& root, const BoardLook& look) {
  Faces(root, root.AddComponent<BoardBlock>(), BoardLook::kCellTopY, look.blockedBottom,
        look.blockedTop);
  Inset(root, look.blockedInset);
  GameObject& spikes = BoardLook::Node(root, "Spikes", {0.0f, BoardLook::kCellTopY, 0.0f});
  auto cone = engine::Primitives::Cone(10);
  BoardLook::Part(spikes, "Spike", cone, look.spikes, {0.0f, 0.25f, 0.0f}, {0.26f, 0.5f, 0.26f});
  for (const glm::vec2 c :
       {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)}) {
    BoardLook::Part(spikes, "Spike", cone, look.spikes, {c.x * 0.22f, 0.16f, c.y * 0.22f},
                    {0.2f, 0.32f, 0.2f});
  }
  Body(root);
}

void BuildNecessary(GameObject& root, const BoardLook& look) {
  Faces(root, root.AddComponent<BoardBlock>(), BoardLook::kCellTopY, look.necessaryBottom,
        look.necessaryTop);
  BoardLook::Part(root, "Marker", BoardMeshes::Torus(0.32f, 0.03f), look.necessaryMarker,
                  {0.0f, BoardLook::kCellTopY + 0.005f, 0.0f});
  // The collectible floats above the block that will fill this cell; the character walking
  // over it touches its sphere.
  GameObject& holder = BoardLook::Node(root, "Necessary", {0.0f, 0.45f, 0.0f});
  auto& necessary = holder.AddComponent<NecessaryObject>();
  WireCollectibleHooks(necessary);
  auto& sphere = holder.AddComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.3f;
  // The gem shines in its own gold whatever the world's light (it is drawn unlit, lit from
  // within), with a thin lit glaze over it for its facets and two glints that come and go.
  GameObject& gem = BoardLook::Part(holder, "Gem", BoardMeshes::Gem(), look.gem, glm::vec3(0.0f),
                                    {0.46f, 0.56f, 0.46f});
  necessary.innerObject = &gem;
  BoardLook::Part(gem, "Glaze", BoardMeshes::Gem(), look.gemGlaze, glm::vec3(0.0f),
                  glm::vec3(1.03f));
  struct Glint {
    glm::vec3 at;
    float phase;
  };
  for (const Glint& g : {Glint{{0.32f, 0.22f, 0.1f}, 0.0f}, Glint{{-0.28f, -0.05f, -0.2f}, 0.5f}}) {
    GameObject& glint = BoardLook::Part(gem, "Glint", BoardMeshes::Gem(), look.gemGlint, g.at,
                                        {0.2f, 0.3f, 0.2f}, {0.0f, 45.0f, 0.0f});
    glint.AddComponent<Twinkle>().phase = g.phase;
  }
  necessary.particle = SparkBurst();
  Body(root);
}

void BuildStart(GameObject& root, const BoardLook& look) {
  auto& start = root.AddComponent<StartObject>();
  Faces(root, start, 0.0f, look.startBottom, look.startTop);
  BoardLook::Part(root, "Ring", BoardMeshes::Torus(0.33f, 0.045f), look.startRing,
                  {0.0f, 0.03f, 0.0f});
  Platform(root, look, start.innerPointHole);
  // Placed by the board so that the character comes in from the previous stair.
  start.beginPoint = &BoardLook::Node(root, "BeginPoint", {0.0f, 0.0f, -1.0f}).transform();
  Body(root);
}

void BuildEnd(GameObject& root, const Look& look) {
  auto& end = root.AddComponent<EndObject>();
  Faces(root, end, 0.0f, look->endBottom, look->endTop);
  BoardLook::Part(root, "Portal", BoardMeshes::Torus(0.34f, 0.06f), look->portalRing,
                  {0.0f, 0.05f, 0.0f});
  GameObject& glow = BoardLook::Part(root, "PortalGlow", engine::Primitives::Cylinder(),
                                     look->portalGlow, {0.0f, 0.03f, 0.0f}, {0.62f, 0.003f, 0.62f});
  glow.GetComponent<engine::MeshRenderer>()->castShadows = false;
  Platform(root, *look, end.innerPointHole);
  // The end object lays its stair out at its start and moves this to the stair's far end.
  end.finishPoint = &BoardLook::Node(root, "FinishPoint", {0.0f, 0.0f, 1.0f}).transform();
  end.stepPrefap = StepTemplate(look);
  Body(root);
}

}  // namespace

std::vector<engine::Template> CellTemplates() {
  const Look look = BoardLook::Create();
  std::vector<engine::Template> out(6);
  out[BoardTypes::empty] = {"EmptyCell", [look](GameObject& r) { BuildEmpty(r, *look); }};
  out[BoardTypes::standart] = {"StandartCell", [look](GameObject& r) { BuildStandart(r, *look); }};
  out[BoardTypes::start] = {"StartCell", [look](GameObject& r) { BuildStart(r, *look); }};
  out[BoardTypes::impassable] = {"ImpassableCell",
                                 [look](GameObject& r) { BuildImpassable(r, *look); }};
  out[BoardTypes::necessary] = {"NecessaryCell",
                                [look](GameObject& r) { BuildNecessary(r, *look); }};
  out[BoardTypes::end] = {"EndCell", [look](GameObject& r) { BuildEnd(r, look); }};
  return out;
}

}  // namespace content
