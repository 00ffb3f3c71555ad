// `trailmaze --pref KEY=VALUE` seeds the saved state of the run: into the store file the run
// uses, an integer as an integer, anything else (or s:TEXT) as a text, before the game starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/storage/SqliteStore.h"
#include "storage/StoreTestSupport.h"

namespace {

using engine::SqliteStore;
using storetest::ScratchDir;

TEST(SeededPrefs, EachPrefIsInTheRunsStoreWithItsType) {
  ScratchDir dir;
  const auto file = dir / "trailmaze/prefs.sqlite";
  {
    // What the player had: a text where the run puts a number, a value the run keeps.
    SqliteStore before(file);
    before.SetString("CurrentLevel0", "seven");
    before.SetInt("GoldCount", 40);
  }
  const std::string command =
      "env XDG_DATA_HOME=" + dir.path().string() + " TRAILMAZE_AUDIO=silent timeout 120 " +
      TRAILMAZE_BINARY_DIR + "/trailmaze --headless --frames 1" +
      " --pref CurrentLevel0=12 --pref Game.userID=u-17 --pref Code=s:42 --pref Delta=-3" +
      " --pref Note=a=b --pref Empty= > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

  SqliteStore after(file);
  ASSERT_TRUE(after.IsPersistent());
  EXPECT_EQ(after.GetInt("CurrentLevel0"), 12);
  EXPECT_EQ(after.GetString("CurrentLevel0"), std::nullopt) << "the number replaces the text";
  EXPECT_EQ(after.GetString("Game.userID"), "u-17");
  EXPECT_EQ(after.GetString("Code"), "42");
  EXPECT_EQ(after.GetInt("Code"), std::nullopt);
  EXPECT_EQ(after.GetInt("Delta"), -3);
  EXPECT_EQ(after.GetString("Note"), "a=b");
  EXPECT_EQ(after.GetString("Empty"), "");
  EXPECT_EQ(after.GetInt("GoldCount"), 40);
}

}  // namespace
