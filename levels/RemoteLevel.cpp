// Reading a level record: cell texts, the board and piece matrices, and the checks that keep a
// bad record from ever writing outside a matrix.
#include "levels/RemoteLevel.h"

#include <limits>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"
#include "puzzle/BlockTypes.h"
#include "puzzle/BoardTypes.h"
#include "levels/Join.h"

namespace {

// Splits "a|b|c" into its items; an empty text has no items.
std::vector<std::string_view> Items(std::string_view text, char separator) {
  if (text.empty()) return {};
  return engine::Split(text, separator);
}

// Record text as a reason quotes it: control characters as \xNN, so a reason stays one line.
std::string Shown(std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    // Going through unsigned char keeps bytes of 0x80 and above, negative where char is signed,
    // from passing the test below 0x20. The bytes of UTF-8 text beyond ASCII are therefore copied
    // unchanged.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      // The high four bits come first, then the low four: a newline, 0x0a, becomes the four
      // characters \x0a.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string CellFault(const std::string& key, const std::string& item, const RemoteLevel& r) {
  return Join("cell \"", Shown(item), "\" of \"", key, "\" lies outside the ", r.w, " x ", r.h,
              " board");
}

// `absentAs` (when given) is what an absent or null key reads as.
bool ReadInt(const nlohmann::json& record, const char* key, std::int32_t& out,
             std::string& fault, std::optional<std::int32_t> absentAs = std::nullopt) {
  auto it = record.find(key);
  if (absentAs && (it == record.end() || it->is_null())) {
    out = *absentAs;
    return true;
  }
  // Only JSON integers count: 3.0 is stored as a floating-point number and "3" as a string, so
  // both are refused.
  if (it == record.end() || !it->is_number_integer()) {
    fault = Join("\"", key, "\" is not an integer");
    return false;
  }
  // Unsigned values are compared as 64-bit unsigned, because one above the signed 64-bit range
  // would turn negative in a signed read and could pass as a small number. Without the range test
  // the cast below would cut 4294967296 down to 0.
  if (it->is_number_unsigned() ? it->get<std::uint64_t>() >
                                     static_cast<std::uint64_t>(
                                         std::numeric_limits<std::int32_t>::max())
                               : (it->get<std::int64_t>() <
                                      std::numeric_limits<std::int32_t>::min() ||
                                  it->get<std::int64_t>() >
                                      std::numeric_limits<std::int32_t>::max())) {
    fault = Join("\"", key, "\" does not fit 32 bits");
    return false;
  }
  out = static_cast<std::int32_t>(it->get<std::int64_t>());
  return true;
}

// Absent and null read as "" (and as no string at all for pieces, through `present`).
bool ReadString(const nlohmann::json& record, const std::string& key, std::string& out,
                bool& present, std::string& fault) {
  // `present` and `out` are reset before any return, so a caller that reuses them for several keys
  // never sees the previous key's result.
  auto it = record.find(key);
  present = false;
  out.clear();
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_string()) {
    fault = Join("\"", key, "\" is not a string");
    return false;
  }
  out = it->get<std::string>();
  present = true;
  return true;
}

}  // namespace

// Splits at the first 'x': "3x5" gives "3" and "5", while "3x5x7" leaves "5x7" as the second
// number's text. Empty text has no 'x' and yields nullopt. Whether the cell lies on a board is not
// checked here; Fault and GetBoard do that.
std::optional<Cell> RemoteLevel::ParseCell(std::string_view text) {
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto cx = engine::ParseInt<std::int32_t>(text.substr(0, x));
  auto cy = engine::ParseInt<std::int32_t>(text.substr(x + 1));
  if (!cx || !cy) return std::nullopt;
  return Cell{*cx, *cy};
}

// All or nothing: one malformed item discards the cells already read. Empty text is a valid list
// of no cells, not nullopt, and `badItem` is written only on failure.
std::optional<std::vector<Cell>> RemoteLevel::ParseCellList(std::string_view text, char separator,
                                                            std::string* badItem) {
  std::vector<Cell> cells;
  for (std::string_view item : Items(text, separator)) {
    auto cell = ParseCell(item);
    if (!cell) {
      if (badItem) *badItem = std::string(item);
      return std::nullopt;
    }
    cells.push_back(*cell);
  }
  return cells;
}

