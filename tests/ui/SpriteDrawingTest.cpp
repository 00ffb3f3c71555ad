// Shape drawings: where each shape puts ink, round caps and joins, cuts, even strokes at any
// size, and bad numbers that draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/SpriteShapes.h"

using engine::SpriteShapes;
using Drawing = SpriteShapes::Drawing;

namespace {

// Ink at a point given in units (the pixel whose centre is nearest).
float InkAt(const Drawing& d, glm::vec2 units, float unit) {
  return d.Coverage(static_cast<int>(std::floor(units.x * unit)),
                    static_cast<int>(std::floor(units.y * unit)));
}

float TotalInk(const Drawing& d) {
  float sum = 0.0f;
  for (int y = 0; y < d.height(); ++y) {
    for (int x = 0; x < d.width(); ++x) sum += d.Coverage(x, y);
  }
  return sum;
}

}  // namespace

TEST(SpriteDrawing, EachShapeInksItsOwnPlaceAndNoOther) {
  struct Case {
    std::string shape;
    std::function<void(Drawing&)> draw;
    std::vector<glm::vec2> inked;  // units of a 24-unit drawing
    std::vector<glm::vec2> clear;
  };
  const std::vector<Case> cases = {
      {"line with round caps", [](Drawing& d) { d.Line({6, 12}, {18, 12}, 4); },
       {{12, 12}, {6, 12}, {18, 12}, {4.6f, 12}, {19.4f, 12}, {12, 10.5f}},
       {{12, 9}, {3.5f, 12}, {20.5f, 12}, {4.3f, 10.3f}}},
      {"polyline joins its corners round",
       [](Drawing& d) { d.Polyline({{4, 20}, {12, 4}, {20, 20}}, 2); },
       {{12, 4}, {12, 3.3f}, {8, 12}, {16, 12}}, {{12, 12}, {12, 2.2f}, {4, 4}, {12, 20}}},
      {"closed polyline draws its last side",
       [](Drawing& d) { d.Polyline({{4, 4}, {20, 4}, {20, 20}, {4, 20}}, 2, true); },
       {{4, 12}, {12, 20}}, {{12, 12}}},
      {"arc runs clockwise from its start",
       [](Drawing& d) { d.Arc({12, 12}, 8, 0, 90, 2); },  // right, round to the bottom
       {{20, 12}, {12, 20}, {12 + 5.66f, 12 + 5.66f}},
       {{4, 12}, {12, 4}, {12 - 5.66f, 12 + 5.66f}, {12, 12}}},
      {"arc through 0 degrees", [](Drawing& d) { d.Arc({12, 12}, 8, -45, 45, 2); },
       {{20, 12}, {12 + 5.66f, 12 - 5.66f}}, {{12, 20}, {12, 4}, {4, 12}}},
      {"arc of a whole turn is a ring", [](Drawing& d) { d.Arc({12, 12}, 8, 30, 400, 2); },
       {{20, 12}, {4, 12}, {12, 4}, {12, 20}}, {{12, 12}, {12, 1.5f}}},
      {"ring", [](Drawing& d) { d.Ring({12, 12}, 6, 2); }, {{18, 12}, {6, 12}, {12, 6.5f}},
       {{12, 12}, {12, 3}, {21, 12}}},
      {"disc", [](Drawing& d) { d.Disc({12, 12}, 5); }, {{12, 12}, {16.5f, 12}},
       {{17.8f, 12}, {16, 16}}},
      {"polygon filled, grown outwards",
       [](Drawing& d) { d.Polygon({{4, 4}, {20, 4}, {12, 20}}, 1.0f); },
       {{12, 10}, {12, 3.3f}, {12, 20.6f}}, {{12, 2.5f}, {3, 20}}},
      {"polygon shrunk inwards", [](Drawing& d) { d.Polygon({{4, 4}, {20, 4}, {20, 20}}, -1.0f); },
       {{16, 10}}, {{4.5f, 4.5f}, {19.5f, 19.5f}, {12, 4.4f}}},
      {"box with round corners", [](Drawing& d) { d.Box({4, 4}, {20, 20}, 4); },
       {{12, 12}, {4.5f, 12}, {12, 19.5f}, {6, 6}}, {{4.4f, 4.4f}, {19.6f, 19.6f}, {21, 12}}},
      {"box outline", [](Drawing& d) { d.BoxOutline({4, 4}, {20, 20}, 3, 2); },
       {{4, 12}, {20, 12}, {12, 4}, {12, 20}}, {{12, 12}, {3.6f, 3.6f}, {7, 7}}},
      {"cut takes ink away",
       [](Drawing& d) {
         d.Box({2, 2}, {22, 22});
         d.cutting = true;
         d.Disc({12, 12}, 4);
       },
       {{4, 4}, {12, 17}}, {{12, 12}, {14, 12}}},
  };
  for (const Case& c : cases) {
    for (int pixels : {24, 96}) {
      const float unit = static_cast<float>(pixels) / 24.0f;
      Drawing d(pixels, pixels, unit);
      c.draw(d);
      for (glm::vec2 p : c.inked) {
        EXPECT_GT(InkAt(d, p, unit), 0.5f) << c.shape << " at " << pixels << " px: (" << p.x
                                           << ", " << p.y << ") should be inked";
      }
      for (glm::vec2 p : c.clear) {
        EXPECT_LT(InkAt(d, p, unit), 0.5f) << c.shape << " at " << pixels << " px: (" << p.x
                                           << ", " << p.y << ") should be clear";
      }
    }
  }
}

