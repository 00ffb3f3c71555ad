// From the start-up scene to the first world: consent on a fresh install (either answer kept,
// and not asked again), the privacy link, and the loading bar that waits for the remote values,
// applies them once and opens the world they name, before which no level catalogue starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/startup/GdprScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "services/AdSystem.h"
#include "services/AnalyticsService.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveKeys.h"
#include "startup/StartupScene.h"
#include "ui/HouseAds.h"
#include "ui/LoadingBar.h"
#include "ui/SceneChanger.h"

namespace {

using startup::StartupScene;

constexpr const char* kMain = "Canvas/GDPR/MainPanel";
constexpr const char* kYesPanel = "Canvas/GDPR/YesPanel";
constexpr const char* kNoPanel = "Canvas/GDPR/NoPanel";
constexpr const char* kBar = "Canvas/LoadingBar/Track/Fill";

class StartupFlow : public StartupScene {
 protected:
  // Until the curtain has lifted: it takes the touches while it fades.
  bool UntilShown() {
    return Until([] { return SceneChanger::instance && !SceneChanger::instance->IsBusy(); },
                 2.0f);
  }
  // Until a world scene stands with its board manager.
  bool UntilWorld() {
    return Until(
        [this] {
          return BoardManager::instance &&
                 Config::world_scenes.contains(world().activeScene().buildIndex);
        },
        5.0f);
  }
  // The stored number, or -100 when the key holds none.
  int StoredInt(std::string_view key) { return store().GetInt(key).value_or(-100); }
};

struct Answer {
  const char* button;
  const char* shown;   // the panel the answer opens
  const char* hidden;  // the other answer's panel
  int consent;         // stored under "result_gdpr_sdk"
};

class ConsentAnswer : public StartupFlow, public testing::WithParamInterface<Answer> {};

TEST_P(ConsentAnswer, AFreshInstallAsksStoresTheAnswerGoesOnAndNeverAsksAgain) {
  const Answer& a = GetParam();
  ASSERT_TRUE(world().LoadScene(content::kStartupBuildIndex));
  ASSERT_TRUE(UntilScene("GDPR"));
  ASSERT_TRUE(UntilShown());
  EXPECT_EQ(loaded, (std::vector<std::string>{"loading", "GDPR"}));
  EXPECT_TRUE(NimbrelManager::instance) << "the services start with the run";
  EXPECT_TRUE(AnalyticsService::instance);
  EXPECT_FALSE(AdSystem::instance) << "the adverts read the answer once: they wait for it";
  EXPECT_FALSE(LevelManager::instance) << "the catalogue waits for the remote values";
  auto* text = world().Find(std::string(kMain) + "/MainText")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), std::string("Velload Demo") + content::GdprScene::MainString());
  EXPECT_FALSE(store().HasKey(std::string(SaveKeys::resultGdpr))) << "nothing stored unasked";

  ASSERT_TRUE(Tap(std::string(kMain) + "/" + a.button));
  EXPECT_EQ(StoredInt(SaveKeys::resultGdpr), 1);
  EXPECT_EQ(StoredInt(SaveKeys::resultGdprSdk), a.consent);
  EXPECT_FALSE(Active(kMain));
  EXPECT_TRUE(Active(a.shown));
  EXPECT_FALSE(Active(a.hidden));
  EXPECT_EQ(sceneName(), "GDPR") << "the answer's panel waits for Close";

  ASSERT_TRUE(Tap(std::string(a.shown) + "/CloseButton"));
  ASSERT_TRUE(UntilWorld());
  EXPECT_EQ(sceneName(), Config::world_scenes.at(Config::WorldID()));
  EXPECT_EQ(loaded, (std::vector<std::string>{"loading", "GDPR", "VelloadDemo", sceneName()}));
  ASSERT_TRUE(AdSystem::instance);
  ASSERT_TRUE(HouseAds::instance);
  EXPECT_EQ(HouseAds::instance->consent(), a.consent == 1) << "the provider starts with the answer";

  // The next start finds the answer and goes straight to the loading screen.
  loaded.clear();
  ASSERT_TRUE(world().LoadScene(content::kStartupBuildIndex));
  ASSERT_TRUE(UntilScene("VelloadDemo"));
  ASSERT_TRUE(UntilWorld());
  EXPECT_EQ(loaded, (std::vector<std::string>{"loading", "VelloadDemo", sceneName()}));
  EXPECT_EQ(StoredInt(SaveKeys::resultGdprSdk), a.consent) << "the answer stays as given";
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ConsentAnswer,
                         testing::Values(Answer{"YesButton", kYesPanel, kNoPanel, 1},
                                         Answer{"NoButton", kNoPanel, kYesPanel, 0}),
                         [](const testing::TestParamInfo<Answer>& info) {
                           return std::string(info.param.button);
                         });