// The lenient counterpart of ParseCellList, for accessors that have no way to report a fault:
// malformed items are dropped and the rest keep their order, so an index in the result need not
// match the item's index in the text.
std::vector<Cell> RemoteLevel::CellsOrSkip(std::string_view text, char separator) {
  std::vector<Cell> cells;
  for (std::string_view item : Items(text, separator)) {
    if (auto cell = ParseCell(item)) cells.push_back(*cell);
  }
  return cells;
}

// Malformed text gives a default Cell, which a caller cannot tell from a real one. GetBoard parses
// `s` and `e` itself for that reason: bad text there marks no cell at all.
Cell RemoteLevel::startPoint() const { return ParseCell(s).value_or(Cell{}); }
Cell RemoteLevel::endPoint() const { return ParseCell(e).value_or(Cell{}); }
std::vector<Cell> RemoteLevel::obstacles() const { return CellsOrSkip(o, '|'); }
std::vector<Cell> RemoteLevel::necessaries() const { return CellsOrSkip(n, '|'); }
std::vector<Cell> RemoteLevel::paths() const { return CellsOrSkip(path, ','); }

std::vector<CellMatrix> RemoteLevel::GetBlocks() const {
  std::vector<CellMatrix> blocks;
  for (const auto& piece : b) {
    if (!piece || piece->empty()) break;  // pieces after the first missing one are ignored
    std::vector<std::string_view> columns = Items(*piece, '|');
    // The first column sets the height for the whole piece: "11|01" makes a 2 x 2 matrix with 1, 1
    // in column 0 and 0, 1 in column 1.
    CellMatrix matrix(static_cast<int>(columns.size()), static_cast<int>(columns[0].size()));
    for (int c = 0; c < matrix.Width(); ++c) {
      const std::string_view column = columns[static_cast<std::size_t>(c)];
      // Both limits matter: a column shorter than the first leaves its remaining cells as the
      // matrix was constructed, and a longer one is cut off instead of being written past the
      // height.
      for (int r = 0; r < static_cast<int>(column.size()) && r < matrix.Height(); ++r) {
        char ch = column[static_cast<std::size_t>(r)];
        matrix(c, r) = (ch >= '0' && ch <= '9') ? ch - '0' : BlockTypes::empty;
      }
    }
    blocks.push_back(std::move(matrix));
  }
  return blocks;
}

CellMatrix RemoteLevel::GetBoard() const {
  // The product is taken in 64 bits, since 65536 x 65536 would overflow 32. A board of 100 x 100
  // is exactly at the limit and still built.
  if (w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > maxBoardCells) return CellMatrix();
  CellMatrix board(w, h, BoardTypes::standart);
  // Cells off the board are dropped here, so GetBoard stays within the matrix even for a record
  // that Fault has not passed.
  auto set = [&board](Cell c, std::int32_t code) {
    if (board.Contains(c.x, c.y)) board(c.x, c.y) = code;
  };
  // Later writes win: a cell named in both "s" and "o" ends up empty, and one in both "o" and "n"
  // ends up necessary.
  if (auto c = ParseCell(s)) set(*c, BoardTypes::start);
  if (auto c = ParseCell(e)) set(*c, BoardTypes::end);
  for (Cell c : obstacles()) set(c, BoardTypes::empty);
  for (Cell c : necessaries()) set(c, BoardTypes::necessary);
  return board;
}

Level RemoteLevel::ConvertLevel() const {
  Level level;
  level.boardTypes = GetBoard();
  level.remoteID = i;
  std::int32_t key = 0;
  // Keys run from 0 without gaps and equal the piece's index in `b`, because GetBlocks stops at
  // the first missing piece. The matrices can be moved out since the returned vector lives only
  // for this loop.
  for (CellMatrix& piece : GetBlocks()) level.blockGroups.emplace(key++, std::move(piece));
  level.paths = paths();
  return level;
}

