// World colours: each world reads its own entry, Swamp and the test world share the first, and
// the tables hold the art direction's colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTestFixture.h"
#include "scene/ThemeManager.h"
#include "services/Config.h"

namespace {

using Getter = glm::vec4 (*)();
// Checks the colour lookups of ThemeManager in two ways. Rows that pair each accessor with its
// table let one loop confirm which entry a world reads, and a second list compares chosen colours
// with values written out here. The world is always selected through Config, by setting the order
// of worlds and then an index into it, and these settings are shared static state that each case
// must set for itself.
struct Accessor {
  const char* name;
  Getter get;
  const ThemeManager::Table* table;
};
// Tables are held by address, so building this list reads no colour; the entries are looked up
// when a case runs.
const Accessor kAccessors[] = {
    {"InnerBaseColor", ThemeManager::GetInnerBaseColor, &ThemeManager::InnerBaseColor},
    {"InnerConnectColor", ThemeManager::GetInnerConnectColor, &ThemeManager::InnerConnectColor},
    {"InnerGlowColor", ThemeManager::GetInnerGlowColor, &ThemeManager::InnerGlowColor},
    {"BottomBlockColor", ThemeManager::GetBottomBlockColor, &ThemeManager::BottomBlockColor},
    {"TopBlockColor", ThemeManager::GetTopBlockColor, &ThemeManager::TopBlockColor},
    {"EnvironmentColor", ThemeManager::GetEnvironmentColor, &ThemeManager::EnvironmentColor},
    {"ProgressBarColor", ThemeManager::GetProgressBarColor, &ThemeManager::ProgressBarColor},
    {"IconBackground", ThemeManager::GetIconBackgroundColor, &ThemeManager::IconBackground},
    {"UnableBlockColor", ThemeManager::GetUnableBlockColor, &ThemeManager::UnableBlockColor},
};

// Turns channels of 0 to 255 into the 0 to 1 range the accessors return, alpha included: 138
// becomes about 0.541, and an alpha of 80 about 0.314.
glm::vec4 Bytes(float r, float g, float b, float a) { return glm::vec4(r, g, b, a) / 255.0f; }

// The tolerance only absorbs float rounding. One step of a byte channel is about 0.0039, so a
// colour off by a single step still fails.
void ExpectColor(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << what << " channel " << i;
}

using ThemeManagerTest = GameTest;

TEST_F(ThemeManagerTest, EachWorldReadsItsEntryAndSwampAndTheTestWorldShareTheFirst) {
  struct Case {
    const char* world;
    std::vector<int> order;
    int orderIndex;
    int entry;
  };
  const std::vector<int> plain = {1, 2, 3, 4, 5};
  // orderIndex counts from 0 while world IDs start at 1. IDs 1 to 4 read the entry of the same
  // number and 5 reads entry 0. In the last row index 1 of {2, 5, 1, 4, 3} gives world 5, so entry
  // 0.
  const Case cases[] = {
      {"Water", plain, 0, 1},
      {"Forest", plain, 1, 2},
      {"Lava", plain, 2, 3},
      {"Underworld", plain, 3, 4},
      {"Swamp", plain, 4, 0},
      {"Test world", plain, Config::testWorldOrderIndex, 0},
      // The world decides, not its place in the order: Forest first still reads entry 2.
      {"Forest placed first", {2, 1, 5, 4, 3}, 0, 2},
      {"Swamp placed second", {2, 5, 1, 4, 3}, 1, 0},
  };
  for (const Case& c : cases) {
    Config::worldsOrder = c.order;
    Config::WorldOrderIndex(c.orderIndex);
    for (const Accessor& a : kAccessors) {
      // The expected colour comes from the table itself, so this proves which entry is read but
      // not that the entry holds the right colour; the next case covers that.
      ExpectColor(a.get(), (*a.table)[static_cast<std::size_t>(c.entry)],
                  std::string(c.world) + " " + a.name);
    }
  }
  // Valid worlds, the test world among them, must be looked up without logging anything.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ThemeManagerTest, TablesHoldTheArtDirectionsColours) {
  // One telling colour of each table, read through its accessor in the world that shows it.
  struct Case {
    const char* what;
    Getter get;
    int worldID;
    glm::vec4 want;
  };
  // The wanted values are written out as numbers, so an edit to a table shows up here even when
  // the lookup still works.
  const Case cases[] = {
      {"cell base, Lava", ThemeManager::GetInnerBaseColor, 3, Bytes(138, 138, 138, 255)},
      {"connection, Forest", ThemeManager::GetInnerConnectColor, 2, glm::vec4(1.0f)},
      {"glow, Water", ThemeManager::GetInnerGlowColor, 1, Bytes(120, 245, 255, 255)},
      {"block sides, Underworld", ThemeManager::GetBottomBlockColor, 4, Bytes(35, 53, 147, 255)},
      {"block sides, Swamp", ThemeManager::GetBottomBlockColor, 5, Bytes(99, 66, 50, 255)},
      {"block top, Water", ThemeManager::GetTopBlockColor, 1, Bytes(171, 171, 171, 255)},
      {"scenery tint, Water", ThemeManager::GetEnvironmentColor, 1, Bytes(240, 189, 253, 255)},
      {"scenery tint, Underworld", ThemeManager::GetEnvironmentColor, 4,
       glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f)},
      {"progress bar, Water", ThemeManager::GetProgressBarColor, 1, Bytes(0, 49, 63, 255)},
      {"progress bar, Forest", ThemeManager::GetProgressBarColor, 2, Bytes(88, 118, 52, 255)},
      {"hint icon, Water", ThemeManager::GetIconBackgroundColor, 1, Bytes(0, 0, 0, 80)},
      {"hint icon, Lava", ThemeManager::GetIconBackgroundColor, 3, Bytes(65, 45, 12, 130)},
      {"impassable piece, Forest", ThemeManager::GetUnableBlockColor, 2,
       Bytes(231, 129, 129, 255)},
      {"impassable piece, test world", ThemeManager::GetUnableBlockColor, 6,
       Bytes(136, 106, 138, 255)},
  };
  for (const Case& c : cases) {
    // The test world is reached through its own order index, not by a place in the list. The order
    // left by the row before stays set and must not matter.
    if (c.worldID == Config::testWorldID) {
      Config::WorldOrderIndex(Config::testWorldOrderIndex);
    } else {
      // A list of one world makes index 0 select exactly that ID: for Lava the order is {3} and
      // the lookup reads entry 3.
      Config::worldsOrder = {c.worldID};
      Config::WorldOrderIndex(0);
    }
    ExpectColor(c.get(), c.want, c.what);
  }
}

TEST_F(ThemeManagerTest, AWorldIDBelowZeroFromABrokenOrderGetsTheFirstEntry) {
  // A world ID of -3 used directly as an index would read outside the table, so every accessor has
  // to fall back to entry 0.
  Config::worldsOrder = {-3};
  Config::WorldOrderIndex(0);
  for (const Accessor& a : kAccessors) ExpectColor(a.get(), (*a.table)[0], a.name);
  // All the accessors have just met the same bad ID, yet one warning at most may result; none at
  // all passes too.
  EXPECT_LE(log.Texts(engine::LogType::Warning).size(), 1u) << "said once, not per colour";
}

}  // namespace
