// Where RectTransforms land on screen: anchors, pivots, stretching, nesting with the parent's
// scale and rotation, and the canvas scaled to screens other than the 1080 x 1920 reference.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "UiTestSupport.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Compares position and size to within a hundredth of a pixel, since anchors, scales and rotations
// go through float arithmetic; the label tells which table row or element failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << label;
  EXPECT_NEAR(got.y, want.y, 0.01f) << label;
  EXPECT_NEAR(got.width, want.width, 0.01f) << label;
  EXPECT_NEAR(got.height, want.height, 0.01f) << label;
}

}  // namespace

TEST_F(UiTest, AnchorsPivotsAndStretchPlaceElementsOnTheReferenceScreen) {
  struct Case {
    const char* label;
    // With equal anchors sizeDelta is the size itself; with split anchors it is added to the span
    // between them. "Stretched with margins" gets 1080 - 40 = 1040 by 1920 - 100 = 1820, centred,
    // so its lower-left corner is (20, 50).
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Screen y grows upwards and a rect starts at its lower-left corner: the top-right case puts
    // its pivot at (1070, 1900), so the rect starts at (970, 1850).
    Rect screen;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}, {30, 40, 200, 100}},
      {"top-left pivot at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50},
       {540, 910, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100},
       {20, 50, 1040, 1820}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 200}, {0, 1710, 1080, 200}},
      {"stretched and shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {15, 0}, {0, 0}, {15, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    // Position and size go in before the anchors and pivot, so the expected rects also rely on
    // those setters leaving both values as they were.
    RectTransform& r = Element(c.label, c.position, c.sizeDelta);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    ExpectRect(r.screenRect(), c.screen, c.label);
  }
}

TEST_F(UiTest, NestedElementsFollowTheParentsRectScaleAndRotation) {
  RectTransform& panel = Element("Panel", {100, 200}, {400, 300});
  panel.SetAnchors({0, 0}, {0, 0});
  panel.SetPivot({0, 0});
  // The badge hangs from the panel's top-right corner at (500, 500): 10 units in puts its own
  // top-right corner at (490, 490), and 50 units of size put its lower-left at (440, 440).
  RectTransform& badge = Element("Badge", {-10, -10}, {50, 50}, &panel);
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  RectTransform& fill = Element("Fill", {0, 0}, {0, 0}, &badge);
  fill.Stretch();

  ExpectRect(panel.screenRect(), {100, 200, 400, 300}, "panel");
  ExpectRect(badge.screenRect(), {440, 440, 50, 50}, "badge");
  ExpectRect(fill.screenRect(), {440, 440, 50, 50}, "stretched child of the badge");

  // Scaling the panel about its pivot doubles the distance of everything below from it.
  panel.transform().SetLocalScale({2, 2, 1});
  // The panel's corner moves to (900, 800) and the 10-unit inset becomes 20 pixels, so the badge
  // spans (780, 680) to (880, 780).
  ExpectRect(badge.screenRect(), {780, 680, 100, 100}, "badge under a scaled panel");
  EXPECT_TRUE(badge.ContainsScreenPoint({790, 700}));
  EXPECT_FALSE(badge.ContainsScreenPoint({470, 460}));  // where it sat unscaled

  // A quarter turn of a centred parent carries a child on its right to above the centre.
  RectTransform& dial = Element("Dial", {0, 0}, {300, 300});
  RectTransform& mark = Element("Mark", {100, 0}, {10, 20}, &dial);
  dial.transform().SetLocalEulerAngles({0, 0, 90});
  glm::vec2 corners[4];
  mark.GetScreenCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre at any rotation.
  glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(centre.x, 540.0f, 0.01f);
  EXPECT_NEAR(centre.y, 1060.0f, 0.01f);
  // The quarter turn swaps the 10 x 20 sides, so the upright box around the mark is 20 x 10.
  ExpectRect(mark.screenRect(), {530, 1055, 20, 10}, "turned mark");
}

TEST_F(UiTest, CanvasScalesToOtherScreensByMatchingWidthOrHeight) {
  struct Case {
    int width, height;
    CanvasScaler::ScaleMode mode;
    float match;
    float scale;
    float wider = -1.0f;  // matchWhenWider
  };
  const Case cases[] = {
      {1080, 1920, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},
      {540, 960, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.0f, 0.5f},
      {540, 960, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f},
      {1000, 1000, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.0f, 1000.0f / 1080.0f},
      {1000, 1000, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 1000.0f / 1920.0f},
      {1000, 1000, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f,
       std::sqrt(1000.0f / 1080.0f * 1000.0f / 1920.0f)},
      {540, 960, CanvasScaler::ScaleMode::ConstantPixelSize, 0.0f, 2.0f},
      // Wider than 9:16 with the height matched there (a tablet, a desktop window): the
      // layout keeps the reference's height; 9:16 and taller phones blend as before.
      {1536, 2048, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 2048.0f / 1920.0f, 1.0f},
      {2560, 1600, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 1600.0f / 1920.0f, 1.0f},
      {1000, 1000, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.0f, 1000.0f / 1080.0f, 0.0f},
      {720, 1280, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 720.0f / 1080.0f, 1.0f},
      {1170, 2532, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f,
       std::sqrt(1170.0f / 1080.0f * 2532.0f / 1920.0f), 1.0f},
  };
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  RectTransform& corner = Element("Corner", {-10, -20}, {100, 50});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  RectTransform& full = Element("Full", {0, 0}, {0, 0});
  full.Stretch();
  for (const Case& c : cases) {
    std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                        std::to_string(c.match) + " wider " + std::to_string(c.wider);
    Screen::Set(c.width, c.height);
    scaler->uiScaleMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    scaler->matchWhenWider = c.wider;
    scaler->scaleFactor = 2.0f;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f) << label;
    float s = c.scale;
    // The corner element keeps its canvas-unit margins and size, scaled.
    ExpectRect(corner.screenRect(), {c.width - 110 * s, c.height - 70 * s, 100 * s, 50 * s}, label);
    // A stretched element covers the screen whatever its shape.
    ExpectRect(full.screenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
               label);
  }
}
