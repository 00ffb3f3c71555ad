// Level packs: the built-in records stay first in their worlds, byte for byte and in order,
// new records follow; a pack that the game would refuse or that holds an unsolvable record,
// a piece not needed or a remote id twice is refused; and the shipped pack is such a text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/LevelCheck.h"
#include "levels/RemoteLevelCollection.h"
#include "services/Config.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelPack.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the caller has to check for that.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The smallest kind of bridge: a board one cell wide, start at (0, 0), end at (0, 2), and a single
// block at (0, 1) closing the gap. It is compared as text further down, so its spacing, key order
// and null pieces count.
const char* const kOneLevel =
    R"({"i":500001,"w":1,"h":3,"s":"0x0","e":"0x2","o":"","n":"","b0":"1","b1":null,"b2":null,"b3":null,"b4":null,"path":"0x1"})";

TEST(LevelPack, TheBuiltInRecordsStayFirstAndByteIdentical) {
  LevelPack::RecordTexts base, additions, packed;
  std::string fault;
  ASSERT_TRUE(LevelPack::Split(Config::BuiltInLevelText(), base, fault)) << fault;
  // Nothing added: the very text the game ships.
  EXPECT_EQ(LevelPack::Join(base, additions), Config::BuiltInLevelText());

  LevelGenerator::Options o;
  o.world = 1, o.count = 3, o.seed = 9, o.minSize = {4, 4}, o.maxSize = {6, 6};
  o.maxPieces = 3, o.maxNecessary = 2, o.jobs = 1;
  const std::string w1 = LevelGenerator::Text(1, LevelGenerator::Generate(o, fault));
  o.world = 2;
  const std::string w2 = LevelGenerator::Text(2, LevelGenerator::Generate(o, fault));
  // RecordsFor fills a vector it is handed by reference, so each slot needs one before it is
  // dereferenced. Slots count from 0: 5 is the key w6, which has no built-in records.
  additions[0].emplace();
  additions[1].emplace();
  additions[5].emplace();
  ASSERT_TRUE(LevelPack::RecordsFor(w1, 0, *additions[0], fault)) << fault;
  ASSERT_TRUE(LevelPack::RecordsFor(w2, 1, *additions[1], fault)) << fault;
  // A file of another world's key still gives its records to the world it is added to.
  ASSERT_TRUE(LevelPack::RecordsFor(w2, 5, *additions[5], fault)) << fault;
  const std::string text = LevelPack::Join(base, additions);
  EXPECT_EQ(LevelPack::Check(text), "");
  ASSERT_TRUE(LevelPack::Split(text, packed, fault)) << fault;
  for (std::size_t w = 0; w < 6; ++w) {
    SCOPED_TRACE("world key w" + std::to_string(w + 1));
    const std::size_t kept = base[w] ? base[w]->size() : 0;
    const std::size_t added = additions[w] ? additions[w]->size() : 0;
    // A key appears only for a world with at least one record. World 1 should hold 38 + 3, world 2
    // 1 + 3 and world 6 just its 3 new ones; the other keys stay out. This comes before the size
    // check, which dereferences the slot.
    ASSERT_EQ(packed[w].has_value(), kept + added > 0);
    if (!packed[w]) continue;
    ASSERT_EQ(packed[w]->size(), kept + added);
    for (std::size_t p = 0; p < kept; ++p) EXPECT_EQ((*packed[w])[p], (*base[w])[p]);
    for (std::size_t p = 0; p < added; ++p) EXPECT_EQ((*packed[w])[kept + p], (*additions[w])[p]);
  }
  // Comparing record by record says nothing about the text around the records, so the opening of
  // the pack, key and brackets included, is compared as well.
  EXPECT_EQ(text.substr(0, 300), Config::BuiltInLevelText().substr(0, 300));
}

