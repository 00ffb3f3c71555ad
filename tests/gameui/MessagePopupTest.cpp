// Message popups through taps: the box grows in with an overshoot, each button closes the
// popup before its action runs and a second press does nothing, and popups outlive a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/popups/PopupManagerBuilder.h"
#include "engine/ui/Canvas.h"
#include "gameui/GameUiTestSupport.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

namespace {

// Each test starts with a popup manager built straight into the world, raises popups through Make,
// and then advances time and taps buttons by their scene path. The button actions write into a
// Heard owned by the test, so what an action saw at the moment it ran can be checked after the tap
// returns.
constexpr const char* kMessageHolder = "PopupManager/Canvas/MessagePopup/Holder";

class MessagePopupTest : public gameui::GameUiTest {
 protected:
  void SetUp() override {
    content::BuildPopupManager(world());
    Frames(1);
    ASSERT_TRUE(PopupManager::instance);
  }

  // What a button's action saw when it ran.
  struct Heard {
    int ok = 0;
    int no = 0;
    bool closingWhenRun = false;
    // No count can be -1, so reading 0 later proves that the action ran and saw no open popup.
    int openWhenRun = -1;
  };
  // The callbacks keep heard by reference, so the caller's Heard must outlive any press that can
  // still reach the popup. Without secondButton, neither the second label nor its callback is set.
  MessagePopup& Make(Heard& heard, bool secondButton) {
    MessagePopup* popup = PopupManager::instance->CreateMessagePopup();
    EXPECT_NE(popup, nullptr);
    popup->SetMessageText("Congratulations!\nUNLOCKED NEW WORLD");
    popup->SetOKButtonText("GO TO WORLD");
    engine::Ref<MessagePopup> self(popup);
    auto note = [self, &heard] {
      heard.closingWhenRun = self && self->isClosing();
      heard.openWhenRun = PopupManager::instance->OpenCount();
    };
    popup->SetOKCallback([&heard, note] {
      note();
      ++heard.ok;
    });
    if (secondButton) {
      popup->SetNOButtonText("CONTINUE");
      popup->SetNOCallback([&heard, note] {
        note();
        ++heard.no;
      });
    }
    popup->Show();
    return *popup;
  }
};

TEST_F(MessagePopupTest, TheBoxGrowsInWithAnOvershootAndShowsItsSecondButtonOnlyWhenGiven) {
  Heard heard;
  MessagePopup& popup = Make(heard, false);
  engine::Transform& box = popup.Holder->transform();
  EXPECT_FLOAT_EQ(box.localScale().x, 0.0f);
  float largest = 0.0f;
  // The overshoot lasts only a few frames, so the scale is sampled on every one; the end value
  // alone would not show it.
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    largest = std::max(largest, box.localScale().x);
  }
  EXPECT_GT(largest, 1.02f) << "OutBack passes its end before settling";
  EXPECT_FLOAT_EQ(box.localScale().x, 1.0f);
  EXPECT_EQ(world().Find(std::string(kMessageHolder) + "/NoButton"), nullptr);
  EXPECT_NE(world().Find(std::string(kMessageHolder) + "/OKButton"), nullptr);
  EXPECT_NE(world().Find(std::string(kMessageHolder) + "/CloseButton"), nullptr);

  // Both popups share one path, so the second is checked through its own reference.
  Heard second;
  MessagePopup& two = Make(second, true);
  EXPECT_TRUE(two.NoButtonObject->activeSelf());
  EXPECT_EQ(PopupManager::instance->OpenCount(), 2) << "messages stack, each on its own";
}

TEST_F(MessagePopupTest, EachButtonClosesThePopupFirstThenRunsItsActionOnce) {
  struct Case {
    const char* button;
    int ok;
    int no;
  };
  // The cross has no callback of its own: it runs the second button's, hence 0 and 1.
  const Case cases[] = {{"OKButton", 1, 0}, {"NoButton", 0, 1}, {"CloseButton", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Heard heard;
    MessagePopup& popup = Make(heard, true);
    Seconds(0.5f);
    ASSERT_TRUE(Tap(std::string(kMessageHolder) + "/" + c.button));
    EXPECT_EQ(heard.ok, c.ok);
    EXPECT_EQ(heard.no, c.no);
    EXPECT_TRUE(heard.closingWhenRun) << "the close had begun when the action ran";
    // The popup leaves the open count as its close begins, while its object still exists and
    // shrinks.
    EXPECT_EQ(heard.openWhenRun, 0);

    // A press while it closes does nothing: by touch or by any of its buttons.
    Tap(std::string(kMessageHolder) + "/" + c.button);
    // Direct calls bypass hit testing, so the handlers themselves must ignore a repeated press.
    popup.OKButton();
    popup.NOButton();
    popup.XButton();
    EXPECT_EQ(heard.ok, c.ok);
    EXPECT_EQ(heard.no, c.no);

    Seconds(0.3f);  // 0.25 s to shrink, then it is destroyed
    // The next round looks up the same path, so this popup must be gone by then.
    EXPECT_EQ(world().Find("PopupManager/Canvas/MessagePopup"), nullptr);
  }
}

TEST_F(MessagePopupTest, APopupOutlivesASceneLoadAndStillAnswersItsButtons) {
  world().RegisterScene(1, "First", [this] {
    world().CreateGameObject("FirstScene");
    MakeCanvas();
  });
  world().RegisterScene(2, "Second", [this] {
    world().CreateGameObject("SecondScene");
    MakeCanvas();
  });
  world().LoadScene(1);
  Frames(1);
  Heard heard;
  Make(heard, false);
  world().LoadScene(2);
  // The swap happens as frames run, not inside LoadScene; the wait also lets the box grow to a
  // tappable size.
  Seconds(0.5f);
  ASSERT_NE(world().Find("SecondScene"), nullptr);
  EXPECT_EQ(world().Find("FirstScene"), nullptr);
  ASSERT_NE(world().Find(std::string(kMessageHolder) + "/OKButton"), nullptr);
  EXPECT_EQ(PopupManager::instance->OpenCount(), 1);

  // Above the new scene's canvas, the popup takes the tap.
  ASSERT_TRUE(Tap(std::string(kMessageHolder) + "/OKButton"));
  EXPECT_EQ(heard.ok, 1);
  Seconds(0.3f);
  EXPECT_EQ(world().Find("PopupManager/Canvas/MessagePopup"), nullptr);
}

}  // namespace