TEST_F(StartupFlow, TheStoredAnswerChoosesTheSceneAfterTheStart) {
  struct Case {
    const char* stored;  // what the store holds under "result_gdpr"
    const char* next;
  };
  // Only a stored number other than 0 counts as answered; a text there (a damaged store) asks
  // again rather than guess.
  const Case cases[] = {{"nothing", "GDPR"},   {"0", "GDPR"},   {"1", "VelloadDemo"},
                        {"-3", "VelloadDemo"}, {"text", "GDPR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::string key(SaveKeys::resultGdpr);
    const std::string stored = c.stored;
    if (stored == "text") {
      store().SetString(key, "1");
    } else if (stored != "nothing") {
      store().SetInt(key, std::stoi(stored));
    }
    loaded.clear();
    ASSERT_TRUE(world().LoadScene(content::kStartupBuildIndex));
    Frames(3);
    ASSERT_GE(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], "loading");
    EXPECT_EQ(loaded[1], c.next);
  }
}

TEST_F(StartupFlow, ThePrivacyLinkShowsOnlyWithAPageAndOpensIt) {
  struct Case {
    const char* url;
    bool shown;  // the link is there and opens the page
  };
  const Case cases[] = {{"https://example.org/privacy", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    InstallSettings settings = InstallSettings::Defaults();
    settings.privacyPolicyUrl = c.url;
    InstallSettings::Set(settings);
    ASSERT_TRUE(world().LoadScene(content::kConsentBuildIndex));
    Frames(1);  // the load takes effect at the frame's end
    ASSERT_TRUE(UntilScene("GDPR"));
    ASSERT_TRUE(UntilShown());
    log.lines.clear();
    EXPECT_EQ(Active(std::string(kMain) + "/PrivacyButton"), c.shown);
    EXPECT_EQ(Tap(std::string(kMain) + "/PrivacyButton"), c.shown);
    EXPECT_EQ(Logged(engine::LogType::Log, "would open https://example.org/privacy"), c.shown);
    EXPECT_TRUE(Active(kMain)) << "the question stays";
    EXPECT_FALSE(store().HasKey(std::string(SaveKeys::resultGdpr)));
    Frames(30);
    EXPECT_EQ(sceneName(), "GDPR");
  }
}

TEST_F(StartupFlow, TheLoadingBarWaitsForTheRemoteValuesAppliesThemOnceAndOpensTheirWorld) {
  // The remote values name the first world of their order (Water, where the built-in order
  // starts in the Forest) and a level text of their own, told apart by its first level's id.
  auto defaults = Config::RemoteDefaults();
  for (auto& [key, value] : defaults) {
    if (key != "remoteLeveltext") continue;
    const std::size_t at = value.find("\"i\":10035");
    ASSERT_NE(at, std::string::npos);
    value.replace(at, 9, "\"i\":77777");
  }
  RemoteConfig::DefaultInstance().SetDefaults(defaults);
  const std::vector<int> builtInOrder = Config::worldsOrder;
  HoldBackRemoteValues();

  ASSERT_TRUE(world().LoadScene(content::kLoadingBarBuildIndex));
  ASSERT_TRUE(UntilScene("VelloadDemo"));
  auto* bar = world().Find(kBar)->GetComponent<LoadingBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->loading_image) << "the bar takes its own image";
  Frames(240);  // the service holds its flag down as long as it likes
  EXPECT_EQ(sceneName(), "VelloadDemo");
  EXPECT_FALSE(bar->remoteValuesApplied());
  EXPECT_FLOAT_EQ(bar->loading_image->fillAmount(), 0.0f);
  EXPECT_EQ(Config::worldsOrder, builtInOrder);
  EXPECT_FALSE(LevelManager::instance) << "no catalogue before the remote values";
  EXPECT_FALSE(BoardManager::instance);

  held.Release();
  ASSERT_TRUE(Until([bar] { return bar->remoteValuesApplied(); }, 0.5f));
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 20, 200, 50, 500}));
  EXPECT_EQ(StoredInt(SaveKeys::UnlockWorldValue(1)), 20);
  // Applied a second time, the unlock copies would be written again.
  store().SetInt(SaveKeys::UnlockWorldValue(1), 999);

  std::vector<float> fills;
  while (sceneName() == "VelloadDemo" && fills.size() < 60) {
    fills.push_back(bar->loading_image->fillAmount());
    Frames(1);
  }
  EXPECT_EQ(sceneName(), "WaterScene");
  EXPECT_EQ(Config::WorldID(), 1);
  bool between = false;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    between = between || (fills[i] > 0.0f && fills[i] < 1.0f);
    if (i > 0) {
      EXPECT_GE(fills[i], fills[i - 1]) << "the bar never goes back";
    }
  }
  EXPECT_TRUE(between) << "the bar shows the load on its way";
  EXPECT_EQ(StoredInt(SaveKeys::UnlockWorldValue(1)), 999) << "the values are applied once";

  ASSERT_TRUE(UntilWorld());
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(LevelManager::instance->getRemoteIDFromLevelIndex(1), 77777)
      << "the catalogue is built from the applied text";
  EXPECT_TRUE(Logged(engine::LogType::Error, "NIMBREL dependencies"));
}

}  // namespace