TEST(LevelPack, APackTheGameWouldNotPlayIsRefused) {
  const std::string one = kOneLevel;
  struct Case {
    const char* what;
    std::string text;
    const char* fault;  // part of the fault named
  };
  // In the unsolved record the block at (0, 1) leaves (0, 2) open before the end at (0, 3). In the
  // last one the block at (0, 1) already joins start and end, so the block at (1, 1) can be left
  // out.
  const Case cases[] = {
      {"not JSON", "{\"w1\":[", "not valid JSON"},
      {"a bad cell", R"({"w1":[{"i":1,"w":1,"h":3,"s":"0-0","e":"0x2","b0":"1","path":"0x1"}]})", "w1"},
      {"a remote id twice", "{\"w2\":[" + one + "," + one + "]}", "remote id is taken"},
      {"not solved at its anchors", "{\"w1\":[" + std::string(
           R"({"i":7,"w":1,"h":4,"s":"0x0","e":"0x3","o":"","n":"","b0":"1","path":"0x1"})") + "]}",
       "not solved"},
      {"a piece not needed", "{\"w1\":[" + std::string(
           R"({"i":7,"w":2,"h":3,"s":"0x0","e":"0x2","o":"","n":"","b0":"1","b1":"1","path":"0x1,1x1"})") + "]}",
       "not needed"},
  };
  for (const Case& c : cases) {
    const std::string fault = LevelPack::Check(c.text);
    // Check returns an empty string for a pack it accepts, and no fault text is found in that, so
    // a wrongly accepted pack fails here too.
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
  }
  EXPECT_EQ(LevelPack::Check("{\"w1\":[" + one + "],\"w2\":[" + one + "]}"), "")
      << "one id in two worlds: each world looks its ids up on its own";
}

// The key matching the order index wins. Without it, a file with one world gives that world's
// records, while a file with several is refused because nothing says which is meant: w3 and w4
// asked for index 0 give nothing, asked for index 3 they give w4.
TEST(LevelPack, AFileGivesItsRecordsOnlyWhenItsWorldIsClear) {
  const std::string one = kOneLevel;
  struct Case {
    std::string text;
    int orderIndex;
    bool taken;
  };
  const Case cases[] = {
      {"{\"w3\":[" + one + "]}", 2, true},
      {"{\"w3\":[" + one + "]}", 0, true},  // its only world
      {"{\"w3\":[" + one + "],\"w4\":[" + one + "]}", 0, false},
      {"{\"w3\":[" + one + "],\"w4\":[" + one + "]}", 3, true},
      {"{}", 0, false},
      {"[1]", 0, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> records;
    std::string fault;
    EXPECT_EQ(LevelPack::RecordsFor(c.text, c.orderIndex, records, fault), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(records, std::vector<std::string>{one});
    }
  }
}

TEST(LevelPack, TheShippedPackHoldsAHundredAndSixtyPlayableLevels) {
  const std::string text = ReadFile(std::string(TRAILMAZE_SOURCE_DIR) + "/data/packs/trailmaze-pack.json");
  // A missing file reads as empty text, so this stops the test before the pack is judged.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(LevelPack::Check(text), "");
  LevelPack::RecordTexts pack, base;
  std::string fault;
  ASSERT_TRUE(LevelPack::Split(text, pack, fault)) << fault;
  ASSERT_TRUE(LevelPack::Split(Config::BuiltInLevelText(), base, fault)) << fault;
  // Both slots are dereferenced below, so a pack lacking either world has to end the test here.
  ASSERT_TRUE(pack[0] && pack[1]);
  EXPECT_EQ(pack[0]->size(), 100u);
  EXPECT_EQ(pack[1]->size(), 60u);
  // The pack must open each world with the built-in records, byte for byte. With 38 and 1 of
  // those, 62 of the 100 levels in world 1 and 59 of the 60 in world 2 are new.
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t p = 0; p < base[w]->size(); ++p) EXPECT_EQ((*pack[w])[p], (*base[w])[p]);
  }
}

}  // namespace
