// The level tool: `check [FILE] [--count]`, `route` (JSON on standard input) and
// `solve [FILE] --world N --level L`. Cells in its JSON are [x, y]; fill is indexed fill[x][y].
#include "app/levels/LevelTool.h"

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

// Answers keep their members in the order they are written: available, shortest, route, solved.
using json = nlohmann::ordered_json;
// Input is read into plain objects: an ordered object copies its members whenever it grows,
// and copying a deeply nested member recurses once per level until the stack runs out.
using input_json = nlohmann::json;

namespace {

// One line, so that every refusal stays one line on standard error.
const char* kUsage =
    "usage: trailmaze-levels check [FILE] [--count] | route < JSON | "
    "solve [FILE] --world N --level L | --help";

json Cells(const std::vector<Cell>& cells) {
  json list = json::array();
  for (Cell c : cells) list.push_back({c.x, c.y});
  return list;
}

// [x, y] of two 32-bit integers.
// An integer that fits 32 bits (unsigned values above INT64_MAX must not wrap into range).
bool IsInt32(const input_json& v) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) {
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  }
  return v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}

std::optional<Cell> ReadCell(const input_json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  for (const input_json& part : value) {
    if (!IsInt32(part)) return std::nullopt;
  }
  return Cell{value[0].get<std::int32_t>(), value[1].get<std::int32_t>()};
}

json Answer(Cell start, Cell end, const CellMatrix& fill, const std::vector<Cell>& necessary) {
  json answer;
  answer["available"] = Cells(PathCalculater::AvailablePath(start, end, fill));
  if (!necessary.empty()) {
    answer["shortest"] = Cells(PathCalculater::ShortestPath(start, end, fill, necessary));
  }
  answer["route"] = Cells(BoardRoute::availablePath(start, end, fill, necessary));
  return answer;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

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
    "  trailmaze-levels --help\n"
    "\n"
    "Arguments or input that cannot be used: one line on standard error and exit 2.\n";

}  // namespace

bool LevelTool::ReadText(const std::string& file, std::string& text, std::ostream& err) {
  if (file.empty()) {
    text = Config::BuiltInLevelText();
    return true;
  }
  // A directory opens like a file but throws on the first read.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << "trailmaze-levels: " << file << " is a directory, not a level text\n";
    return false;
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    err << "trailmaze-levels: cannot read " << file << "\n";
    return false;
  }
  // Copying the buffer catches a failing read (the text then stays short and is refused).
  std::ostringstream buffer;
  buffer << stream.rdbuf();
  text = buffer.str();
  return true;
}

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
  if (command != "check" && command != "route" && command != "solve") {
    return refuse("unknown command \"" + command + "\"");
  }
  std::optional<std::string> file;
  bool count = false;
  int world = 0, level = 0;
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (command == "route") return refuse("route reads standard input and takes no \"" + a + "\"");
    if (a == "--count" && command == "check") {
      if (count) return refuse("--count given twice");
      count = true;
    } else if ((a == "--world" || a == "--level") && command == "solve") {
      int& target = a == "--world" ? world : level;
      if (target != 0) return refuse(a + " given twice");
      if (k + 1 >= args.size()) return refuse(a + " needs a number");
      const std::optional<int> value = engine::ParseInt<int>(args[k + 1]);
      if (!value || *value < 1 || *value > 100000) {
        return refuse(a + " needs a positive number, not \"" + args[k + 1] + "\"");
      }
      target = *value;
      ++k;
    } else if (a.starts_with("--")) {
      return refuse(command + " has no option " + a);
    } else if (file) {
      return refuse(command + " reads one FILE, not also \"" + a + "\"");
    } else if (a.empty()) {
      return refuse("FILE is an empty name");
    } else {
      file = a;
    }
  }
  if (command == "route") return Route(in, out, err);
  if (command == "solve" && world == 0) return refuse("solve needs --world N");
  if (command == "solve" && level == 0) return refuse("solve needs --level L");
  std::string text;
  if (!ReadText(file.value_or(""), text, err)) return 2;
  return command == "check" ? Check(text, count, out, err) : Solve(text, world, level, out, err);
}

