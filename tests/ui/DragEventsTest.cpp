// Drags over a UI element through the real input path (queued touches, the Input phase, the
// UI's touch glue): when a drag begins, what each step tells, how it ends, and which element
// hears it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// What an element heard, one letter an event: b(egin), d(rag), e(nd).
struct Heard {
  std::string events;
  std::vector<PointerEventData> steps;
  void Watch(Selectable& s) {
    s.onBeginDrag.AddListener([this](const PointerEventData& d) { Note('b', d); });
    s.onDrag.AddListener([this](const PointerEventData& d) { Note('d', d); });
    s.onEndDrag.AddListener([this](const PointerEventData& d) { Note('e', d); });
  }
  void Note(char c, const PointerEventData& d) {
    events += c;
    steps.push_back(d);
  }
};

class DragEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Screen::Set(1080, 1920);
    AddEngineSystems(world, nullptr);
    canvas = &RectTransform::Create("Canvas");
    canvas->gameObject().AddComponent<Canvas>();
    canvas->gameObject().AddComponent<CanvasScaler>();
    // A 600 x 400 area at the screen's centre: screen x 240..840, y 760..1160.
    area = &Add("TurnArea", {600, 400}, *canvas);
    areaButton = &area->gameObject().AddComponent<Button>();
  }
  void TearDown() override { Input::Reset(); }

  RectTransform& Add(const std::string& name, glm::vec2 size, RectTransform& parent) {
    RectTransform& r = RectTransform::Create(name, parent);
    r.SetSizeDelta(size);
    r.gameObject().AddComponent<Image>();
    return r;
  }
  void Frame() { world.Frame(1.0f / 60.0f); }
  // A finger as the backends give it: down, one move a frame, up at the last point.
  void Drag(const std::vector<glm::vec2>& points, bool cancel = false) {
    Input::QueuePointerDown(0, points.front());
    Frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
      Input::QueuePointerMove(0, points[i]);
      Frame();
    }
    if (cancel) Input::QueuePointerCancel(0);
    else Input::QueuePointerUp(0, points.back());
    Frame();
  }

  Engine world;
  RectTransform* canvas = nullptr;
  RectTransform* area = nullptr;
  Button* areaButton = nullptr;
};

}  // namespace

