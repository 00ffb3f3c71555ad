// The level tool: `check [FILE] [--count]`, `route` (JSON on standard input),
// `solve [FILE] --world N --level L`, and for making more levels `generate`, `pack` and
// `render`. Cells in its JSON are [x, y]; fill is indexed fill[x][y].
#include "app/levels/LevelTool.h"

#include <cstdio>
#include <map>
#include <set>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"
#include "levels/Level.h"
#include "levels/LevelCheck.h"
#include "levels/RemoteLevel.h"
#include "levels/RemoteLevelCollection.h"
#include "puzzle/BoardRoute.h"
#include "puzzle/PathCalculater.h"
#include "puzzle/PlacementRules.h"
#include "services/Config.h"
#include "tools/levelgen/BoardPicture.h"
#include "tools/levelgen/LevelDifficulty.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelPack.h"

// Answers keep their members in the order they are written: available, shortest, route, solved.
using json = nlohmann::ordered_json;
// Input is read into plain objects: an ordered object copies its members whenever it grows,
// and copying a deeply nested member recurses once per level until the stack runs out.
using input_json = nlohmann::json;

namespace {

// One line, so that every refusal stays one line on standard error.
const char* kUsage =
    "usage: trailmaze-levels check [FILE] [--count] | route < JSON | "
    "solve [FILE] --world N --level L | generate --world W --count N --seed S [--from LEVEL] "
    "[--size WxH..WxH] [--pieces A..B] [--necessary A..B] [--jobs J] [--out FILE] | "
    "pack --out FILE [--base FILE] [--w1 FILE] ... [--w6 FILE] | "
    "render [FILE] --world W (--level L [--solution] | --sheet) --out PNG | --help";

// Starting from an explicit array makes an empty path come out as [] instead of null. The braces
// around x and y become a nested array, so the cells (0,1) and (1,1) give [[0,1],[1,1]].
json Cells(const std::vector<Cell>& cells) {
  json list = json::array();
  for (Cell c : cells) list.push_back({c.x, c.y});
  return list;
}

// [x, y] of two 32-bit integers.
// An integer that fits 32 bits (unsigned values above INT64_MAX must not wrap into range).
bool IsInt32(const input_json& v) {
  // A number written with a fraction, such as 3.0, is held as floating point and is refused here
  // even though its value is whole.
  if (!v.is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so this branch settles them: 2147483647
  // passes and 2147483648 does not. A value such as -1 is stored signed and goes to the two-sided
  // test below.
  if (v.is_number_unsigned()) {
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  }
  return v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}

// Checks shape and number range and nothing else: [2, 5] gives a cell, while [2], [1, 2, 3] or an
// object gives nullopt. Whether the cell lies on a board is left to the caller, which has the
// matrix.
std::optional<Cell> ReadCell(const input_json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  for (const input_json& part : value) {
    if (!IsInt32(part)) return std::nullopt;
  }
  return Cell{value[0].get<std::int32_t>(), value[1].get<std::int32_t>()};
}

// Builds the JSON shared by Route and Solve from a filled board. Start, end and the necessary
// cells are expected to lie inside fill; Route tests this before it calls. Solve later reads
// "route" back out of the result, so that member has to be present even when no route was found.
json Answer(Cell start, Cell end, const CellMatrix& fill, const std::vector<Cell>& necessary) {
  json answer;
  answer["available"] = Cells(PathCalculater::AvailablePath(start, end, fill));
  // "shortest" depends on the necessary cells, so with none given the member is left out
  // altogether, not written as an empty array. Readers of the answer must allow for its absence.
  if (!necessary.empty()) {
    answer["shortest"] = Cells(PathCalculater::ShortestPath(start, end, fill, necessary));
  }
  answer["route"] = Cells(BoardRoute::availablePath(start, end, fill, necessary));
  return answer;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// Two decimals are printed whatever the score, so 7.5 becomes "7.50". The size passed to snprintf
// keeps a very long number inside the buffer by cutting it short.
std::string FormatDifficulty(double score) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", score);
  return text;
}

// A whole decimal number from low to high, nothing else.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
  // The text is parsed as long long and compared before any narrowing, so callers can cast an
  // accepted value to int when their upper limit fits one. With limits 1 and 10000, "10001" yields
  // nullopt and does not get clamped.
  const std::optional<long long> value = engine::ParseInt<long long>(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// "A..B" (or one number "A" for A..A).
std::optional<std::pair<int, int>> Range(const std::string& text) {
  // For "3..5" the dots are found at index 1, so a is "3" and b, which starts two characters
  // later, is "5". Without dots both halves are the whole text, and "4" gives the pair (4, 4).
  const std::size_t dots = text.find("..");
  const std::string a = dots == std::string::npos ? text : text.substr(0, dots);
  const std::string b = dots == std::string::npos ? text : text.substr(dots + 2);
  // The limit of 1000 makes the casts to int below lossless. The two ends are not compared with
  // each other here.
  auto lo = Number(a, 0, 1000), hi = Number(b, 0, 1000);
  if (!lo || !hi) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(*lo), static_cast<int>(*hi));
}

// "WxH..WxH" (or "WxH" for one size).
std::optional<std::pair<Cell, Cell>> SizeRange(const std::string& text) {
  // Splits as Range does: "4x5..6x7" gives "4x5" and "6x7", and a lone "4x5" serves as both the
  // smallest and the largest size. One half that does not parse refuses the whole text.
  const std::size_t dots = text.find("..");
  const std::string a = dots == std::string::npos ? text : text.substr(0, dots);
  const std::string b = dots == std::string::npos ? text : text.substr(dots + 2);
  auto lo = RemoteLevel::ParseCell(a), hi = RemoteLevel::ParseCell(b);
  if (!lo || !hi) return std::nullopt;
  return std::pair<Cell, Cell>(*lo, *hi);
}

// Options of the making commands: "--name value" pairs and "--flag"s, each at most once,
// and at most one plain FILE.
struct Arguments {
  // Keys keep their leading dashes, so lookups are written as values.at("--out").
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  std::optional<std::string> file;
  // Empty while parsing goes well; otherwise it holds the first problem found. Callers test it
  // before they read the other members, because parsing stops at that point and the rest of the
  // arguments stay unread.
  std::string fault;

  // Sorts each argument into values, flags or file in one pass. Problems are recorded in fault and
  // not reported here, so that each command can put its own name in front of the message.
  Arguments(const std::vector<std::string>& args, const std::set<std::string>& valued,
            const std::set<std::string>& flagged, bool takesFile) {
    for (std::size_t k = 0; k < args.size() && fault.empty(); ++k) {
      const std::string& a = args[k];
      // The argument after a valued option is taken as its value whatever it looks like: in "--out
      // --seed" the text "--seed" becomes the name of the output. The ++k in the last branch steps
      // over it so that it is not parsed again.
      if (valued.count(a)) {
        if (values.count(a)) fault = a + " given twice";
        else if (k + 1 >= args.size()) fault = a + " needs a value";
        else values[a] = args[++k];
      } else if (flagged.count(a)) {
        // insert reports through second whether the name was new, so one call both stores the flag
        // and detects a repeat.
        if (!flags.insert(a).second) fault = a + " given twice";
      } else if (a.starts_with("--")) {
        // Has to come after both set lookups, since known options start with dashes as well; what
        // arrives here is in neither set.
        fault = "no option " + a;
      } else if (!takesFile || file) {
        fault = "\"" + a + "\" is not an option";
      } else if (a.empty()) {
        // An empty name must not be stored, because ReadText takes one to mean the built-in text;
        // a blank argument would then silently select the wrong levels.
        fault = "FILE is an empty name";
      } else {
        file = a;
      }
    }
  }
  bool Has(const std::string& name) const { return values.count(name) != 0; }
};

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
  // Opening with trunc empties an existing file at once, so callers finish their checks on the
  // text before they call this. Binary mode keeps line ends from being translated, which keeps the
  // bytes the same on each platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Flushing pushes the buffered bytes out while the stream state can still be tested; an error
  // that first appeared in the destructor, on a full disk for example, would go unnoticed. A
  // failed open is caught by the same test, since writing to a failed stream does nothing.
  file.flush();
  if (!file) {
    err << "trailmaze-levels: cannot write " << path << "\n";
    return false;
  }
  return true;
}

const char* kHelp =
    "trailmaze-levels: checks and solves level texts (the built-in one when no FILE is given).\n"
    "\n"
    "  trailmaze-levels check [FILE] [--count]\n"
    "      one line per record; --count adds how many placements of all pieces solve it.\n"
    "      Exit 1 when a record fails or the text holds no level.\n"
    "  trailmaze-levels route < JSON\n"
    "      {\"fill\": [[...]], \"start\": [x, y], \"end\": [x, y], "
    "\"necessary\": [[x, y], ...]}\n"
    "      (fill[x][y], at most 8 necessary entries) answers {\"available\", \"route\", ...}.\n"
    "  trailmaze-levels solve [FILE] --world N --level L\n"
    "      the board with the level's pieces at their anchors and the route it walks.\n"
    "  trailmaze-levels generate --world W --count N --seed S [--from LEVEL]\n"
    "                            [--size WxH..WxH] [--pieces A..B] [--necessary A..B] [--jobs J]\n"
    "                            [--out FILE]\n"
    "      N new records for world W (\"wW\"), each solvable and needing every piece, in rising\n"
    "      difficulty, numbered from LEVEL (default: after the built-in ones); the same seed\n"
    "      gives the same bytes on any number of threads (--jobs, default one a processor).\n"
    "      A report line per record (ways, branches searched,\n"
    "      difficulty) goes to standard output with --out, else to standard error.\n"
    "  trailmaze-levels pack --out FILE [--base FILE] [--w1 FILE] ... [--w6 FILE]\n"
    "      one level text: the base's records (default the built-in text) first in each world,\n"
    "      byte for byte, the files' records after them; checked as the game reads it.\n"
    "  trailmaze-levels render [FILE] --world W --level L [--solution] --out PNG\n"
    "  trailmaze-levels render [FILE] --world W --sheet --out PNG\n"
    "      a picture of a board (with --solution its pieces on their anchors and the route),\n"
    "      or a contact sheet of the whole world, numbered, with each level's difficulty.\n"
    "  trailmaze-levels --help\n"
    "\n"
    "Arguments or input that cannot be used: one line on standard error and exit 2.\n";

}  // namespace

