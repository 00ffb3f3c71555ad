// The black curtain around world changes: its timings, refused world IDs, and changes asked
// for while it moves.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "content/startup/SceneChangerBuilder.h"
#include "engine/core/GameObject.h"
#include "game/GameTestFixture.h"
#include "ui/SceneChanger.h"

namespace {

constexpr int kFadeFrames = 30;  // 0.5 s at 60 frames a second

// Small scenes under the world IDs but 5, whose scene is missing, and two build indexes beside
// them that are no worlds; each holds one object named after its index. The changer is made
// once, as the game does.
class SceneChangerTest : public GameTest {
 protected:
  SceneChangerTest() {
    for (int id : {1, 2, 3, 4, 6, 7, 100}) {
      engineInstance->RegisterScene(id, "Scene" + std::to_string(id), [this, id] {
        engineInstance->CreateGameObject("Marker" + std::to_string(id));
      });
    }
    engineInstance->AddSceneLoadedListener(
        [this](const engine::SceneInfo& scene) { loaded.push_back(scene.buildIndex); });
    engineInstance->LoadScene(1);
    content::BuildSceneChanger(*engineInstance);
    Frames(kFadeFrames + 2);  // the first scene, faded in
    loaded.clear();
  }

  SceneChanger& changer() { return *SceneChanger::instance; }
  engine::Image& curtain() { return *changer().background; }
  bool curtainShown() { return curtain().gameObject().activeSelf(); }
  int activeIndex() { return engineInstance->activeScene().buildIndex; }

  std::vector<int> loaded;  // build indexes in the order their loads finished
};

TEST_F(SceneChangerTest, FadesOutForHalfASecondLoadsThenFadesInAndHidesTheCurtain) {
  ASSERT_TRUE(SceneChanger::instance);
  EXPECT_FALSE(curtainShown()) << "the curtain is hidden at rest";
  EXPECT_FALSE(changer().IsBusy());

  changer().LoadScene(3);
  EXPECT_TRUE(curtainShown());
  EXPECT_FLOAT_EQ(curtain().color().w, 0.0f) << "the fade starts from a clear screen";
  EXPECT_TRUE(changer().IsBusy());

  Frames(kFadeFrames / 2);
  EXPECT_GT(curtain().color().w, 0.2f);
  EXPECT_LT(curtain().color().w, 1.0f);
  Frames(kFadeFrames / 2 - 1);
  EXPECT_EQ(activeIndex(), 1) << "the old scene stays until the screen is black";
  Frames(2);
  EXPECT_EQ(activeIndex(), 3);
  EXPECT_EQ(loaded, (std::vector<int>{3}));
  EXPECT_GT(curtain().color().w, 0.9f) << "the new scene appears out of black";
  EXPECT_TRUE(changer().IsBusy());
  EXPECT_TRUE(SceneChanger::instance) << "the changer survives the load";
  EXPECT_NE(engineInstance->Find("SceneChanger"), nullptr);

  Frames(kFadeFrames - 3);
  EXPECT_TRUE(curtainShown());
  EXPECT_TRUE(changer().IsBusy());
  Frames(3);
  EXPECT_FALSE(curtainShown()) << "the curtain goes once faded in";
  EXPECT_FALSE(changer().IsBusy());
  EXPECT_FLOAT_EQ(curtain().color().w, 0.0f);
}

TEST_F(SceneChangerTest, RefusesWhatIsNoWorldIDAndLeavesTheScreenAsItIs) {
  // 7 and 100 have scenes, but no world's: a bad world order must not open them either.
  for (int id : {0, -1, 7, 100, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(id);
    log.lines.clear();
    changer().LoadScene(id);
    EXPECT_FALSE(changer().IsBusy());
    EXPECT_FALSE(curtainShown());
    Frames(kFadeFrames * 3);
    EXPECT_EQ(activeIndex(), 1);
    EXPECT_FALSE(curtainShown()) << "the screen never goes black for it";
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::to_string(id)), std::string::npos) << errors[0];
  }
  EXPECT_TRUE(loaded.empty());
  changer().LoadScene(6);
  Frames(kFadeFrames * 3);
  EXPECT_EQ(activeIndex(), 6) << "a good ID after the bad ones still changes the world";
}

TEST_F(SceneChangerTest, AChangeAskedForWhileTheCurtainMovesWaitsAndTheLastOneAskedWins) {
  // Asked during the fade out, in the load's frame and during the fade in: each time the
  // current change finishes first, and only the newest waiting world follows it.
  struct Case {
    const char* when;
    int framesBeforeAsking;
  };
  const Case cases[] = {{"fading out", 10}, {"loading", kFadeFrames}, {"fading in", 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    loaded.clear();
    changer().LoadScene(2);
    Frames(c.framesBeforeAsking);
    EXPECT_TRUE(changer().IsBusy());
    changer().LoadScene(4);
    changer().LoadScene(6);  // replaces 4 while it waits
    EXPECT_TRUE(changer().IsBusy());
    int framesBusy = c.framesBeforeAsking;
    while (changer().IsBusy() && framesBusy < 10 * kFadeFrames) {
      Frames(1);
      ++framesBusy;
    }
    EXPECT_EQ(loaded, (std::vector<int>{2, 6})) << "never 4, never 6 under 2's change";
    EXPECT_EQ(activeIndex(), 6);
    EXPECT_FALSE(curtainShown());
    EXPECT_GE(framesBusy, 4 * kFadeFrames) << "two whole changes, each out and in";
    Frames(kFadeFrames * 3);
    EXPECT_EQ(loaded, (std::vector<int>{2, 6})) << "nothing more follows";
  }
}

TEST_F(SceneChangerTest, AWorldWhoseSceneIsMissingLiftsTheCurtainOnTheSceneThatWas) {
  changer().LoadScene(5);
  Frames(kFadeFrames + 1);
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_TRUE(curtainShown());
  Frames(kFadeFrames + 1);
  EXPECT_FALSE(curtainShown()) << "never black for good";
  EXPECT_FALSE(changer().IsBusy());
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_FALSE(log.Texts(engine::LogType::Error).empty());
  changer().LoadScene(3);
  Frames(3 * kFadeFrames);
  EXPECT_EQ(activeIndex(), 3) << "and the next change goes on";
}

TEST_F(SceneChangerTest, ALoadItDidNotStartStillFadesInFromBlack) {
  // The first world opens from the loading bar's own load: it appears through the curtain too.
  engineInstance->LoadScene(2);
  Frames(1);
  EXPECT_TRUE(curtainShown());
  EXPECT_TRUE(changer().IsBusy());
  EXPECT_GT(curtain().color().w, 0.9f);
  Frames(kFadeFrames + 1);
  EXPECT_FALSE(curtainShown());
  EXPECT_FALSE(changer().IsBusy());
}

TEST_F(SceneChangerTest, ASecondChangerDestroysItselfAndTheFirstKeepsWorking) {
  EXPECT_TRUE(content::BuildSceneChanger(*engineInstance).isMarkedForDestroy());
  Frames(1);
  int changers = 0;
  for (engine::GameObject* root : engineInstance->roots()) {
    if (root->name == "SceneChanger") ++changers;
  }
  EXPECT_EQ(changers, 1);
  changer().LoadScene(2);
  Frames(3 * kFadeFrames);
  EXPECT_EQ(activeIndex(), 2);
  EXPECT_FALSE(curtainShown());
}

}  // namespace
