// Sprites drawn from code: white shapes with smooth edges that images tint to any colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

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

  // A picture built up from shapes, then made a white sprite whose alpha is the ink. Points
  // are in drawing units from the top-left corner, y down (as the sprite's rows run), with
  // `unit` pixels a unit; angles in degrees from +x, clockwise on screen. Edges are
  // antialiased from each shape's exact distance, so strokes stay even at any size. Every
  // shape adds ink, or takes it away while `cutting` is set; bad numbers draw nothing.
  class Drawing {
   public:
    Drawing(int width, int height, float unit = 1.0f);

    bool cutting = false;

    // A straight stroke with round caps.
    void Line(glm::vec2 from, glm::vec2 to, float width);
    // Strokes through the points with round joins and caps; `closed` joins the last to the
    // first.
    void Polyline(const std::vector<glm::vec2>& points, float width, bool closed = false);
    // A stroke along the circle from `fromDegrees` clockwise to `toDegrees`, round caps; a
    // sweep of 360 degrees or more is a ring.
    void Arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float width);
    void Ring(glm::vec2 centre, float radius, float width);
    void Disc(glm::vec2 centre, float radius);
    // A filled outline (even-odd), its edge moved out by `grow` (negative: in): growing a
    // shape inset by r rounds its corners by r.
    void Polygon(const std::vector<glm::vec2>& points, float grow = 0.0f);
    // A filled rectangle between two corners with rounded corners of `radius`.
    void Box(glm::vec2 min, glm::vec2 max, float radius = 0.0f);
    // The outline stroke of that rectangle, centred on its edge.
    void BoxOutline(glm::vec2 min, glm::vec2 max, float radius, float width);

    int width() const { return width_; }
    int height() const { return height_; }
    // Ink of a pixel from 0 to 1 (0 outside the picture).
    float Coverage(int x, int y) const;
    std::shared_ptr<Sprite> ToSprite(std::string name) const;
    // The ink as RGBA8 pixels (white, alpha by coverage), rows from the top.
    std::vector<std::uint8_t> ToPixels() const;

   private:
    // Inks every pixel whose centre lies within `reach` units of the box [lo, hi] by the
    // shape's signed distance in units (negative inside).
    template <typename Distance>
    void Apply(glm::vec2 lo, glm::vec2 hi, const Distance& distance);

    int width_ = 1;
    int height_ = 1;
    float unit_ = 1.0f;
    std::vector<float> coverage_;
  };
};

}  // namespace engine