// Loads a level text whole; an empty name selects the built-in one. On false the reason is already
// on err, so callers return 2 and add no message of their own.
bool LevelTool::ReadText(const std::string& file, std::string& text, std::ostream& err) {
  if (file.empty()) {
    text = Config::BuiltInLevelText();
    return true;
  }
  // A directory opens like a file but throws on the first read.
  std::error_code ec;
  // The overload with an error code does not throw. For a missing path it returns false, and the
  // open below then reports the problem.
  if (std::filesystem::is_directory(file, ec)) {
    err << "trailmaze-levels: " << file << " is a directory, not a level text\n";
    return false;
  }
  // Binary mode hands over the bytes unchanged, which pack relies on to carry records over byte
  // for byte.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    err << "trailmaze-levels: cannot read " << file << "\n";
    return false;
  }
  // Copying the buffer catches a failing read (the text then stays short and is refused).
  std::ostringstream buffer;
  // An empty file still counts as read: inserting no characters sets the fail state of buffer, but
  // str() gives "" and the function returns true. Refusing such a text is left to the parser that
  // receives it.
  buffer << stream.rdbuf();
  text = buffer.str();
  return true;
}

// Expects the arguments without the program name, so args[0] is the command. The result is the
// exit code: 0 for success, 1 when levels fail or cannot be made, 2 for arguments or input that
// cannot be used.
int LevelTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  auto refuse = [&err](const std::string& why) {
    err << "trailmaze-levels: " << why << "; " << kUsage << "\n";
    return 2;
  };
  if (args.empty()) return refuse("no command");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    if (args.size() > 1) return refuse(command + " takes nothing more");
    out << kHelp;
    return 0;
  }
  if (command == "generate" || command == "pack" || command == "render") {
    // The making commands parse with Arguments, which starts at index 0, so the command word has
    // to be dropped first.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "generate") return Generate(rest, out, err);
    if (command == "pack") return Pack(rest, out, err);
    return Render(rest, out, err);
  }
  if (command != "check" && command != "route" && command != "solve") {
    return refuse("unknown command \"" + command + "\"");
  }
  std::optional<std::string> file;
  bool count = false;
  // Zero stands for "not given yet". This works because the parsing below accepts values from 1
  // up, and it serves both the test for a repeat and the test for a missing option.
  int world = 0, level = 0;
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& a = args[k];
    // route has no arguments at all, so the first one found ends the run before standard input is
    // touched.
    if (command == "route") return refuse("route reads standard input and takes no \"" + a + "\"");
    if (a == "--count" && command == "check") {
      if (count) return refuse("--count given twice");
      count = true;
    } else if ((a == "--world" || a == "--level") && command == "solve") {
      // The reference lets one block handle both options: the repeat test, the range test and the
      // assignment act on whichever variable was named.
      int& target = a == "--world" ? world : level;
      if (target != 0) return refuse(a + " given twice");
      if (k + 1 >= args.size()) return refuse(a + " needs a number");
      const std::optional<int> value = engine::ParseInt<int>(args[k + 1]);
      // A coarse limit that catches nonsense early. Whether the world and level exist can be told
      // only after the text is read, and Solve tests that.
      if (!value || *value < 1 || *value > 100000) {
        return refuse(a + " needs a positive number, not \"" + args[k + 1] + "\"");
      }
      target = *value;
      // Steps over the number, which would otherwise be taken for a FILE on the next turn.
      ++k;
    } else if (a.starts_with("--")) {
      // Options that belong to another command end here too: "check --world 2" is answered with
      // "check has no option --world".
      return refuse(command + " has no option " + a);
    } else if (file) {
      return refuse(command + " reads one FILE, not also \"" + a + "\"");
    } else if (a.empty()) {
      return refuse("FILE is an empty name");
    } else {
      file = a;
    }
  }
  // Route leaves before the file handling, as it works on standard input and needs no level text.
  if (command == "route") return Route(in, out, err);
  if (command == "solve" && world == 0) return refuse("solve needs --world N");
  if (command == "solve" && level == 0) return refuse("solve needs --level L");
  std::string text;
  if (!ReadText(file.value_or(""), text, err)) return 2;
  return command == "check" ? Check(text, count, out, err) : Solve(text, world, level, out, err);
}

