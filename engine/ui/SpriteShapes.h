// Sprites drawn from code: white shapes with smooth edges that images tint to any colour.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteShapes {
 public:
  // A rounded rectangle filling width x height pixels, corners of `radius` pixels.
  static std::shared_ptr<Sprite> RoundedRect(std::string name, int width, int height,
                                             float radius);
  static std::shared_ptr<Sprite> Circle(std::string name, int diameter);
  // A star with `points` tips (5 by default); the inner radius is a fraction of the outer.
  static std::shared_ptr<Sprite> Star(std::string name, int size, int points = 5,
                                      float innerRatio = 0.45f);
  // A cut gem seen from the side, its facets marked by thin cuts.
  static std::shared_ptr<Sprite> Gem(std::string name, int size);
};

}  // namespace engine
