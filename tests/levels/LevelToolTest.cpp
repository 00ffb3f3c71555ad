// The trailmaze-levels tool and the level designer run as a designer runs them: check, route and
// solve, designing a record, and their exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct ToolRun {
  int code = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs one of the built executables with arguments and standard input; collects both output
// streams. A run that has not ended after a minute is stopped (it then counts as no exit).
ToolRun Program(const std::string& program, const std::string& args, const std::string& input) {
  // CTest runs the cases side by side: each process keeps its own files.
  const std::string dir = testing::TempDir() + "/tool_" + std::to_string(getpid());
  const std::string in = dir + "_in.txt", out = dir + "_out.txt", err = dir + "_err.txt";
  std::ofstream(in) << input;
  const std::string command = "timeout 60 " + std::string(TRAILMAZE_BINARY_DIR) + "/" + program +
                              " " + args + " < " + in + " > " + out + " 2> " + err;
  ToolRun run;
  const int status = std::system(command.c_str());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  // timeout's own code for a run it had to stop
  if (run.code == 124) run.code = -1;
  return run;
}

ToolRun Tool(const std::string& args, const std::string& input = "") {
  return Program("trailmaze-levels", args, input);
}

std::string WriteText(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
  std::ofstream(path) << text;
  return path;
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A run that refused what it was given: exit `code`, one line on standard error, nothing out.
void ExpectRefused(const ToolRun& run, int code = 2) {
  EXPECT_EQ(run.code, code);
  EXPECT_EQ(Lines(run.err), 1) << run.err.substr(0, 300);
  EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 300);
}

TEST(LevelTool, GeneratePackAndRenderMakeWhatTheGameAndCheckRead) {
  const std::string w1 = WriteText("gen_w1.json", ""), pack = WriteText("gen_pack.json", "");
  const std::string png = WriteText("gen.png", ""), sheet = WriteText("gen_sheet.png", "");
  const std::string generate =
      "generate --world 1 --count 4 --seed 3 --size 4x4..6x6 --pieces 2..3 --necessary 0..2";
  ToolRun made = Tool(generate + " --jobs 2 --out " + w1);
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(Lines(made.out), 4) << "a report line per record";
  EXPECT_NE(made.out.find("w1 level 39: id 100039"), std::string::npos) << made.out;
  const std::string text = Slurp(w1);
  ToolRun again = Tool(generate + " --jobs 1");  // the text on standard output
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.out, text) << "same seed, same bytes";
  EXPECT_EQ(Tool("check " + w1).code, 0);

  ToolRun packed = Tool("pack --out " + pack + " --w1 " + w1);
  ASSERT_EQ(packed.code, 0) << packed.err;
  EXPECT_NE(packed.out.find("w1: 42 levels (38 from the base, 4 new)"), std::string::npos);
  ToolRun checked = Tool("check " + pack);
  EXPECT_EQ(checked.code, 0);
  EXPECT_EQ(Lines(checked.out), 43);

  EXPECT_EQ(Tool("render " + pack + " --world 1 --level 42 --solution --out " + png).code, 0);
  EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
  ToolRun sheetRun = Tool("render " + pack + " --world 1 --sheet --out " + sheet);
  EXPECT_EQ(sheetRun.code, 0);
  EXPECT_EQ(Lines(sheetRun.out), 42) << "each level's difficulty";
  EXPECT_EQ(Slurp(sheet).substr(1, 3), "PNG");

  struct Refusal {
    std::string args;
    int code;
  };
  const Refusal refusals[] = {
      {"generate --world 1 --count 2", 2},
      {"generate --world 9 --count 2 --seed 1", 2},
      {"generate --world 1 --count 2 --seed 1 --size 3x3..11x11", 2},
      {"generate --world 1 --count 2 --seed 1 --pieces 4..2", 2},
      {"generate --world 1 --count 2 --seed 1 --necessary 0..7", 2},
      {"generate --world 1 --count 2 --seed x", 2},
      {"pack --w1 " + w1, 2},
      {"pack --out " + pack + " --w1 " + w1 + " --w1 " + w1, 2},
      {"pack --out " + pack + " --w1 " + pack + " --w2 " + w1, 1},  // ids taken twice in w1
      {"render " + pack + " --world 1 --out " + png, 2},
      {"render " + pack + " --world 1 --level 43 --out " + png, 2},
      {"render " + pack + " --world 1 --sheet --solution --out " + png, 2},
  };
  for (const Refusal& r : refusals) {
    ToolRun run = Tool(r.args);
    EXPECT_EQ(run.code, r.code) << r.args << "\n" << run.err;
    EXPECT_EQ(Lines(run.err), 1) << r.args << "\n" << run.err;
  }
}

}  // namespace