int LevelTool::Check(const std::string& text, bool count, std::ostream& out, std::ostream& err) {
  // The last argument turns exceptions off, so malformed text gives a discarded value that the
  // next line can test.
  input_json root = input_json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    err << "trailmaze-levels: the text is not a JSON object\n";
    return 2;
  }
  bool allGood = true;
  int records = 0;
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    const std::string key = RemoteLevelCollection::WorldKey(w);
    auto it = root.find(key);
    // A world that is absent or null is skipped without harm to the result, so a text may hold
    // just some of the worlds. A value of another type is reported and fails the check, while the
    // loop goes on to the next world.
    if (it == root.end() || it->is_null()) continue;
    if (!it->is_array()) {
      out << key << ": not an array\n";
      allGood = false;
      continue;
    }
    for (std::size_t p = 0; p < it->size(); ++p) {
      out << key << " level " << p + 1 << ": ";
      RemoteLevel record;
      std::string fault;
      // Counted before parsing, so a malformed record counts as well; the total serves to tell a
      // text with records from one with none.
      ++records;
      // The order matters: Fault is asked only about a record that FromJson accepted. Its answer
      // is assigned to the same variable, so the line below prints the right reason in both cases.
      if (!RemoteLevel::FromJson((*it)[p], record, fault) || !(fault = record.Fault()).empty()) {
        out << "malformed: " << fault << "\n";
        allGood = false;
        continue;
      }
      Level level = record.ConvertLevel();
      LevelCheck check(level);
      const bool solved = check.SolvedAtAnchors();
      // The question about needed pieces is put only for a solved record; an unsolved one prints
      // "no" without that work. The answer is information and does not affect the exit code, which
      // depends on solved.
      const bool needed = solved && check.EveryPieceNeeded();
      out << "id " << record.remoteID() << ", " << record.width() << " x " << record.height()
          << ", pieces " << level.blockGroups.size() << ", necessary "
          << check.necessaryPoints().size() << ", solved " << YesNo(solved)
          << ", every piece needed " << YesNo(needed);
      if (count) {
        bool gaveUp = false;
        // The cap and the budget bound the search. When gaveUp comes back true the returned number
        // is not a full count, so it is not printed.
        const std::uint64_t ways = check.CountSolutions(LevelCheck::defaultCap,
                                                        LevelCheck::defaultSearchBudget, &gaveUp);
        if (gaveUp) {
          out << ", ways unknown: the count gave up, the search is too long";
        } else {
          out << ", ways " << ways;
        }
        out << ", difficulty " << FormatDifficulty(LevelDifficulty::Measure(level).score);
      }
      out << "\n";
      // One failing record makes the whole run fail, yet the loop continues so that each record
      // gets its line.
      allGood = allGood && solved;
    }
  }
  // With allGood false a reason has already been printed, for instance that a world is not an
  // array, so this message is kept for texts where nothing was found at all.
  if (records == 0 && allGood) {
    // Nothing checked is not a pass: a text without levels would build an empty catalogue.
    err << "trailmaze-levels check: the text holds no level (no record under \""
        << RemoteLevelCollection::WorldKey(0) << "\" to \""
        << RemoteLevelCollection::WorldKey(RemoteLevelCollection::worldCount - 1) << "\")\n";
    return 1;
  }
  return allGood ? 0 : 1;
}

