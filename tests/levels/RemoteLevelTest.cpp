// Level records: cell texts, the board and piece matrices they make, and the faults that refuse one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/BoardTypes.h"
#include "levels/RemoteLevel.h"
#include "levels/RemoteLevelCollection.h"

namespace {

// Only the outcome of FromJson is checked here. Fault() is left to the caller, so a record that
// reads well but cannot be played still comes back for inspection. A failed read is reported
// through EXPECT_TRUE, which does not stop the test: the caller then goes on with whatever the
// record holds.
RemoteLevel Read(const std::string& json) {
  RemoteLevel record;
  std::string fault;
  EXPECT_TRUE(RemoteLevel::FromJson(nlohmann::json::parse(json), record, fault)) << fault;
  return record;
}

// A 4 x 3 record to vary one key at a time.
std::string Record(const std::string& extra) {
  // The extra text is spliced in straight after the "e" member, so it must be empty or begin with
  // a comma; the closing brace is added here. Start and end sit in opposite corners: with w 4 and
  // h 3, x runs from 0 to 3 and y from 0 to 2, making 3x2 the last cell.
  return R"({"i":7,"w":4,"h":3,"s":"0x0","e":"3x2")" + extra + "}";
}

}  // namespace

// Parsing a cell is separate from placing it on a board: "-1x2" parses, and the range is judged
// later by Fault(). The whole text has to match, so a blank, a fraction, a third number or a value
// too large for the cell is refused.
TEST(RemoteLevel, ParsesCellTextsAndListsInTextOrder) {
  struct Case {
    const char* text;
    bool ok;
    Cell cell;
  };
  const Case cases[] = {
      {"3x5", true, {3, 5}},     {"0x0", true, {0, 0}},   {"-1x2", true, {-1, 2}},
      {"10x7", true, {10, 7}},   {"3", false, {}},        {"3y5", false, {}},
      {"x5", false, {}},         {"3x", false, {}},       {"3x5x1", false, {}},
      {" 3x5", false, {}},       {"3x5 ", false, {}},     {"3.0x5", false, {}},
      {"99999999999x1", false, {}}, {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto cell = RemoteLevel::ParseCell(c.text);
    // An ASSERT, since the value is dereferenced below: a wrongly empty result must end the test
    // here.
    ASSERT_EQ(cell.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*cell, c.cell);
    }
  }
  RemoteLevel r = Read(Record(R"(,"o":"1x1|2x0|1x1","n":"","path":"0x1,2x2")"));
  // The list keeps text order and duplicates, so 1x1 named twice gives two entries. Obstacles are
  // separated by a bar, while the path uses commas.
  EXPECT_EQ(r.obstacles(), (std::vector<Cell>{{1, 1}, {2, 0}, {1, 1}}));
  EXPECT_TRUE(r.necessaries().empty());
  EXPECT_EQ(r.paths(), (std::vector<Cell>{{0, 1}, {2, 2}}));
  EXPECT_EQ(r.startPoint(), (Cell{0, 0}));
  EXPECT_EQ(r.endPoint(), (Cell{3, 2}));
}

TEST(RemoteLevel, AbsentAndNullKeysReadAsEmpty) {
  for (const char* extra : {"", R"(,"o":null,"n":null,"path":null,"b0":null)"}) {
    SCOPED_TRACE(extra);
    RemoteLevel r = Read(Record(extra));
    EXPECT_TRUE(r.obstacles().empty());
    EXPECT_TRUE(r.necessaries().empty());
    EXPECT_TRUE(r.paths().empty());
    EXPECT_TRUE(r.GetBlocks().empty());
    EXPECT_EQ(r.Fault(), "");
  }
}

TEST(RemoteLevel, BoardWritesStartEndObstaclesThenNecessary) {
  // (1, 1) is both obstacle and necessary; the start is also an obstacle.
  RemoteLevel r = Read(Record(R"(,"o":"1x1|0x0|2x1","n":"1x1|3x0")"));
  CellMatrix board = r.GetBoard();
  ASSERT_EQ(board.Size(), (Cell{4, 3}));
  // Later writes win. Cell (1, 1) is first written as an obstacle and then as necessary, so it
  // ends as necessary; the start at (0, 0) is overwritten by the obstacle named there.
  EXPECT_EQ(board(1, 1), BoardTypes::necessary);
  EXPECT_EQ(board(0, 0), BoardTypes::empty);  // no start cell any more
  EXPECT_EQ(board(2, 1), BoardTypes::empty);
  EXPECT_EQ(board(3, 0), BoardTypes::necessary);
  EXPECT_EQ(board(3, 2), BoardTypes::end);
  EXPECT_EQ(board(0, 2), BoardTypes::standart);
}

