// Builds the circuit parts. A half-line is a bar whose mesh starts at its object's origin, the
// cell's centre, turned to face its neighbour: the object's local X scale is the line's length.
#include "content/templates/CircuitParts.h"

#include <array>

#include "content/templates/BoardMeshes.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scene/LineDrawer.h"

namespace content {
namespace {

// Yaw that turns a pivot's +X toward the neighbour (Y rotations take +X to -Z at +90).
struct HalfLine {
  const char* name;
  float yaw;
  engine::Ref<engine::GameObject> LineDrawer::*field;
};
constexpr std::array<HalfLine, 4> kHalfLines{{
    {"InnerLineTop", -90.0f, &LineDrawer::innerLineTop},    // +Z
    {"InnerLineDown", 90.0f, &LineDrawer::innerLineDown},   // -Z
    {"InnerLineLeft", 180.0f, &LineDrawer::innerLineLeft},  // -X
    {"InnerLineRight", 0.0f, &LineDrawer::innerLineRight},  // +X
}};

constexpr float kBridgeLength = 0.3f;  // across the gap between two plates, overlapping both
constexpr float kBridgeThickness = 0.04f;

void NoShadow(engine::GameObject& part) {
  part.GetComponent<engine::MeshRenderer>()->castShadows = false;
}

}  // namespace

void CircuitParts::Build(engine::GameObject& root, LineDrawer& drawer, const BoardLook& look,
                         float bridgeWidth, bool energyPoint) {
  // A flat square facing up (the quad faces -Z until turned by 90 about X); the line drawer
  // turns it by 45 more about Y into the diamond of a necessary cell.
  engine::GameObject& point =
      BoardLook::Part(root, "InnerPoint", engine::Primitives::Quad(), look.line,
                      {0.0f, kPointY, 0.0f}, glm::vec3(0.1f), {90.0f, 0.0f, 0.0f});
  NoShadow(point);
  drawer.innerPoint = &point;

  // The bar is the pivot's own mesh, running from the pivot along +X, so the line drawer's X
  // scale is its length and its colour tweens reach it first; a darker edge under it keeps a
  // white line readable on a light top. The bar is a plain box, so the edge is the same mesh
  // scaled (flatter and wider) and draws with the bars.
  constexpr float kBarHeight = 0.012f, kEdgeHeight = 0.008f, kEdgeWidth = kLineWidth + 0.05f;
  const auto bar =
      BoardMeshes::RoundedBox({1.0f, kBarHeight, kLineWidth}, 0.0f, {0.5f, 0.0f, 0.0f});
  const glm::vec3 edgeScale(1.0f, kEdgeHeight / kBarHeight, kEdgeWidth / kLineWidth);
  for (const HalfLine& h : kHalfLines) {
    engine::GameObject& pivot =
        BoardLook::Part(root, h.name, bar, look.line, {0.0f, kLineY, 0.0f}, {0.0f, 1.0f, 1.0f},
                        {0.0f, h.yaw, 0.0f});  // hidden until drawn
    NoShadow(pivot);
    NoShadow(BoardLook::Part(pivot, "Edge", bar, look.lineEdge, {0.0f, -0.006f, 0.0f}, edgeScale));
    drawer.*h.field = &pivot;
  }

  // The bridges sit just under the top plates, their origin where the end object lifts its
  // own to, and fill the gap to the neighbour's plate.
  // Both are one mesh running along Z; the right one is turned a quarter about Y.
  const glm::vec3 lift(0.0f, kBridgeThickness * 0.5f + 0.008f, 0.0f);
  const auto bridge =
      BoardMeshes::RoundedBox({bridgeWidth, kBridgeThickness, kBridgeLength}, 0.015f, lift);
  drawer.sideTop =
      &BoardLook::Part(root, "SideTop", bridge, look.bridge, {0.0f, kBridgeY, 0.5f});
  drawer.sideRight = &BoardLook::Part(root, "SideRight", bridge, look.bridge,
                                      {0.5f, kBridgeY, 0.0f}, glm::vec3(1.0f), {0.0f, 90.0f, 0.0f});

  if (energyPoint) {
    engine::GameObject& energy =
        BoardLook::Part(root, "EnergyPoint", engine::Primitives::Sphere(), look.energyPoint,
                        {0.0f, kEnergyPointY, 0.0f}, kEnergyPointScale);
    NoShadow(energy);
    drawer.energyPoint = &energy;
  }
}

}  // namespace content