// Checks the entire request before it calculates anything, so a refused request leaves standard
// output empty and puts one line on err.
int LevelTool::Route(std::istream& in, std::ostream& out, std::ostream& err) {
  // The extra parentheses around the first iterator are required: without them the line would
  // declare a function instead of reading the stream.
  std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  input_json request = input_json::parse(input, nullptr, false);
  auto refuse = [&err](const std::string& why) {
    err << "trailmaze-levels route: " << why << "\n";
    return 2;
  };
  if (request.is_discarded() || !request.is_object()) return refuse("input is not a JSON object");
  auto fillIt = request.find("fill");
  if (fillIt == request.end() || !fillIt->is_array() || fillIt->empty()) {
    return refuse("\"fill\" must be a non-empty array of columns");
  }
  // The first column sets the height for all of them. If it is not an array the height becomes 0
  // and the next line refuses it; indexing [0] is valid because an empty fill was turned away
  // above.
  const std::size_t height = (*fillIt)[0].is_array() ? (*fillIt)[0].size() : 0;
  // Limits the board to a million cells: 1000 columns of 1000 pass, 1000 columns of 1001 do not.
  // It also keeps both dimensions small enough for the 32-bit casts that follow.
  if (height == 0 || fillIt->size() * height > 1000000) {
    return refuse("\"fill\" must hold non-empty columns of integers");
  }
  CellMatrix fill(static_cast<std::int32_t>(fillIt->size()), static_cast<std::int32_t>(height));
  for (std::size_t x = 0; x < fillIt->size(); ++x) {
    const input_json& column = (*fillIt)[x];
    // Comes before the inner loop because that loop indexes by the height of the first column, and
    // a shorter column would be read past its end.
    if (!column.is_array() || column.size() != height) return refuse("\"fill\" is ragged");
    for (std::size_t y = 0; y < height; ++y) {
      if (!IsInt32(column[y])) {
        return refuse("\"fill\" holds a value that is not a 32-bit integer");
      }
      fill(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) =
          column[y].get<std::int32_t>();
    }
  }
  std::optional<Cell> start, end;
  // A missing key leaves the optional empty, just as a malformed cell does, so both cases meet the
  // same refusal below.
  if (auto s = request.find("start"); s != request.end()) start = ReadCell(*s);
  if (auto e = request.find("end"); e != request.end()) end = ReadCell(*e);
  // The emptiness test must stand first, as it guards the dereference in Contains.
  if (!start || !fill.Contains(*start)) return refuse("\"start\" is not a cell of the matrix");
  if (!end || !fill.Contains(*end)) return refuse("\"end\" is not a cell of the matrix");
  std::vector<Cell> necessary;
  // An absent or null list counts as no necessary cells, and the answer then has no "shortest".
  if (auto n = request.find("necessary"); n != request.end() && !n->is_null()) {
    if (!n->is_array()) return refuse("\"necessary\" must be an array of cells");
    // Every entry of the list is a leg of every order tried, repeats too: the raw length is
    // what bounds the work, not only the distinct cells.
    if (n->size() > static_cast<std::size_t>(RemoteLevel::maxNecessaryCells)) {
      return refuse("\"necessary\" lists " + std::to_string(n->size()) + " cells, more than " +
                    std::to_string(RemoteLevel::maxNecessaryCells) + " (a repeated cell counts)");
    }
    for (const input_json& item : *n) {
      auto c = ReadCell(item);
      if (!c || !fill.Contains(*c)) return refuse("a necessary cell is not a cell of the matrix");
      necessary.push_back(*c);
    }
  }
  out << Answer(*start, *end, fill, necessary).dump() << "\n";
  return 0;
}

