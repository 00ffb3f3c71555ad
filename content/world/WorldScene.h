// A world's play scene: camera rig, light, touch ground, board and piece managers, the
// character, the world's managers and its canvas.
#pragma once

namespace content {

class WorldScene {
 public:
  static constexpr int kWaitPoints = 5;      // the most pieces a level has
  static constexpr float kGroundSize = 400;  // the touch ground and the plane under the boards

  // Builds the scene of a world ID (1 to 6) into the current engine.
  static void Build(int worldID);
};

}  // namespace content