TEST(RemoteLevel, PiecesAreWrittenColumnByColumnAndStopAtTheFirstMissing) {
  struct Case {
    const char* pieces;
    std::vector<CellMatrix> expected;
  };
  // Builds an expected piece from values listed column by column, w * h of them. With h 4, cell
  // (1, 0) takes index 1 * 4 + 0 = 4, the first value of the second column.
  auto matrix = [](int w, int h, std::vector<int> values) {
    CellMatrix m(w, h);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) m(x, y) = values[static_cast<std::size_t>(x * h + y)];
    return m;
  };
  // Bars separate columns and each digit is one cell downwards. The first column sets the height
  // and shorter ones are filled with 0: "111|1|01" becomes 1,1,1 then 1,0,0 then 0,1,0. A null or
  // empty "b1" ends the list, so the "b2" after it is not read. Digits are kept as values, so "2"
  // stays 2.
  const Case cases[] = {
      {R"("b0":"1111")", {matrix(1, 4, {1, 1, 1, 1})}},
      {R"("b0":"0001|1111")", {matrix(2, 4, {0, 0, 0, 1, 1, 1, 1, 1})}},
      {R"("b0":"01|11","b1":null,"b2":"1")", {matrix(2, 2, {0, 1, 1, 1})}},
      {R"("b0":"01|11","b1":"","b2":"1")", {matrix(2, 2, {0, 1, 1, 1})}},
      {R"("b0":"111|1|01")", {matrix(3, 3, {1, 1, 1, 1, 0, 0, 0, 1, 0})}},
      {R"("b0":"1","b1":"11","b2":"1|1","b3":"0|1","b4":"2")",
       {matrix(1, 1, {1}), matrix(1, 2, {1, 1}), matrix(2, 1, {1, 1}), matrix(2, 1, {0, 1}),
        matrix(1, 1, {2})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    RemoteLevel r = Read(Record(std::string(",") + c.pieces));
    EXPECT_EQ(r.Fault(), "");
    EXPECT_EQ(r.GetBlocks(), c.expected);
    Level level = r.ConvertLevel();
    // Sizes must agree before the loop, which looks up each piece by its position counted from 0.
    ASSERT_EQ(level.blockGroups.size(), c.expected.size());
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_EQ(level.blockGroups.at(static_cast<std::int32_t>(k)), c.expected[k]);
    }
  }
}

TEST(RemoteLevel, ConvertLevelCarriesIdBoardAndAnchors) {
  RemoteLevel r = Read(Record(R"(,"b0":"11","path":"1x0")"));
  Level level = r.ConvertLevel();
  EXPECT_EQ(level.remoteID, 7);
  EXPECT_EQ(level.levelID, 0);  // the catalogue numbers it
  EXPECT_EQ(level.boardTypes, r.GetBoard());
  EXPECT_EQ(level.paths, (std::vector<Cell>{{1, 0}}));
}

TEST(RemoteLevel, UnplayableRecordsNameTheirFault) {
  struct Case {
    const char* json;
    const char* fault;  // a part of the reason
  };
  // Every record here passes FromJson; only Fault() refuses it. A trailing bar, as in "1x1|",
  // leaves an empty cell text and is a fault, though a wholly empty "n" just means no cells. 101 x
  // 100 is 10100 cells, just over the limit. 65536 x 65536 is 2^32, which would wrap to 0 in 32
  // bits, so the product needs a wider type to be caught.
  const Case cases[] = {
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","o":"1x1|2y2"})", "\"2y2\" of \"o\" is not a cell"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","n":"1x1|"})", "of \"n\" is not a cell"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","path":"1,1"})", "of \"path\" is not a cell"},
      {R"({"i":1,"w":4,"h":3,"s":"0x","e":"3x2"})", "\"s\" \"0x\" is not a cell"},
      {R"({"i":1,"w":4,"h":3,"e":"3x2"})", "\"s\" \"\" is not a cell"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"4x2"})", "\"4x2\" of \"e\" lies outside the 4 x 3 board"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","o":"1x-1"})", "lies outside"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","n":"0x3"})", "lies outside"},
      {R"({"i":1,"w":0,"h":3,"s":"0x0","e":"0x0"})", "is not positive"},
      {R"({"i":1,"w":4,"h":-2,"s":"0x0","e":"0x0"})", "is not positive"},
      {R"({"i":1,"w":101,"h":100,"s":"0x0","e":"0x1"})", "exceeds 10000 cells"},
      {R"({"i":1,"w":65536,"h":65536,"s":"0x0","e":"0x1"})", "exceeds 10000 cells"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1a|11"})", "\"b0\" holds \"a\", not a digit"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1","b1":"1|111"})",
       "\"b1\" has a column longer than its first"},
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"|1"})", "empty first column"},
      // Every order of them is tried on each drop: nine would stall the game.
      {R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","n":"0x1|0x2|1x0|1x1|1x2|2x0|2x1|2x2|3x0"})",
       "names 9 cells, more than 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RemoteLevel r = Read(c.json);
    EXPECT_NE(r.Fault().find(c.fault), std::string::npos) << r.Fault();
  }
  // Repeats count once: eight cells named eleven times are fine.
  EXPECT_EQ(Read(R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","n":"0x1|0x2|1x0|1x1|1x2|2x0|2x1|2x2|0x1|0x1|2x2"})")
                .Fault(),
            "");
  // The board and pieces of a refused record still never write off their matrices.
  RemoteLevel r = Read(R"({"i":1,"w":2,"h":2,"s":"5x5","e":"-1x0","o":"9x9","n":"2x0","b0":"1|111"})");
  // All four named cells lie outside the 2 x 2 board, so each write is skipped and every cell
  // keeps its initial value.
  EXPECT_EQ(r.GetBoard(), CellMatrix(2, 2, BoardTypes::standart));
  // The first column "1" fixes the height at 1, so the two surplus digits of "111" are dropped.
  EXPECT_EQ(r.GetBlocks().front().Size(), (Cell{2, 1}));
  EXPECT_TRUE(Read(R"({"i":1,"w":0,"h":3,"s":"0x0","e":"0x0"})").GetBoard().Empty());
}