// World and level count from 1, as on the command line, and Run guarantees that both are at least
// 1; the subtractions below would wrap to huge indexes for 0.
int LevelTool::Solve(const std::string& text, int world, int level, std::ostream& out,
                     std::ostream& err) {
  RemoteLevelCollection collection;
  std::string fault;
  if (!RemoteLevelCollection::Read(text, collection, fault)) {
    err << "trailmaze-levels solve: " << fault << "\n";
    return 2;
  }
  const auto worldIndex = static_cast<std::size_t>(world - 1);
  // The tests build on each other: the world must be in range before worlds is indexed, and the
  // world must be present before its size is asked. The level may equal the size because it counts
  // from 1.
  if (world > RemoteLevelCollection::worldCount || !collection.worlds[worldIndex] ||
      static_cast<std::size_t>(level) > collection.worlds[worldIndex]->size()) {
    err << "trailmaze-levels solve: no level " << level << " in world " << world << "\n";
    return 2;
  }
  const RemoteLevel& record = (*collection.worlds[worldIndex])[static_cast<std::size_t>(level - 1)];
  Level converted = record.ConvertLevel();
  LevelCheck check(converted);
  std::string why;
  // Pieces that do not fit are no reason to stop: the text in why goes to err, and the run still
  // prints an answer and returns 0.
  auto fill = check.FillAtAnchors(-1, &why);
  if (!fill) {
    // Pieces that cannot lie at their anchors leave the board with its start and end only.
    err << "trailmaze-levels solve: " << why << "\n";
    fill = PlacementRules::EmptyFill(check.types().Size(), check.startPoint(), check.endPoint());
  }
  json answer = Answer(check.startPoint(), check.endPoint(), *fill, check.necessaryPoints());
  // Read from the answer just built, so no second search is needed; a route of [] gives false.
  answer["solved"] = !answer["route"].empty();
  out << answer.dump() << "\n";
  return 0;
}

