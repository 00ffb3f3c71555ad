// The graphics and test switches: shadows, vertical sync and its label, frame rate, time speed,
// the rain and test panel toggles, and what a scene's settings do when they wake.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "scene/Settings.h"

namespace {

using engine::ShadowQuality;

// Presses the switches of a Settings component and reads the outcome from the engine-wide state
// they change: time scale, shadow quality, vertical sync count, target frame rate and object
// visibility. The constructor builds a small scene before each case, so every case begins with
// settings that have already woken and are wired to a test panel, a rain object and a label.
// Refused or impossible requests are checked through the count of logged warnings.
class SettingsTest : public GameTest {
 protected:
  SettingsTest() {
    engine::GameObject& panel = engineInstance->CreateGameObject("TestPanel");
    engine::GameObject& rain = engineInstance->CreateGameObject("Rain");
    label = &engine::RectTransform::Create("VsycText").gameObject().AddComponent<engine::Text>();
    // The references are set inside the build function so that they are in place when waking hides
    // the panel; set after Instantiate returned, they would come too late for that.
    settings = engineInstance->Instantiate(engine::Template{"Settings", [&](engine::GameObject& g) {
      auto& s = g.AddComponent<Settings>();
      s.testPanel = &panel;
      s.rainObject = &rain;
      s.vsycText = label;
    }}).GetComponent<Settings>();
  }
  Settings* settings = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(SettingsTest, WakingRegistersHidesTheTestPanelAndMakesRoomForTweens) {
  EXPECT_EQ(Settings::instance.get(), settings);
  EXPECT_FALSE(settings->testPanel->activeSelf());
  EXPECT_TRUE(settings->rainObject->activeSelf());
  EXPECT_EQ(engine::TweenSystem::Get().capacity(), 3000);

  // A second one in the same scene destroys itself.
  engine::GameObject& twin = engineInstance->Instantiate(
      engine::Template{"Settings", [](engine::GameObject& g) { g.AddComponent<Settings>(); }});
  // Destruction is only marked here, so the twin can still be read, while the registered instance
  // must go on pointing at the first one.
  EXPECT_TRUE(twin.isMarkedForDestroy());
  EXPECT_EQ(Settings::instance.get(), settings);
}

TEST_F(SettingsTest, TimeSpeedGoesToTenOnlyFromExactlyOne) {
  struct Case {
    float from, to;
  };
  // Only 1 leads to 10. A slowed, stopped or doubled clock (0.5, 0, 2) goes back to 1 on the first
  // press instead of jumping to the fast speed.
  for (const Case c : {Case{1.0f, 10.0f}, Case{10.0f, 1.0f}, Case{0.5f, 1.0f}, Case{0.0f, 1.0f},
                       Case{2.0f, 1.0f}}) {
    engine::Time::SetTimeScale(c.from);
    settings->ChangeTimeSpeed();
    EXPECT_EQ(engine::Time::timeScale(), c.to) << "from " << c.from;
  }
}

TEST_F(SettingsTest, ShadowsToggleBetweenOffAndAllKinds) {
  struct Case {
    ShadowQuality from, to;
  };
  // HardOnly counts as shadows being on, so a press from it leads to Disable and not up to All.
  for (const Case c : {Case{ShadowQuality::Disable, ShadowQuality::All},
                       Case{ShadowQuality::HardOnly, ShadowQuality::Disable},
                       Case{ShadowQuality::All, ShadowQuality::Disable}}) {
    engine::QualitySettings::SetShadows(c.from);
    settings->ShadowOnOff();
    EXPECT_EQ(engine::QualitySettings::shadows(), c.to) << static_cast<int>(c.from);
  }
  settings->ShadowOn();
  EXPECT_EQ(engine::QualitySettings::shadows(), ShadowQuality::All);
  settings->ShadowOff();
  EXPECT_EQ(engine::QualitySettings::shadows(), ShadowQuality::Disable);
}

TEST_F(SettingsTest, VerticalSyncTurnsOnFirstAndTheLabelFollows) {
  // The engine starts with sync on, the switch at 0: the first press turns it on all the same.
  struct Step {
    int vsyc;
    const char* label;
  };
  // The label is compared letter for letter, so the spelling "Vscy" is part of what the case holds
  // fixed.
  for (const Step s : {Step{1, "Vscy On"}, Step{0, "Vscy Off"}, Step{1, "Vscy On"}}) {
    settings->VsycOnOff();
    EXPECT_EQ(settings->vsyc, s.vsyc);
    EXPECT_EQ(label->text(), s.label);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), s.vsyc);
  }
  settings->vsycText = nullptr;  // a scene without the label still switches
  settings->VsycOnOff();
  // The loop left the switch at 1, so this fourth press has to bring it to 0 with no label to
  // write to.
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
}

TEST_F(SettingsTest, TargetFrameRateTakesFramesPerSecondAndRefusesNone) {
  settings->SetTargetFPS(30);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  settings->SetTargetFPS(-1);
  EXPECT_EQ(engine::Time::targetFrameRate(), -1);
  // Going to 60 first makes the next check mean something: without it the -1 could simply be left
  // over from the call before.
  settings->SetTargetFPS(60);
  settings->SetTargetFPS(0);
  EXPECT_EQ(engine::Time::targetFrameRate(), -1) << "0 would stop the game; the platform chooses";
  // The log covers the whole case, so this also shows that 30, -1 and 60 were taken without a
  // warning.
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
}

TEST_F(SettingsTest, RainAndTestPanelShowWhenHiddenAndHideWhenShown) {
  struct Toggle {
    const char* what;
    std::function<void()> press;
    engine::GameObject* object;
  };
  const Toggle toggles[] = {{"rain", [this] { settings->RainOnOff(); }, settings->rainObject.get()},
                            {"test panel", [this] { settings->TestModeOnOff(); },
                             settings->testPanel.get()}};
  for (const Toggle& t : toggles) {
    // The state is read, not assumed, because rain starts shown and the panel starts hidden; two
    // presses then cover both directions for each.
    const bool before = t.object->activeInHierarchy();
    t.press();
    EXPECT_NE(t.object->activeInHierarchy(), before) << t.what;
    t.press();
    EXPECT_EQ(t.object->activeInHierarchy(), before) << t.what;
  }
  // Without the objects the switches say so and do nothing else.
  settings->rainObject = nullptr;
  settings->testPanel = nullptr;
  settings->RainOnOff();
  settings->TestModeOnOff();
  // One warning for each press without an object; the four presses above must have logged none for
  // the sum to be 2.
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 2u);
}

}  // namespace