int LevelTool::Check(const std::string& text, bool count, std::ostream& out, std::ostream& err) {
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
      ++records;
      if (!RemoteLevel::FromJson((*it)[p], record, fault) || !(fault = record.Fault()).empty()) {
        out << "malformed: " << fault << "\n";
        allGood = false;
        continue;
      }
      Level level = record.ConvertLevel();
      LevelCheck check(level);
      const bool solved = check.SolvedAtAnchors();
      const bool needed = solved && check.EveryPieceNeeded();
      out << "id " << record.remoteID() << ", " << record.width() << " x " << record.height()
          << ", pieces " << level.blockGroups.size() << ", necessary "
          << check.necessaryPoints().size() << ", solved " << YesNo(solved)
          << ", every piece needed " << YesNo(needed);
      if (count) {
        bool gaveUp = false;
        const std::uint64_t ways = check.CountSolutions(LevelCheck::defaultCap,
                                                        LevelCheck::defaultSearchBudget, &gaveUp);
        if (gaveUp) {
          out << ", ways unknown: the count gave up, the search is too long";
        } else {
          out << ", ways " << ways;
        }
      }
      out << "\n";
      allGood = allGood && solved;
    }
  }
  if (records == 0 && allGood) {
    // Nothing checked is not a pass: a text without levels would build an empty catalogue.
    err << "trailmaze-levels check: the text holds no level (no record under \""
        << RemoteLevelCollection::WorldKey(0) << "\" to \""
        << RemoteLevelCollection::WorldKey(RemoteLevelCollection::worldCount - 1) << "\")\n";
    return 1;
  }
  return allGood ? 0 : 1;
}

int LevelTool::Route(std::istream& in, std::ostream& out, std::ostream& err) {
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
  const std::size_t height = (*fillIt)[0].is_array() ? (*fillIt)[0].size() : 0;
  if (height == 0 || fillIt->size() * height > 1000000) {
    return refuse("\"fill\" must hold non-empty columns of integers");
  }
  CellMatrix fill(static_cast<std::int32_t>(fillIt->size()), static_cast<std::int32_t>(height));
  for (std::size_t x = 0; x < fillIt->size(); ++x) {
    const input_json& column = (*fillIt)[x];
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
  if (auto s = request.find("start"); s != request.end()) start = ReadCell(*s);
  if (auto e = request.find("end"); e != request.end()) end = ReadCell(*e);
  if (!start || !fill.Contains(*start)) return refuse("\"start\" is not a cell of the matrix");
  if (!end || !fill.Contains(*end)) return refuse("\"end\" is not a cell of the matrix");
  std::vector<Cell> necessary;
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

int LevelTool::Solve(const std::string& text, int world, int level, std::ostream& out,
                     std::ostream& err) {
  RemoteLevelCollection collection;
  std::string fault;
  if (!RemoteLevelCollection::Read(text, collection, fault)) {
    err << "trailmaze-levels solve: " << fault << "\n";
    return 2;
  }
  const auto worldIndex = static_cast<std::size_t>(world - 1);
  if (world > RemoteLevelCollection::worldCount || !collection.worlds[worldIndex] ||
      static_cast<std::size_t>(level) > collection.worlds[worldIndex]->size()) {
    err << "trailmaze-levels solve: no level " << level << " in world " << world << "\n";
    return 2;
  }
  const RemoteLevel& record = (*collection.worlds[worldIndex])[static_cast<std::size_t>(level - 1)];
  Level converted = record.ConvertLevel();
  LevelCheck check(converted);
  std::string why;
  auto fill = check.FillAtAnchors(-1, &why);
  if (!fill) {
    // Pieces that cannot lie at their anchors leave the board with its start and end only.
    err << "trailmaze-levels solve: " << why << "\n";
    fill = PlacementRules::EmptyFill(check.types().Size(), check.startPoint(), check.endPoint());
  }
  json answer = Answer(check.startPoint(), check.endPoint(), *fill, check.necessaryPoints());
  answer["solved"] = !answer["route"].empty();
  out << answer.dump() << "\n";
  return 0;
}