// Works in a fixed order: parse, validate the options together, generate, check the text, write
// it, then report. Because the check comes before the write, a failing batch leaves an existing
// output file as it was.
int LevelTool::Generate(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  auto refuse = [&err](const std::string& why) {
    err << "trailmaze-levels generate: " << why << "; " << kUsage << "\n";
    return 2;
  };
  const Arguments a(args,
                    {"--world", "--count", "--seed", "--from", "--size", "--pieces", "--necessary",
                     "--out", "--jobs"},
                    {}, false);
  if (!a.fault.empty()) return refuse(a.fault);
  // Must run before the at() calls below, which throw when the key is missing.
  for (const char* needed : {"--world", "--count", "--seed"}) {
    if (!a.Has(needed)) return refuse(std::string("needs ") + needed);
  }
  LevelGenerator::Options o;
  auto world = Number(a.values.at("--world"), 1, RemoteLevelCollection::worldCount);
  auto count = Number(a.values.at("--count"), 1, 10000);
  auto seed = Number(a.values.at("--seed"), 0, INT64_MAX);
  if (!world) return refuse("--world must be 1 to 6, not \"" + a.values.at("--world") + "\"");
  if (!count) return refuse("--count must be 1 to 10000, not \"" + a.values.at("--count") + "\"");
  if (!seed) return refuse("--seed must be a number from 0 up, not \"" + a.values.at("--seed") + "\"");
  o.world = static_cast<int>(*world);
  o.count = static_cast<int>(*count);
  o.seed = static_cast<std::uint64_t>(*seed);
  // From here on an option that was not given leaves its member at the default that Options sets.
  if (a.Has("--from")) {
    auto from = Number(a.values.at("--from"), 1, 99999);
    if (!from) return refuse("--from must be a level from 1 to 99999");
    o.from = static_cast<int>(*from);
  }
  if (a.Has("--jobs")) {
    auto jobs = Number(a.values.at("--jobs"), 0, 256);
    if (!jobs) return refuse("--jobs must be 0 to 256");
    o.jobs = static_cast<int>(*jobs);
  }
  if (a.Has("--size")) {
    auto size = SizeRange(a.values.at("--size"));
    if (!size) return refuse("--size takes WxH..WxH, not \"" + a.values.at("--size") + "\"");
    o.minSize = size->first, o.maxSize = size->second;
  }
  for (const char* name : {"--pieces", "--necessary"}) {
    if (!a.Has(name)) continue;
    auto range = Range(a.values.at(name));
    if (!range) return refuse(std::string(name) + " takes A..B, not \"" + a.values.at(name) + "\"");
    // The references pick the pair to fill, so one loop serves both options: "--pieces 3..5" sets
    // minPieces to 3 and maxPieces to 5.
    int& lo = std::string(name) == "--pieces" ? o.minPieces : o.minNecessary;
    int& hi = std::string(name) == "--pieces" ? o.maxPieces : o.maxNecessary;
    lo = range->first, hi = range->second;
  }
  // Runs after the options are all in place, so the values can be judged together. The fault
  // declared here lives just for this statement and is separate from the one below.
  if (std::string fault = LevelGenerator::Fault(o); !fault.empty()) return refuse(fault);
  std::string fault;
  const auto levels = LevelGenerator::Generate(o, fault);
  // An empty result is how failure shows. It returns 1 and not 2, since the arguments were usable
  // but no levels came of them.
  if (levels.empty()) {
    err << "trailmaze-levels generate: " << fault << "\n";
    return 1;
  }
  const std::string text = LevelGenerator::Text(o.world, levels);
  if (const std::string bad = LevelPack::Check(text); !bad.empty()) {
    err << "trailmaze-levels generate: a generated record fails its check: " << bad << "\n";
    return 1;
  }
  // Without --out the records themselves go to standard output, so the report moves to err; mixed
  // into one stream, the output could no longer be read as a level text.
  std::ostream& report = a.Has("--out") ? out : err;
  if (a.Has("--out")) {
    if (!WriteFile(a.values.at("--out"), text, err)) return 2;
  } else {
    out << text;
  }
  for (const auto& g : levels) {
    const LevelDifficulty& d = g.difficulty;
    // WorldKey counts worlds from 0 while the option counts from 1, hence the subtraction. When
    // the count gave up, the number of ways is printed as a lower bound.
    report << RemoteLevelCollection::WorldKey(o.world - 1) << " level " << g.levelIndex << ": id "
           << g.record.remoteID() << ", " << g.record.width() << " x " << g.record.height()
           << ", pieces " << d.pieces << ", necessary " << d.necessary << ", ways "
           << (d.gaveUp ? "at least " : "") << d.ways << ", branches " << d.branches
           << ", difficulty " << FormatDifficulty(d.score) << "\n";
  }
  return 0;
}