TEST(LevelTool, CheckPassesEveryBuiltInRecord) {
  for (const std::string& file : {std::string(""), std::string(TRAILMAZE_SOURCE_DIR) +
                                                      "/data/level_manager_levels.json"}) {
    SCOPED_TRACE(file);
    ToolRun run = Tool("check " + file);
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(Lines(run.out), 39);
    EXPECT_EQ(run.out.find("solved no"), std::string::npos);
    EXPECT_EQ(run.out.find("needed no"), std::string::npos);
    EXPECT_NE(run.out.find("w1 level 5: id 71, 3 x 7, pieces 2, necessary 1, solved yes, "
                           "every piece needed yes\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("w2 level 1: id 5, 7 x 7"), std::string::npos);
  }
}

TEST(LevelTool, CheckFailsOnMalformedOrUnsolvedRecords) {
  const std::string file = WriteText("bad_levels.json", R"({"w1":[
      {"i":1,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1","path":"1x0"},
      {"i":2,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1","path":"2x0"},
      {"i":3,"w":3,"h":1,"s":"0x0","e":"5x0","b0":"1","path":"1x0"}]})");
  ToolRun run = Tool("check " + file + " --count");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("w1 level 1: id 1, 3 x 1, pieces 1, necessary 0, solved yes, every "
                         "piece needed yes, ways 1"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("w1 level 2: id 2, 3 x 1, pieces 1, necessary 0, solved no"),
            std::string::npos);
  EXPECT_NE(run.out.find("w1 level 3: malformed: cell \"5x0\" of \"e\" lies outside"),
            std::string::npos);
  // A text that is not JSON is input the tool cannot use, not a record that fails.
  EXPECT_EQ(Tool("check " + WriteText("not_json.json", "{")).code, 2);
  EXPECT_EQ(Tool("check /no/such/file.json").code, 2);
}

TEST(LevelTool, CheckOfATextWithoutLevelsSaysSoAndFails) {
  // Nothing checked is no pass: the game would build an empty catalogue from such a text.
  for (const char* text : {"{}", R"({"w1":[]})", R"({"w1":null,"w6":[]})", R"({"levels":[1]})"}) {
    SCOPED_TRACE(text);
    ToolRun run = Tool("check " + WriteText("no_levels.json", text) + " --count");
    ExpectRefused(run, 1);
    EXPECT_NE(run.err.find("holds no level"), std::string::npos) << run.err;
  }
}

TEST(LevelTool, CountGivesUpOnAHugeBoardAndSaysSo) {
  // 7 x 1428 cells and five single-block pieces with a one-cell gap between start and end:
  // thousands of branches, each sweeping ten thousand cells, within the branch budget.
  const std::string file = WriteText("huge_board.json", R"({"w1":[{"i":1,"w":7,"h":1428,
      "s":"0x0","e":"2x0","b0":"1","b1":"1","b2":"1","b3":"1","b4":"1",
      "path":"1x0,3x3,4x4,5x5,6x6"}]})");
  ToolRun run = Tool("check " + file + " --count");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("7 x 1428, pieces 5, necessary 0, solved yes, every piece needed no, "
                         "ways unknown: the count gave up"),
            std::string::npos)
      << run.out;
}

TEST(LevelTool, FilesItCannotUseEndWithOneLine) {
  const std::string files[] = {
      "/no/such/file.json",
      testing::TempDir(),  // a directory
      WriteText("empty.json", ""),
      WriteText("broken.json", R"({"w1": [)"),
      WriteText("list.json", "[1, 2]"),
  };
  for (const std::string& file : files) {
    for (const std::string& args : {"check " + file, "check " + file + " --count",
                                    "solve " + file + " --world 1 --level 1"}) {
      SCOPED_TRACE(args);
      ExpectRefused(Tool(args));
    }
  }
}

TEST(LevelTool, RouteAnswersWithTheCalculatorAndTheBoardRoute) {
  // 3 x 3 all covered: the direct route and the one through (0, 2).
  ToolRun run = Tool("route", R"({"fill": [[1,1,1],[1,1,1],[1,1,1]], "start": [0,0], "end": [2,2],
                             "necessary": [[0,2]]})");
  ASSERT_EQ(run.code, 0) << run.err;
  auto answer = nlohmann::json::parse(run.out);
  EXPECT_EQ(answer["available"], nlohmann::json::parse("[[1,0],[1,1],[2,1],[2,2]]"));
  EXPECT_EQ(answer["shortest"], nlohmann::json::parse("[[0,1],[0,2],[1,2],[2,2]]"));
  EXPECT_EQ(answer["route"], answer["shortest"]);
  EXPECT_EQ(Lines(run.out), 1);
  // The members come in the documented order.
  EXPECT_LT(run.out.find("\"available\""), run.out.find("\"shortest\""));
  EXPECT_LT(run.out.find("\"shortest\""), run.out.find("\"route\""));

  // Without necessary cells there is no "shortest"; a gap leaves every route empty.
  run = Tool("route", R"({"fill": [[1,0,1]], "start": [0,0], "end": [0,2], "necessary": []})");
  ASSERT_EQ(run.code, 0) << run.err;
  answer = nlohmann::json::parse(run.out);
  EXPECT_FALSE(answer.contains("shortest"));
  EXPECT_TRUE(answer["available"].empty());
  EXPECT_TRUE(answer["route"].empty());
}

