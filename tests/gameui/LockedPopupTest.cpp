// The locked world's popup: its text names the current world's stored unlock value for a
// level or for gold (with the gem inline), and its buttons put it away while its dimmer keeps
// taps from the home screen behind it.
#include <gtest/gtest.h>

#include <string>

#include "content/home/HomePanelBuilder.h"
#include "content/popups/LockedPopupBuilder.h"
#include "engine/ui/Text.h"
#include "gameui/GameUiTestSupport.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "ui/lockedPopup.h"

namespace {

constexpr const char* kLockedHolder = "Canvas/LockedPopup/Holder";

class LockedPopupTest : public gameui::GameUiTest {
 protected:
  void SetUp() override {
    canvas = &MakeCanvas();
    made = &content::BuildLockedPopup(world(), *canvas);
    popup = made->GetComponent<lockedPopup>();
    ASSERT_NE(popup, nullptr);
    Frames(1);
  }
  std::string Text() const { return popup->unlockText->text(); }

  engine::RectTransform* canvas = nullptr;
  engine::GameObject* made = nullptr;
  lockedPopup* popup = nullptr;
};

TEST_F(LockedPopupTest, TheTextNamesTheCurrentWorldsStoredUnlockValue) {
  // What configuration writes at start: each world's slot of its own.
  SaveManager::SetUnlockWorldValue(1, 15);
  SaveManager::SetUnlockWorldValue(2, 300);
  SaveManager::SetUnlockWorldValue(4, 700);
  struct Case {
    int orderIndex;
    bool gold;
    const char* text;
  };
  const Case cases[] = {
      {1, false, "COMPLETE <color=#D9CA1C>LEVEL 15</color> TO UNLOCK NEW WORLD"},
      {2, true, "COLLECT <color=#D9CA1C>300</color> <sprite=\"gem\" index=0> TO UNLOCK NEW WORLD"},
      {4, true, "COLLECT <color=#D9CA1C>700</color> <sprite=\"gem\" index=0> TO UNLOCK NEW WORLD"},
      {2, false, "COMPLETE <color=#D9CA1C>LEVEL 300</color> TO UNLOCK NEW WORLD"},
      // Nothing stored for the world: the value reads 0.
      {3, false, "COMPLETE <color=#D9CA1C>LEVEL 0</color> TO UNLOCK NEW WORLD"},
      {3, true, "COLLECT <color=#D9CA1C>0</color> <sprite=\"gem\" index=0> TO UNLOCK NEW WORLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Config::WorldOrderIndex(c.orderIndex);
    if (c.gold) {
      popup->SetTextForGold();
    } else {
      popup->SetTextForLevel();
    }
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(LockedPopupTest, TheGoldTextShowsTheGemAndTheValueInTheAccentColour) {
  SaveManager::SetUnlockWorldValue(2, 300);
  Config::WorldOrderIndex(2);
  popup->SetTextForGold();
  made->SetActive(true);
  Frames(1);
  const glm::vec4 accent{0xD9 / 255.0f, 0xCA / 255.0f, 0x1C / 255.0f, 1.0f};
  int gems = 0;
  std::string coloured;
  for (const auto& item : popup->unlockText->layout().items()) {
    if (item.sprite) {
      ++gems;
      EXPECT_EQ(item.sprite->name(), "gem");
    } else if (glm::all(glm::lessThan(glm::abs(item.color - accent), glm::vec4(0.01f)))) {
      coloured += static_cast<char>(item.codepoint);
    }
  }
  EXPECT_EQ(gems, 1) << "the gem shows as its icon, not as the tag's text";
  EXPECT_EQ(coloured, "300");
}

TEST_F(LockedPopupTest, ItIsBuiltHiddenAndEitherButtonPutsItAway) {
  EXPECT_FALSE(made->activeSelf()) << "the home panel opens it";
  for (const char* button : {"OKButton", "CloseButton"}) {
    SCOPED_TRACE(button);
    made->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Tap(std::string(kLockedHolder) + "/" + button));
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(world().Find("Canvas/LockedPopup"), nullptr);
  }
}

TEST_F(LockedPopupTest, WhileOpenItsDimmerKeepsTapsFromTheHomeScreenBehind) {
  MakeLevels();
  // The home panel under the popup, as the home screen puts them; its Play shown at once.
  engine::GameObject& home = content::BuildHomePanel(world(), *canvas);
  home.transform().SetAsFirstSibling();
  HomePanel::buttonsPanelShowed = true;
  Frames(1);
  HomePanel::instance->ShowButtons();
  Seconds(2.6f);
  const std::string play = "Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton";
  glm::vec2 at;
  ASSERT_TRUE(ScreenPointOf(play, at));

  made->SetActive(true);
  Frames(1);
  TapAt(at);
  EXPECT_FALSE(HomePanel::instance->isLoadLevelStarted) << "the tap went to the popup";

  made->SetActive(false);
  Frames(1);
  TapAt(at);
  EXPECT_TRUE(HomePanel::instance->isLoadLevelStarted) << "and once it is away, Play takes it";
}

}  // namespace
