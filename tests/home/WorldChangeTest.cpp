// The world arrows through the real taps: the order is cyclic both ways (the test world's next
// is the first), each change is reported, and a press while the curtain still moves waits for
// it, so a world's scene never opens under another world's order index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/startup/SceneChangerBuilder.h"
#include "home/HomeScene.h"
#include "services/Config.h"
#include "ui/HomePanel.h"
#include "ui/SceneChanger.h"

namespace {

using hometest::HomeScene;

class WorldChange : public HomeScene {
 protected:
  // A tap on an arrow, then the scene that opens for it.
  void Press(const std::string& arrow) {
    ASSERT_TRUE(Tap(arrow)) << arrow;
    Frames(2);  // the scene swaps at the start of the next frame
    ASSERT_TRUE(HomePanel::instance);
  }
};

TEST_F(WorldChange, TheArrowsGoRoundTheOrderBothWays) {
  struct Case {
    int from;
    const std::string* arrow;
    int to;
  };
  // Five worlds in the order; index 5 is the test world beyond them.
  const Case cases[] = {{0, &hometest::kNext, 1},     {3, &hometest::kNext, 4},
                        {4, &hometest::kNext, 0},     {0, &hometest::kPrevious, 4},
                        {1, &hometest::kPrevious, 0}, {5, &hometest::kNext, 0},
                        {5, &hometest::kPrevious, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("from order index " + std::to_string(c.from) + " by " + *c.arrow);
    OpenWorld(c.from);
    analytics->events.clear();
    Press(*c.arrow);
    EXPECT_EQ(Config::WorldOrderIndex(), c.to);
    EXPECT_EQ(world().activeScene().buildIndex, Config::WorldID());
    EXPECT_EQ(analytics->events, std::vector<std::string>{"worldChanged"});
  }
}

TEST_F(WorldChange, APressWhileTheCurtainMovesWaitsForIt) {
  content::BuildSceneChanger(world());
  Frames(1);
  ASSERT_TRUE(SceneChanger::instance);
  OpenWorld(0);
  Seconds(1.2f);  // the curtain of the first load has lifted
  ASSERT_FALSE(SceneChanger::instance->IsBusy());

  // Next, and again a little later while the screen fades to black: a finger's tap goes to
  // the curtain, and a change asked for by the game (the world-completed message's "Go to New
  // World" does so) waits for it.
  ASSERT_TRUE(Tap(hometest::kNext));
  ASSERT_TRUE(SceneChanger::instance->IsBusy());
  EXPECT_EQ(Config::WorldOrderIndex(), 1);
  Seconds(0.1f);
  ASSERT_TRUE(Tap(hometest::kNext));
  HomePanel::instance->LoadNextScene();
  EXPECT_EQ(Config::WorldOrderIndex(), 1) << "the order index waits with the press";

  // The world asked for first opens under its own index; the later presses went with the
  // old scene's panel.
  engine::Ref<HomePanel> panel = HomePanel::instance;
  bool sawSecondWorld = false;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    Frames(1);
    if (!HomePanel::instance || HomePanel::instance.get() == panel.get()) continue;
    panel = HomePanel::instance;  // a scene opened
    EXPECT_EQ(world().activeScene().buildIndex, Config::WorldID())
        << "opened under order index " << Config::WorldOrderIndex();
    if (world().activeScene().buildIndex == Config::worldsOrder[1]) sawSecondWorld = true;
  }
  EXPECT_TRUE(sawSecondWorld);
  EXPECT_EQ(Config::WorldOrderIndex(), 1);
  EXPECT_FALSE(SceneChanger::instance->IsBusy());
  EXPECT_EQ(analytics->events, std::vector<std::string>{"worldChanged"});
}

}  // namespace