// Splits the base into record texts per world, collects the additions, joins both and checks the
// result before writing, so a failed check leaves the output file untouched.
int LevelTool::Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto refuse = [&err](const std::string& why) {
    err << "trailmaze-levels pack: " << why << "; " << kUsage << "\n";
    return 2;
  };
  std::set<std::string> valued{"--out", "--base"};
  // The option names are built from the world keys, so the accepted options follow the same list
  // of worlds that the loops below walk through.
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    valued.insert("--" + RemoteLevelCollection::WorldKey(w));
  }
  const Arguments a(args, valued, {}, false);
  if (!a.fault.empty()) return refuse(a.fault);
  if (!a.Has("--out")) return refuse("needs --out FILE");
  std::string baseText;
  if (!ReadText(a.Has("--base") ? a.values.at("--base") : "", baseText, err)) return 2;
  LevelPack::RecordTexts base, additions;
  std::string fault;
  if (!LevelPack::Split(baseText, base, fault)) return refuse("the base text: " + fault);
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    const std::string option = "--" + RemoteLevelCollection::WorldKey(w);
    // A world without an option keeps its default entry in additions, and the loop moves on to the
    // next.
    if (!a.Has(option)) continue;
    std::string text;
    if (!ReadText(a.values.at(option), text, err)) return 2;
    std::vector<std::string> records;
    if (!LevelPack::RecordsFor(text, w, records, fault)) {
      return refuse(a.values.at(option) + ": " + fault);
    }
    additions[static_cast<std::size_t>(w)] = std::move(records);
  }
  const std::string text = LevelPack::Join(base, additions);
  if (const std::string bad = LevelPack::Check(text); !bad.empty()) {
    err << "trailmaze-levels pack: the pack fails its check, nothing written: " << bad << "\n";
    return 1;
  }
  if (!WriteFile(a.values.at("--out"), text, err)) return 2;
  // The joined text is read back so that the totals reported below come from the pack itself.
  RemoteLevelCollection collection;
  RemoteLevelCollection::Read(text, collection, fault);
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    const auto& records = collection.worlds[static_cast<std::size_t>(w)];
    if (!records) continue;
    // A world missing from the base counts as 0 kept. The new ones are the difference: 12 records
    // with 10 from the base are reported as 2 new. The subtraction is unsigned and relies on Join
    // keeping the base records.
    const std::size_t kept = base[static_cast<std::size_t>(w)] ? base[static_cast<std::size_t>(w)]->size() : 0;
    out << RemoteLevelCollection::WorldKey(w) << ": " << records->size() << " levels (" << kept
        << " from the base, " << records->size() - kept << " new)\n";
  }
  return 0;
}

