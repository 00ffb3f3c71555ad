// A grid of cards inside a scroll view: cell positions, dragging with clamping at both ends,
// clipping to the viewport, and a drag that takes the touch from a card's button.
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiTest;

namespace {

class ScrollGridTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // An 800 x 600 view at the centre (screen x 140..940, y 660..1260), content 1500 tall
    // hanging from its top edge.
    view = &Element("Scroll", {0, 0}, {800, 600});
    view->gameObject().AddComponent<Image>();
    scroll = &view->gameObject().AddComponent<ScrollRect>();
    scroll->inertia = false;
    content = &Element("Content", {0, 0}, {0, 1500}, view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->content = content;
    grid = &content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {10, 20};
    grid->padding.left = 15;
    grid->padding.top = 5;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    for (int i = 0; i < 7; ++i) {
      Image& card = ImageAt("Card" + std::to_string(i), {0, 0}, {10, 10}, content);
      cards.push_back(card.rectTransform());
    }
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    ui->ProcessPointer(0, TouchPhase::Began, from);
    ui->ProcessPointer(0, TouchPhase::Moved, to);
    ui->ProcessPointer(0, TouchPhase::Ended, to);
  }
  // Makes the first card a button that counts its clicks in `clicks`.
  Button& FirstCardButton(int& clicks) {
    Button& button = cards[0]->gameObject().AddComponent<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    ui->Layout();
    return button;
  }
  // A flick upwards with inertia on, one move a frame, the finger still down at the end.
  void FlickUpAndHold() {
    scroll->inertia = true;
    engineInstance.Frame(1.0f / 60);
    ui->ProcessPointer(0, TouchPhase::Began, {540, 700});
    engineInstance.Frame(1.0f / 60);
    ui->ProcessPointer(0, TouchPhase::Moved, {540, 760});
    engineInstance.Frame(1.0f / 60);
    ui->ProcessPointer(0, TouchPhase::Moved, {540, 820});
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  GridLayoutGroup* grid = nullptr;
  std::vector<RectTransform*> cards;
};

}  // namespace

TEST_F(ScrollGridTest, GridPlacesCellsRowByRowFromTheTopLeft) {
  cards[2]->gameObject().SetActive(false);  // inactive children take no cell
  ui->Layout();
  // Laid-out children: 0, 1, 3, 4, 5, 6 -> cells 0..5 of a 3-column grid.
  const int order[] = {0, 1, 3, 4, 5, 6};
  for (int cell = 0; cell < 6; ++cell) {
    RectTransform* c = cards[order[cell]];
    int column = cell % 3, row = cell / 3;
    EXPECT_EQ(c->anchoredPosition(), glm::vec2(115 + column * 210, -55 - row * 120)) << cell;
    EXPECT_EQ(c->sizeDelta(), glm::vec2(200, 100));
    Rect s = c->screenRect();
    EXPECT_NEAR(s.x, 140 + 15 + column * 210, 0.01f) << cell;
    EXPECT_NEAR(s.yMax(), 1260 - 5 - row * 120, 0.01f) << cell;
  }
  EXPECT_EQ(grid->GridSize(), glm::ivec2(3, 2));

  // As many columns as fit the width inside the padding, then centred.
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  grid->padding.right = 15;
  EXPECT_EQ(grid->GridSize(), glm::ivec2(3, 2)) << "770 units fit three 210-unit steps";
  view->SetSizeDelta({1000, 600});
  EXPECT_EQ(grid->GridSize(), glm::ivec2(4, 2));
  grid->childAlignment = GridLayoutGroup::Alignment::UpperCenter;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  ui->Layout();
  // Block of 3 x 200 + 2 x 10 = 620 in 970 units: starts 175 units in from the padding.
  EXPECT_EQ(cards[0]->anchoredPosition().x, 15 + 175 + 100);
}