TEST(LevelTool, RouteRefusesInputItCannotUse) {
  const char* inputs[] = {
      "not json",
      R"({"fill": [], "start": [0,0], "end": [0,0]})",
      R"({"fill": [[]], "start": [0,0], "end": [0,0]})",
      R"({"fill": [[1,1],[1]], "start": [0,0], "end": [1,0]})",
      R"({"fill": [[1,"a"]], "start": [0,0], "end": [0,1]})",
      R"({"fill": [[1,1]], "start": [0,2], "end": [0,1]})",
      R"({"fill": [[1,1]], "start": [0,0], "end": [-1,1]})",
      R"({"fill": [[1,1]], "start": [0], "end": [0,1]})",
      R"({"fill": [[1,1]], "start": [0,0], "end": [0,1], "necessary": [[3,3]]})",
      R"({"fill": [[1,1]], "end": [0,1]})",
      R"({"fill": [[18446744073709551615,1]], "start": [0,0], "end": [0,1]})",
      R"({"fill": [[1,1,1],[1,1,1],[1,1,1]], "start": [0,0], "end": [2,2],
          "necessary": [[0,1],[0,2],[1,0],[1,1],[1,2],[2,0],[2,1],[2,2],[0,0]]})",
  };
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    ExpectRefused(Tool("route", input));
  }
  // One cell repeated: each entry is a leg of every order tried, so the raw list is bounded
  // (100,000 repeats ran out of memory), and eight entries are still answered.
  auto repeated = [](int times) {
    std::string list;
    for (int k = 0; k < times; ++k) list += k == 0 ? "[0,1]" : ",[0,1]";
    return R"({"fill": [[1,1,1]], "start": [0,0], "end": [0,2], "necessary": [)" + list + "]}";
  };
  for (int times : {9, 10000, 100000}) {
    SCOPED_TRACE(times);
    ToolRun run = Tool("route", repeated(times));
    ExpectRefused(run);
    EXPECT_NE(run.err.find("more than 8"), std::string::npos) << run.err;
  }
  ToolRun eight = Tool("route", repeated(8));
  EXPECT_EQ(eight.code, 0) << eight.err;
  EXPECT_EQ(Lines(eight.out), 1);
  EXPECT_TRUE(nlohmann::json::parse(eight.out).contains("route")) << eight.out;
}

TEST(LevelTool, DeeplyNestedInputIsRefusedNotOverflowed) {
  const int depth = 100000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  struct Case {
    std::string input;
    int code;  // 0: answered in one line, 2: refused in one line
  };
  const Case cases[] = {
      {R"({"fill": )" + deep + R"(, "start": [0,0], "end": [0,1]})", 2},
      {R"({"necessary": )" + deep + R"(, "fill": [[1,1]], "start": [0,0], "end": [0,1]})", 2},
      // A member the tool does not know is passed over, however deep.
      {R"({"extra": )" + deep + R"(, "fill": [[1,1]], "start": [0,0], "end": [0,1]})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 60));
    ToolRun run = Tool("route", c.input);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(Lines(c.code == 0 ? run.out : run.err), 1) << run.err.substr(0, 300);
    EXPECT_TRUE((c.code == 0 ? run.err : run.out).empty());
  }
  // A level text nested as deep: its record is malformed for check, the text refused by solve.
  const std::string file = WriteText("deep_levels.json", R"({"w1": [)" + deep + R"(], "w2": 1})");
  ToolRun run = Tool("check " + file);
  EXPECT_EQ(run.code, 1) << run.err.substr(0, 300);
  EXPECT_NE(run.out.find("w1 level 1: malformed"), std::string::npos);
  run = Tool("solve " + file + " --world 1 --level 1");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(Lines(run.err), 1) << run.err.substr(0, 300);
}

TEST(LevelTool, SolvePlacesThePiecesAtTheirAnchors) {
  ToolRun run = Tool("solve --world 1 --level 5");
  ASSERT_EQ(run.code, 0) << run.err;
  auto answer = nlohmann::json::parse(run.out);
  EXPECT_EQ(answer["solved"], true);
  EXPECT_EQ(answer["shortest"],
            nlohmann::json::parse("[[0,1],[0,2],[0,3],[1,3],[2,3],[2,4],[1,4],[1,5],[0,5],[0,6]]"));
  EXPECT_EQ(answer["route"], answer["shortest"]);

  const std::string file = WriteText("unsolved.json", R"({"w3":[
      {"i":2,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1","path":"2x0"}]})");
  run = Tool("solve " + file + " --world 3 --level 1");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["solved"], false);

  // A piece that cannot lie at its anchor leaves the board with its start and end covered.
  const std::string offBoard = WriteText("off_board.json", R"({"w2":[
      {"i":3,"w":2,"h":2,"s":"0x0","e":"1x0","b0":"1","path":"5x5"}]})");
  run = Tool("solve " + offBoard + " --world 2 --level 1");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["available"], nlohmann::json::parse("[[1,0]]"));

  for (const char* args : {"solve --world 1 --level 39", "solve --world 3 --level 1",
                           "solve --world 1", "solve --world x --level 1", "frobnicate"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Tool(args).code, 2);
  }
}