// Draws either one board or a sheet of a world. The arguments are fully checked before any text is
// read, except for the level number, whose upper limit is known only once the world is loaded.
int LevelTool::Render(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  auto refuse = [&err](const std::string& why) {
    err << "trailmaze-levels render: " << why << "; " << kUsage << "\n";
    return 2;
  };
  const Arguments a(args, {"--world", "--level", "--out"}, {"--solution", "--sheet"}, true);
  if (!a.fault.empty()) return refuse(a.fault);
  if (!a.Has("--world")) return refuse("needs --world W");
  if (!a.Has("--out")) return refuse("needs --out PNG");
  const bool sheet = a.flags.count("--sheet") != 0;
  // Equality refuses two cases at once: both options given, or neither.
  if (sheet == a.Has("--level")) return refuse("takes either --level L or --sheet");
  if (sheet && a.flags.count("--solution")) return refuse("--solution draws one level, not a sheet");
  auto world = Number(a.values.at("--world"), 1, RemoteLevelCollection::worldCount);
  if (!world) return refuse("--world must be 1 to 6");
  std::string text, fault;
  if (!ReadText(a.file.value_or(""), text, err)) return 2;
  RemoteLevelCollection collection;
  if (!RemoteLevelCollection::Read(text, collection, fault)) {
    err << "trailmaze-levels render: " << fault << "\n";
    return 2;
  }
  const auto& records = collection.worlds[static_cast<std::size_t>(*world - 1)];
  if (!records || records->empty()) {
    err << "trailmaze-levels render: world " << *world << " has no level\n";
    return 2;
  }
  // Filled completely before the sheet is built, because the entries store pointers into this
  // vector; adding a level afterwards could move the elements and leave those pointers dangling.
  std::vector<Level> levels;
  for (const RemoteLevel& r : *records) levels.push_back(r.ConvertLevel());
  BoardPicture::Image image;
  if (sheet) {
    std::vector<BoardPicture::SheetEntry> entries;
    for (std::size_t p = 0; p < levels.size(); ++p) {
      const LevelDifficulty d = LevelDifficulty::Measure(levels[p]);
      // Numbers on the sheet count from 1, so they match what --level expects.
      entries.push_back({&levels[p], static_cast<int>(p + 1), d.score});
      out << RemoteLevelCollection::WorldKey(*world - 1) << " level " << p + 1 << ": id "
          << levels[p].remoteID << ", branches " << d.branches << ", ways "
          << (d.gaveUp ? "at least " : "") << d.ways << ", difficulty "
          << FormatDifficulty(d.score) << "\n";
    }
    image = BoardPicture::Sheet(entries);
  } else {
    // The upper limit is the number of levels, which keeps the index below inside the vector: with
    // 12 levels, "12" selects index 11 and "13" is refused.
    auto level = Number(a.values.at("--level"), 1, static_cast<long long>(levels.size()));
    if (!level) {
      err << "trailmaze-levels render: no level " << a.values.at("--level") << " in world "
          << *world << "\n";
      return 2;
    }
    const Level& chosen = levels[static_cast<std::size_t>(*level - 1)];
    std::vector<Cell> route;
    const bool solution = a.flags.count("--solution") != 0;
    if (solution) {
      LevelCheck check(chosen);
      std::string why;
      // If the pieces do not fit, the reason goes to err and route stays empty; the picture is
      // still drawn and the run can still end with 0.
      if (auto fill = check.FillAtAnchors(-1, &why)) {
        route = check.Route(*fill);
      } else {
        err << "trailmaze-levels render: " << why << "\n";
      }
    }
    image = BoardPicture::Board(chosen, 48, solution, route);
  }
  // For a sheet the lines about its levels are already on standard output by now, so exit code 2
  // can follow a complete listing.
  if (!BoardPicture::WritePng(a.values.at("--out"), image)) {
    err << "trailmaze-levels render: cannot write " << a.values.at("--out") << "\n";
    return 2;
  }
  return 0;
}