// A stroke's ink across it adds up to its width however it meets the pixel grid, and its
// edge is soft: the edge pixels are partly inked.
TEST(SpriteDrawing, StrokesKeepTheirWidthAndSoftEdges) {
  for (float offset : {0.0f, 0.25f, 0.5f}) {
    for (float width : {1.0f, 2.5f, 6.0f}) {
      Drawing d(40, 40);
      d.Line({20.0f + offset, 2.0f}, {20.0f + offset, 38.0f}, width);
      float across = 0.0f;
      for (int x = 0; x < 40; ++x) across += d.Coverage(x, 20);
      EXPECT_NEAR(across, width, 0.05f) << "width " << width << " offset " << offset;
    }
  }
  Drawing d(40, 40);
  d.Line({20.25f, 2.0f}, {20.25f, 38.0f}, 3.0f);
  // 18.75 to 21.75 covers a quarter of pixel 18 and three quarters of pixel 21.
  EXPECT_NEAR(d.Coverage(18, 20), 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(d.Coverage(19, 20), 1.0f);
  EXPECT_NEAR(d.Coverage(21, 20), 0.75f, 0.01f);
  EXPECT_EQ(d.Coverage(22, 20), 0.0f);
}

TEST(SpriteDrawing, BadNumbersDrawNothingAndTheSpriteKeepsItsInk) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Drawing d(16, 16);
  d.Line({nan, 1}, {8, 8}, 2);
  d.Line({1, 1}, {8, 8}, inf);
  d.Line({1, 1}, {8, 8}, -2);
  d.Arc({8, 8}, nan, 0, 90, 2);
  d.Arc({8, 8}, 4, 90, 0, 2);  // runs backwards: nothing
  d.Ring({8, 8}, -3, 2);
  d.Disc({8, 8}, inf);
  d.Polygon({{1, 1}, {8, nan}, {4, 9}});
  d.Polygon({{1, 1}, {8, 8}});  // two points enclose nothing
  d.Box({0, 0}, {nan, 4});
  d.BoxOutline({0, 0}, {8, 8}, 2, 0);
  d.Polyline({}, 2);
  EXPECT_EQ(TotalInk(d), 0.0f);

  // Shapes that reach past the edges are clipped; the sprite holds white with the ink as alpha.
  d.Disc({0, 0}, 6);
  d.Line({-100, 15}, {100, 15}, 1);
  const auto sprite = d.ToSprite("shape");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size(), glm::vec2(16, 16));
  const auto& px = sprite->texture()->pixels();
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[3], 255);                       // top-left: inside the disc
  EXPECT_EQ(px[(8 * 16 + 8) * 4 + 3], 0);      // the middle: clear
  EXPECT_GT(px[(15 * 16 + 8) * 4 + 3], 100);   // the bottom row: the line
  EXPECT_EQ(d.Coverage(-1, 0), 0.0f);
  EXPECT_EQ(d.Coverage(16, 0), 0.0f);

  // A drawing of no size, or a unit that is not a number, still makes a usable one-pixel sprite.
  Drawing tiny(0, -3, nan);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
  tiny.Disc({0.5f, 0.5f}, 2);
  EXPECT_FLOAT_EQ(tiny.Coverage(0, 0), 1.0f);
}