TEST(LevelTool, HelpPrintsTheUsage) {
  for (const char* args : {"--help", "-h", "help"}) {
    SCOPED_TRACE(args);
    ToolRun run = Tool(args);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const char* command : {"check [FILE] [--count]", "route < JSON",
                                "solve [FILE] --world N --level L"}) {
      EXPECT_NE(run.out.find(command), std::string::npos) << run.out;
    }
  }
  ExpectRefused(Tool("--help check"));
}

TEST(LevelTool, ArgumentsItCannotUseEndWithOneLine) {
  const char* lines[] = {
      "",
      "frobnicate",
      "check --bogus",
      "check a.json b.json",
      "check --count --count",
      "check --world 1",
      "check ''",
      "route extra",
      "route --count",
      "solve",
      "solve --world 1",
      "solve --level 1",
      "solve --world 1 --level",
      "solve --world 1 --world 2 --level 1",
      "solve --world 1 --level 1 --level 2",
      "solve --world 0 --level 1",
      "solve --world -1 --level 1",
      "solve --world 1.5 --level 1",
      "solve --world 99999999999 --level 1",
      "solve --world 7 --level 1",
      "solve --world 1 --level 39",
      "solve --world 1 --level 1 --count",
  };
  for (const char* args : lines) {
    SCOPED_TRACE(args);
    ExpectRefused(Tool(args));
  }
}

TEST(LevelDesigner, ArgumentsItCannotUseEndWithOneLine) {
  // ID W H PIECES NECESSARY OBSTACLES SEED [TRIES]
  const char* lines[] = {
      "1 5 5 2 1 0",             // too few
      "1 5 5 2 1 0 7 20 9",      // too many
      "x 5 5 2 1 0 7",           // not numbers
      "1 5 5 2 1 0 seven",
      "1 5x 5 2 1 0 7",
      "99999999999 5 5 2 1 0 7",
      "1 0 5 2 1 0 7",           // no board
      "1 5 0 2 1 0 7",
      "1 -5 5 2 1 0 7",
      "1 101 100 2 1 0 7",       // more cells than any board
      "1 10 10 0 1 0 7",         // pieces: one to five
      "1 10 10 6 1 0 7 3",
      "1 5 5 2 -1 0 7",          // necessary cells: none to eight
      "1 10 10 5 9 0 7",
      "1 5 5 2 1 -1 7",          // obstacles: none or more
      "1 5 5 2 1 0 7 0",         // tries: one or more
  };
  for (const char* args : lines) {
    SCOPED_TRACE(args);
    ExpectRefused(Program("trailmaze-level-designer", args, ""));
  }
}

TEST(LevelDesigner, ProposesACheckedRecordOrSaysItFoundNone) {
  // A record that reads back as solved at its anchors, with its solution count after a tab.
  ToolRun run = Program("trailmaze-level-designer", "1 7 7 3 2 2 7 5", "");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(Lines(run.out), 1);
  const std::string record = run.out.substr(0, run.out.find('\t'));
  const std::string file = WriteText("designed.json", R"({"w1": [)" + record + "]}");
  ToolRun check = Tool("check " + file);
  EXPECT_EQ(check.code, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("solved yes, every piece needed yes"), std::string::npos) << check.out;

  // Six necessary cells on one piece of at most five blocks cannot be laid out.
  ExpectRefused(Program("trailmaze-level-designer", "1 5 5 1 6 0 7 3", ""), 1);
}