TEST_F(DragEventsTest, AFingerBeginsADragPastTheThresholdAndEndsItWhenItLifts) {
  struct Case {
    const char* label;
    std::vector<glm::vec2> points;
    bool cancel;
    const char* events;
  };
  const glm::vec2 c{540, 960};
  const Case cases[] = {
      {"a tap drags nothing", {c, c}, false, ""},
      {"a wobble under the threshold drags nothing", {c, c + glm::vec2(6, 0), c + glm::vec2(9, 0)},
       false, ""},
      {"past the threshold: begin and its first step in one frame, a step a move, the end",
       {c, c + glm::vec2(-4, 0), c + glm::vec2(-12, 0), c + glm::vec2(-30, 0),
        c + glm::vec2(-90, 0)},
       false, "bddde"},
      {"a cancelled finger ends its drag too", {c, c + glm::vec2(0, 20), c + glm::vec2(0, 40)},
       true, "bdde"},
      {"a drag goes on outside the element once begun",
       {c, c + glm::vec2(200, 0), c + glm::vec2(500, 0)}, false, "bdde"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    Heard heard;
    areaButton->onBeginDrag.RemoveAllListeners();
    areaButton->onDrag.RemoveAllListeners();
    areaButton->onEndDrag.RemoveAllListeners();
    heard.Watch(*areaButton);
    Drag(k.points, k.cancel);
    EXPECT_EQ(heard.events, k.events);
  }
}

TEST_F(DragEventsTest, EachStepTellsWhereTheFingerIsWhereItCameDownAndHowFarItMoved) {
  Heard heard;
  heard.Watch(*areaButton);
  const glm::vec2 c{540, 960};
  Drag({c, c + glm::vec2(-4, 1), c + glm::vec2(-12, 3), c + glm::vec2(-90, 3)});
  ASSERT_EQ(heard.events, "bdde");
  // Begin and the first step are told where the threshold was passed; the step's delta is
  // the move of that frame, so the steps add up to the way from the first move on.
  EXPECT_EQ(heard.steps[0].position, c + glm::vec2(-12, 3));
  EXPECT_EQ(heard.steps[1].delta, glm::vec2(-8, 2));
  EXPECT_EQ(heard.steps[2].delta, glm::vec2(-78, 0));
  EXPECT_EQ(heard.steps[2].position, c + glm::vec2(-90, 3));
  for (const PointerEventData& d : heard.steps) {
    EXPECT_EQ(d.pressPosition, c);
    EXPECT_EQ(d.pointerId, 0);
  }
  EXPECT_EQ(heard.steps[3].position, c + glm::vec2(-90, 3));
  EXPECT_EQ(heard.steps[3].delta, glm::vec2(0.0f));
  // The drag's touch was the UI's: the game's own touch handling leaves it alone.
  Input::QueuePointerDown(0, c);
  Frame();
  EXPECT_TRUE(UiSystem::Get().IsPointerOverUI(0));
  Input::QueuePointerUp(0, c);
  Frame();
}

TEST_F(DragEventsTest, TheNearestListeningElementHearsTheDragAndAScrollViewKeepsItsOwn) {
  // Inside the area: a card that listens itself, a plain image (the area hears it), and a
  // scroll view whose content's drag the scroll view keeps.
  RectTransform& card = Add("Card", {100, 100}, *area);
  card.SetAnchoredPosition({-200, 0});
  Button& cardButton = card.gameObject().AddComponent<Button>();
  RectTransform& plain = Add("Plain", {100, 100}, *area);
  plain.SetAnchoredPosition({0, 0});
  RectTransform& view = Add("Scroll", {100, 100}, *area);
  view.SetAnchoredPosition({200, 0});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = Add("Content", {100, 300}, view);
  scroll.content = &content;
  RectTransform& outside = Add("Outside", {100, 100}, *canvas);
  outside.SetAnchoredPosition({0, 600});

  struct Case {
    const char* label;
    glm::vec2 from;  // screen
    bool area, card;
  };
  const Case cases[] = {
      {"on the listening card", {340, 960}, false, true},
      {"on a plain child of the area", {540, 960}, true, false},
      {"on the scroll view's content", {740, 960}, false, false},
      {"beside the area, then over it", {540, 1560}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    Heard onArea, onCard;
    for (Selectable* s : {static_cast<Selectable*>(areaButton), static_cast<Selectable*>(&cardButton)}) {
      s->onBeginDrag.RemoveAllListeners();
      s->onDrag.RemoveAllListeners();
      s->onEndDrag.RemoveAllListeners();
    }
    onArea.Watch(*areaButton);
    onCard.Watch(cardButton);
    Drag({k.from, k.from + glm::vec2(0, -30), glm::vec2(540, 960)});
    EXPECT_EQ(!onArea.events.empty(), k.area) << onArea.events;
    EXPECT_EQ(!onCard.events.empty(), k.card) << onCard.events;
  }
}

TEST_F(DragEventsTest, AnElementThatCannotRespondOrGoesAwayHearsNoMore) {
  const glm::vec2 c{540, 960};
  {
    SCOPED_TRACE("an alpha group that turns presses off turns drags off");
    auto& group = area->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Heard heard;
    heard.Watch(*areaButton);
    Drag({c, c + glm::vec2(40, 0), c + glm::vec2(80, 0)});
    EXPECT_EQ(heard.events, "");
    group.interactable = true;
    areaButton->onBeginDrag.RemoveAllListeners();
    areaButton->onDrag.RemoveAllListeners();
    areaButton->onEndDrag.RemoveAllListeners();
  }
  {
    SCOPED_TRACE("an element hidden by its own first step hears nothing after");
    Heard heard;
    heard.Watch(*areaButton);
    areaButton->onDrag.AddListener([this](const PointerEventData&) {
      area->gameObject().SetActive(false);
    });
    Drag({c, c + glm::vec2(40, 0), c + glm::vec2(80, 0), c + glm::vec2(120, 0)});
    EXPECT_EQ(heard.events, "bd");
    area->gameObject().SetActive(true);
  }
}
