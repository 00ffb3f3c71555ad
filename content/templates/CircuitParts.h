// The parts of a cell's circuit drawing (centre point, half-lines, bridges, energy point),
// built under a cell, block or step whose walking surface is at its origin's height, and
// wired into its line drawer.
#pragma once

#include <glm/vec3.hpp>

#include "content/templates/BoardLook.h"
#include "engine/core/GameObject.h"

class LineDrawer;

namespace content {

class CircuitParts {
 public:
  CircuitParts() = delete;

  static constexpr float kLineY = 0.01f;   // the half-lines, just above the surface
  static constexpr float kPointY = 0.02f;  // the centre point, above the lines
  static constexpr float kLineWidth = 0.08f;
  static constexpr float kBridgeY = -0.05f;  // where the end object lifts its bridge to
  // The energy point is a low glowing lens in the socket: the character stands over it on the
  // home board and in the shop, and it must not rise between the legs.
  static constexpr float kEnergyPointY = 0.03f;
  static constexpr glm::vec3 kEnergyPointScale{0.26f, 0.07f, 0.26f};

  // Adds the parts under `root` and sets them on `drawer`. `bridgeWidth` matches the top plate
  // the bridges continue; `energyPoint` adds the glowing point of the start and the end.
  static void Build(engine::GameObject& root, LineDrawer& drawer, const BoardLook& look,
                    float bridgeWidth, bool energyPoint);
};

}  // namespace content