TEST_F(ScrollGridTest, DraggingScrollsTheContentAndStopsAtBothEnds) {
  struct Step {
    float dragBy;  // screen pixels, up is positive
    float contentY;
  };
  const Step steps[] = {
      {300, 300},   // content follows the finger up
      {-100, 200},  // and back down
      {2000, 900},  // no further than its bottom at the view's bottom (1500 - 600)
      {-5000, 0},   // no further than its top at the view's top
  };
  for (const Step& s : steps) {
    Drag({540, 900}, {540, 900 + s.dragBy});
    ui->Layout();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, s.contentY) << s.dragBy;
  }
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);

  // A move shorter than the drag threshold does not scroll.
  Drag({540, 900}, {540, 905});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);

  // Content shorter than the view stays at its top; moving it away from code is undone.
  content->SetSizeDelta({0, 300});
  content->SetAnchoredPosition({0, 120});
  ui->Layout();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);

  // On a half-size screen a pixel is two canvas units.
  content->SetSizeDelta({0, 1500});
  Screen::Set(540, 960);
  Drag({270, 450}, {270, 550});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
}

TEST_F(ScrollGridTest, ADragTakesTheTouchFromACardButton) {
  int clicks = 0;
  Button& button = FirstCardButton(clicks);
  glm::vec2 onCard = cards[0]->screenRect().center();
  Drag(onCard, onCard + glm::vec2(0, 4));
  EXPECT_EQ(clicks, 1) << "a small wobble is still a tap";
  Drag(onCard, onCard + glm::vec2(0, 40));
  EXPECT_EQ(clicks, 1) << "a drag scrolls instead";
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40.0f);
  EXPECT_EQ(cards[0]->GetComponent<Image>()->stateTint(), button.normalColor);
}

TEST_F(ScrollGridTest, AMoveThatArrivesWithTheReleaseStillDrags) {
  // A quick flick can move and lift between two frames: the input then shows only the
  // release, away from where the finger came down. It drags as far as a move would have.
  int clicks = 0;
  Button& button = FirstCardButton(clicks);
  glm::vec2 onCard = cards[0]->screenRect().center();
  ui->ProcessPointer(0, TouchPhase::Began, onCard);
  ui->ProcessPointer(0, TouchPhase::Ended, onCard + glm::vec2(0, 40));
  EXPECT_EQ(clicks, 0) << "a drag, not a tap";
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40.0f);
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_EQ(cards[0]->GetComponent<Image>()->stateTint(), button.normalColor);
}

TEST_F(ScrollGridTest, ContentOutsideTheViewIsClippedAndCannotBeTouched) {
  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 8u);  // the view and seven cards
  EXPECT_FALSE(painter.quads[0].clipped) << "the view itself is not cut";
  for (std::size_t i = 1; i < painter.quads.size(); ++i) {
    EXPECT_TRUE(painter.quads[i].clipped);
    EXPECT_EQ(painter.quads[i].clip, glm::vec4(140, 660, 800, 600));
  }
  // Scrolled up by 50, the first row pokes out over the view's top edge (y 1260): the part
  // outside cannot be touched, the part inside can.
  content->SetAnchoredPosition({0, 50});
  ui->Layout();
  Rect first = cards[0]->screenRect();
  ASSERT_NEAR(first.yMax(), 1305.0f, 0.01f);
  EXPECT_EQ(ui->Raycast({first.center().x, 1280}), nullptr);
  EXPECT_EQ(ui->Raycast({first.center().x, 1240}), cards[0]->GetComponent<Image>());
}

TEST_F(ScrollGridTest, AFlickGlidesOnAndStopsAtTheEnd) {
  FlickUpAndHold();
  ui->ProcessPointer(0, TouchPhase::Ended, {540, 820});
  float released = content->anchoredPosition().y;
  EXPECT_FLOAT_EQ(released, 120.0f);
  EXPECT_GT(scroll->velocity().y, 0.0f);
  engineInstance.Frame(1.0f / 60);
  EXPECT_GT(content->anchoredPosition().y, released);
  for (int i = 0; i < 600; ++i) engineInstance.Frame(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition().y, 900.0f, 0.01f) << "stopped at the end";
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f)) << "it comes to rest";
}

TEST_F(ScrollGridTest, AFingerHeldStillBeforeLettingGoLeavesNoFlick) {
  FlickUpAndHold();
  // Half a second without moving: the input reports the finger as stationary each frame.
  for (int i = 0; i < 30; ++i) {
    engineInstance.Frame(1.0f / 60);
    ui->ProcessPointer(0, TouchPhase::Stationary, {540, 820});
  }
  ui->ProcessPointer(0, TouchPhase::Ended, {540, 820});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 120.0f);
  for (int i = 0; i < 60; ++i) engineInstance.Frame(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition().y, 120.0f, 1.0f) << "the content stays where it was let go";
}