// The raw strings pass \n and \r on to the JSON parser, which turns them into real control
// characters. Quoted unchanged, they would break the reason over several lines.
TEST(RemoteLevel, FaultsStayOneLineWhateverTheRecordHolds) {
  // Record text is quoted in the reason; control characters in it show escaped.
  const char* cases[] = {
      R"({"i":1,"w":4,"h":3,"s":"0x0\n","e":"3x2"})",
      R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","o":"1x1|2\rx2"})",
      R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","n":"9x9\n"})",
      R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1\n1"})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    const std::string fault = Read(json).Fault();
    EXPECT_FALSE(fault.empty());
    EXPECT_EQ(fault.find_first_of("\n\r"), std::string::npos) << fault;
  }
  // The expected text is the four characters backslash, x, 0, a: the newline's code written out in
  // the reason.
  EXPECT_NE(Read(R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1\n1"})").Fault().find("\\x0a"),
            std::string::npos);
}

// A wrong type fails in FromJson itself, before Fault() can be asked, so these cases call it
// directly instead of through the helper, which expects success. A missing "w" or a null "h" is
// refused too. The id 4294967296 is 2^32 and must not be cut down to 0.
TEST(RemoteLevel, WrongKeyTypesAreRefusedOnReading) {
  const char* cases[] = {
      R"({"i":"1","w":4,"h":3,"s":"0x0","e":"3x2"})",
      R"({"i":1,"w":4.5,"h":3,"s":"0x0","e":"3x2"})",
      R"({"i":1,"h":3,"s":"0x0","e":"3x2"})",
      R"({"i":1,"w":4,"h":null,"s":"0x0","e":"3x2"})",
      R"({"i":1,"w":4,"h":3,"s":0,"e":"3x2"})",
      R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","o":5})",
      R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x2","b2":["1"]})",
      R"({"i":4294967296,"w":4,"h":3,"s":"0x0","e":"3x2"})",
      R"({"i":1.5,"w":4,"h":3,"s":"0x0","e":"3x2"})",
      R"([1, 2])",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    RemoteLevel record;
    std::string fault;
    EXPECT_FALSE(RemoteLevel::FromJson(nlohmann::json::parse(json), record, fault));
    EXPECT_FALSE(fault.empty());
  }
}

TEST(RemoteLevel, AMissingIdAndKeysPastTheFifthPieceAreReadLeniently) {
  // A record without its id, or with more than the format holds, is still a level to play:
  // the id reads as 0, pieces past "b4" and unknown keys are not read.
  struct Case {
    const char* json;
    std::int32_t id;
    std::size_t pieces;
  };
  // In the third case "b6" holds an array and "b12" a number, types that would be refused in a key
  // that is read. In the last, the missing "b1" ends the pieces after one, and "b5" does not add a
  // second.
  const Case cases[] = {
      {R"({"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1"})", 0, 1},
      {R"({"i":null,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1"})", 0, 1},
      {R"({"i":9,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1","b1":"1","b2":"1","b3":"1","b4":"1",
           "b5":"1","b6":["x"],"b12":7,"speed":"fast"})",
       9, 5},
      {R"({"i":9,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1","b5":"1"})", 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RemoteLevel record;
    std::string fault;
    ASSERT_TRUE(RemoteLevel::FromJson(nlohmann::json::parse(c.json), record, fault)) << fault;
    EXPECT_EQ(record.Fault(), "");
    EXPECT_EQ(record.remoteID(), c.id);
    EXPECT_EQ(record.GetBlocks().size(), c.pieces);
    // The whole text with it is read, not refused.
    RemoteLevelCollection collection;
    EXPECT_TRUE(RemoteLevelCollection::Read(std::string(R"({"w1":[)") + c.json + "]}",
                                            collection, fault))
        << fault;
  }
}