// Returns the first fault found. The size checks come first because the cell checks measure
// against `w` and `h`.
std::string RemoteLevel::Fault() const {
  if (w <= 0 || h <= 0) {
    return Join("board size ", w, " x ", h, " is not positive");
  }
  if (static_cast<std::int64_t>(w) * h > maxBoardCells) {
    return Join("board size ", w, " x ", h, " exceeds ", maxBoardCells, " cells");
  }
  auto inside = [this](Cell c) { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; };
  // Both cells are required: an absent "s" or "e" reads as "", which ParseCell refuses. Empty "o",
  // "n" and "path" pass, having no items to check.
  for (auto [key, text] : {std::pair<const char*, const std::string*>{"s", &s}, {"e", &e}}) {
    auto cell = ParseCell(*text);
    if (!cell) return Join("\"", key, "\" \"", Shown(*text), "\" is not a cell");
    if (!inside(*cell)) return CellFault(key, *text, *this);
  }
  for (auto [key, text, separator] :
       {std::tuple<const char*, const std::string*, char>{"o", &o, '|'}, {"n", &n, '|'},
        {"path", &path, ','}}) {
    for (std::string_view item : Items(*text, separator)) {
      auto cell = ParseCell(item);
      if (!cell) return Join("item \"", Shown(item), "\" of \"", key, "\" is not a cell");
      // Anchors are never written into a matrix, and an anchor under a hole may lie off the board.
      if (separator == '|' && !inside(*cell)) return CellFault(key, std::string(item), *this);
    }
  }
  // A set counts distinct cells, so "1x1|1x1" counts once. The unchecked dereference relies on the
  // loop above having already returned for any malformed item of "n".
  std::set<Cell> necessary;
  for (std::string_view item : Items(n, '|')) necessary.insert(*ParseCell(item));
  if (static_cast<int>(necessary.size()) > maxNecessaryCells) {
    return Join("\"n\" names ", necessary.size(), " cells, more than ", maxNecessaryCells);
  }
  for (int k = 0; k < maxPieces; ++k) {
    const auto& piece = b[k];
    // Stops where GetBlocks stops, so a bad piece after the first missing one does not refuse the
    // record: it is never built.
    if (!piece || piece->empty()) break;
    const std::string key = Join("b", k);
    std::vector<std::string_view> columns = Items(*piece, '|');
    if (columns[0].empty()) return Join("piece \"", key, "\" has an empty first column");
    if (static_cast<std::int64_t>(columns.size()) * static_cast<std::int64_t>(columns[0].size()) >
        maxBoardCells) {
      return Join("piece \"", key, "\" is larger than any board");
    }
    for (std::string_view column : columns) {
      // Columns may be shorter than the first but not longer: "11|1" passes, "1|11" is refused.
      if (column.size() > columns[0].size()) {
        return Join("piece \"", key, "\" has a column longer than its first");
      }
      for (char ch : column) {
        if (ch < '0' || ch > '9') {
          return Join("piece \"", key, "\" holds \"", Shown(std::string_view(&ch, 1)),
                      "\", not a digit");
        }
      }
    }
  }
  return "";
}

bool RemoteLevel::FromJson(const nlohmann::json& record, RemoteLevel& out, std::string& fault) {
  // `out` starts from defaults, so nothing of an earlier record survives in it; after a failure it
  // may hold the keys read so far. Only types and integer ranges are checked here, while Fault
  // judges whether the level can be played.
  out = RemoteLevel();
  if (!record.is_object()) {
    fault = "the record is not an object";
    return false;
  }
  // A record without its remote id is still a playable level: it reads as id 0.
  if (!ReadInt(record, "i", out.i, fault, 0) || !ReadInt(record, "w", out.w, fault) ||
      !ReadInt(record, "h", out.h, fault)) {
    return false;
  }
  bool present = false;
  for (auto [key, target] :
       {std::pair<const char*, std::string*>{"s", &out.s}, {"e", &out.e}, {"o", &out.o},
        {"n", &out.n}, {"path", &out.path}}) {
    if (!ReadString(record, key, *target, present, fault)) return false;
  }
  for (int k = 0; k < maxPieces; ++k) {
    std::string text;
    if (!ReadString(record, Join("b", k), text, present, fault)) return false;
    // An empty text is stored as no piece, the same as null, so ToText writes either one back as
    // null.
    if (present && !text.empty()) out.b[k] = std::move(text);
  }
  // The format has room for five pieces, "b0" to "b4"; other keys ("b5", a newer format's
  // fields) are not read, so a text that grows stays playable.
  return true;
}

std::string RemoteLevel::ToText() const {
  // Dumping through the JSON library adds the quotes and escapes; it throws on text that is not
  // valid UTF-8. The object itself is joined by hand because the library's default object sorts
  // its keys, which would put "b0" ahead of "i".
  auto quoted = [](const std::string& text) { return nlohmann::json(text).dump(); };
  std::string out = Join("{\"i\":", i, ",\"w\":", w, ",\"h\":", h, ",\"s\":", quoted(s),
                         ",\"e\":", quoted(e), ",\"o\":", quoted(o), ",\"n\":", quoted(n));
  for (int k = 0; k < maxPieces; ++k) {
    out += Join(",\"b", k, "\":", b[k] ? quoted(*b[k]) : std::string("null"));
  }
  return out + Join(",\"path\":", quoted(path), "}");
}
