// On a phone's browser every button takes touches over at least a thumb's width, while it
// looks as before; elements that keep clear of the safe area move in by its insets, drawn and
// touched alike.
#include "UiTestSupport.h"

#include <limits>

#include "engine/ui/Button.h"

using namespace engine;
using uitest::UiTest;

namespace {

class ThumbTargets : public UiTest {
 protected:
  void TearDown() override {
    Screen::SetMinimumTouchSize(0.0f);
    Screen::SetSafeInsets({});
    UiTest::TearDown();
  }
  // A button of `size` at canvas `position`, counting its clicks in `count`.
  Button& ButtonAt(const std::string& name, glm::vec2 position, glm::vec2 size, int& count) {
    Button& b = ImageAt(name, position, size).gameObject().AddComponent<Button>();
    b.onClick.AddListener([&count] { ++count; });
    return b;
  }
};

}  // namespace

TEST_F(ThumbTargets, ASmallButtonTakesTouchesOverTheLeastAreaAndLooksTheSame) {
  struct Case {
    const char* what;
    float least;       // Screen::minimumTouchSize
    glm::vec2 offset;  // from the button's middle
    bool clicks;
  };
  // An 80 x 40 button; at 144 px least it takes touches 72 px either way of its middle.
  const Case cases[] = {
      {"its middle, without a least size", 0.0f, {0, 0}, true},
      {"beside it, without a least size", 0.0f, {0, 50}, false},
      {"beside it, within the least area above", 144.0f, {0, 70}, true},
      {"beside it, within the least area to the side", 144.0f, {-70, 0}, true},
      {"past the least area", 144.0f, {0, 75}, false},
      {"a least size below the button's own changes nothing", 20.0f, {0, 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetMinimumTouchSize(c.least);
    int count = 0;
    Button& b = ButtonAt("Small", {0, 0}, {80, 40}, count);
    Tap(At(c.offset));
    EXPECT_EQ(count, c.clicks ? 1 : 0);
    PaintFrame();
    ASSERT_FALSE(painter.quads.empty());
    EXPECT_FLOAT_EQ(painter.quads.back().max().x - painter.quads.back().min().x, 80.0f) << "drawn as before";
    engineInstance.Destroy(b.gameObject());
    engineInstance.Frame(1.0f / 60);
  }
}

TEST_F(ThumbTargets, ANeighbourKeepsItsOwnTouchesAndAnImageIsNotGrown) {
  Screen::SetMinimumTouchSize(144.0f);
  int below = 0, above = 0;
  ButtonAt("Below", {0, -60}, {200, 40}, below);
  ButtonAt("Above", {0, 0}, {200, 40}, above);
  Image& picture = ImageAt("Picture", {400, 0}, {40, 40});
  // Between the two, the grown areas meet: the one drawn last takes the touch, and each
  // button's own rectangle is always its own.
  Tap(At({0, -30}));
  EXPECT_EQ(above, 1);
  Tap(At({0, -60}));
  EXPECT_EQ(below, 1);
  // A plain image takes only its own rectangle.
  EXPECT_EQ(ui->Raycast(At({400, 30})), nullptr);
  EXPECT_EQ(ui->Raycast(At({400, 10})), &picture);
}

TEST_F(ThumbTargets, EdgesKeptClearMoveInByTheInsets) {
  struct Case {
    const char* what;
    unsigned edges;
    glm::vec2 moved;  // screen px, with insets left 30, bottom 60, right 20, top 90
  };
  const Case cases[] = {
      {"no edge", 0, {0, 0}},
      {"the top", RectTransform::kSafeTop, {0, -90}},
      {"the bottom", RectTransform::kSafeBottom, {0, 60}},
      {"left and top", RectTransform::kSafeLeft | RectTransform::kSafeTop, {30, -90}},
      {"right", RectTransform::kSafeRight, {-20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSafeInsets({});
    RectTransform& r = Element(c.what, {0, 0}, {100, 100});
    r.KeepInsideSafeArea(c.edges);
    const Rect before = r.screenRect();
    Screen::SetSafeInsets({30.0f, 60.0f, 20.0f, 90.0f});
    const Rect after = r.screenRect();
    EXPECT_FLOAT_EQ(after.x - before.x, c.moved.x);
    EXPECT_FLOAT_EQ(after.y - before.y, c.moved.y);
    // Touches follow the drawing.
    Image& image = r.gameObject().AddComponent<Image>();
    EXPECT_EQ(ui->Raycast(after.center()), &image);
    engineInstance.Destroy(r.gameObject());
    engineInstance.Frame(1.0f / 60);
  }
}

TEST_F(ThumbTargets, BadInsetsCountAsNone) {
  Screen::SetSafeInsets({-5.0f, std::numeric_limits<float>::quiet_NaN(), 12.0f,
                         std::numeric_limits<float>::infinity()});
  const Screen::Insets in = Screen::safeInsets();
  EXPECT_EQ(in.left, 0.0f);
  EXPECT_EQ(in.bottom, 0.0f);
  EXPECT_EQ(in.right, 12.0f);
  EXPECT_EQ(in.top, 0.0f);
}
