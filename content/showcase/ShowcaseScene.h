// A scene that shows every part of the engine working together: lit bevelled cubes in rows
// under the game's diagonal view with shadows, a tweened cube, a particle burst, and a UI panel
// with a filled image, an alpha group, a button and rich text. It is how a person checks a change.
#pragma once

#include <glm/glm.hpp>

namespace content {

class ShowcaseScene {
 public:
  static constexpr glm::vec3 kCameraRotation{35.0f, 45.0f, 0.0f};  // degrees
  static constexpr glm::vec3 kCameraOffset{-20.0f, 20.0f, -20.0f};  // from the board's centre
  static constexpr glm::vec3 kBoardCentre{2.0f, 0.0f, 1.5f};
  static constexpr int kRows = 4;
  static constexpr int kColumns = 5;

  static void Build();
};

}  // namespace content
