// Finding each record's own bytes in a level text: a small walk over text that the JSON
// reader has already accepted, tracking strings and nesting, so nothing is re-written.
#include "tools/levelgen/LevelPack.h"

#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "levels/Join.h"
#include "levels/Level.h"
#include "levels/LevelCheck.h"

namespace {

// A cursor over text it only refers to, so the text must outlive it. Each method leaves `at` just
// past what it read. It reports no errors, which is why the text has to be parsed as valid JSON
// first.
struct Walk {
  const std::string& text;
  std::size_t at = 0;

  void Space() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  std::string String() {  // at the opening quote; returns the raw contents
    // Steps over the opening quote. The loop then takes a backslash and the character after it
    // together, so an escaped quote does not end the string.
    const std::size_t open = ++at;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    // The length is taken before `at` moves on past the closing quote.
    return text.substr(open, at++ - open);
  }
  // Skips one value of any kind, calling itself for nested ones. Brackets inside strings cannot
  // upset the nesting, because String consumes them whole.
  void Value() {
    Space();
    if (at >= text.size()) return;
    const char c = text[at];
    if (c == '"') {
      String();
    } else if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++at;
      Space();
      while (at < text.size() && text[at] != close) {
        if (c == '{') {
          String();
          Space();
          ++at;  // ':'
        }
        Value();
        Space();
        // The last item has no comma after it; the cursor then rests on the closing bracket and
        // the loop ends.
        if (text[at] == ',') ++at;
        Space();
      }
      ++at;
    } else {
      // A number, true, false or null has no closing mark of its own, so it ends at the next
      // comma, bracket or space.
      while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' &&
             !std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
      }
    }
  }
};

}  // namespace

// The JSON parser only judges the text here; the records are cut from the original characters,
// which keeps their spacing and number forms. `out` is cleared first, so a failure leaves every
// world absent.
bool LevelPack::Split(const std::string& text, RecordTexts& out, std::string& fault) {
  out = RecordTexts();
  // With exceptions turned off, bad text comes back as a discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fault = "the text is not a JSON object";
    return false;
  }
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    auto it = root.find(RemoteLevelCollection::WorldKey(w));
    if (it != root.end() && !it->is_null() && !it->is_array()) {
      fault = ::Join("\"", RemoteLevelCollection::WorldKey(w), "\" is not an array");
      return false;
    }
  }
  Walk walk{text};
  walk.Space();
  ++walk.at;  // '{'
  walk.Space();
  while (walk.at < text.size() && text[walk.at] != '}') {
    const std::string key = walk.String();
    walk.Space();
    ++walk.at;  // ':'
    walk.Space();
    int world = -1;
    for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
      if (key == RemoteLevelCollection::WorldKey(w)) world = w;
    }
    // A null world or an unknown key goes to the other branch, which steps over its value and
    // stores nothing.
    if (world >= 0 && text[walk.at] == '[') {
      std::vector<std::string> records;
      ++walk.at;
      walk.Space();
      while (walk.at < text.size() && text[walk.at] != ']') {
        const std::size_t begin = walk.at;
        walk.Value();
        // The slice runs from the first character of the value to its last, without the spaces or
        // comma around it: `[ {"i":1} , {"i":2} ]` gives `{"i":1}` and `{"i":2}`.
        records.push_back(text.substr(begin, walk.at - begin));
        walk.Space();
        if (text[walk.at] == ',') ++walk.at;
        walk.Space();
      }
      ++walk.at;
      // A repeated key: the reader keeps the last, and so does this.
      out[static_cast<std::size_t>(world)] = std::move(records);
    } else {
      walk.Value();
    }
    walk.Space();
    if (walk.at < text.size() && text[walk.at] == ',') ++walk.at;
    walk.Space();
  }
  return true;
}

// `orderIndex` counts from 0 and must be below worldCount, as it is used unchecked as an array
// index. `out` is written only on success.
bool LevelPack::RecordsFor(const std::string& text, int orderIndex,
                           std::vector<std::string>& out, std::string& fault) {
  RecordTexts worlds;
  if (!Split(text, worlds, fault)) return false;
  // Tests that the key is present, not that it has records: an empty array under the right key is
  // accepted as no additions.
  if (worlds[static_cast<std::size_t>(orderIndex)]) {
    out = *worlds[static_cast<std::size_t>(orderIndex)];
    return true;
  }
  const std::optional<std::vector<std::string>>* only = nullptr;
  int present = 0;
  for (const auto& world : worlds) {
    // `only` ends on the last world present, so it is the sole one just when `present` is 1.
    if (world) ++present, only = &world;
  }
  if (present != 1) {
    fault = ::Join("it has no \"", RemoteLevelCollection::WorldKey(orderIndex), "\" and ",
                   present == 0 ? "no world at all" : "more than one other world");
    return false;
  }
  out = **only;
  return true;
}

// Inside the class this name hides the free function, hence `::Join` for building strings. With
// records A and B in the base and C added, the world is written A, B, C, so A and B keep indexes 0
// and 1.
std::string LevelPack::Join(const RecordTexts& base, const RecordTexts& additions) {
  std::string text = "{";
  bool firstWorld = true;
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    const auto& kept = base[static_cast<std::size_t>(w)];
    const auto& added = additions[static_cast<std::size_t>(w)];
    // A world neither side has gets no key at all, while one with an empty array is still written.
    if (!kept && !added) continue;
    std::vector<std::string> records = kept.value_or(std::vector<std::string>());
    if (added) records.insert(records.end(), added->begin(), added->end());
    text += ::Join(firstWorld ? "" : ",\n", "\"", RemoteLevelCollection::WorldKey(w), "\":[\n");
    firstWorld = false;
    for (std::size_t k = 0; k < records.size(); ++k) {
      text += records[k];
      text += k + 1 < records.size() ? ",\n" : "\n";
    }
    text += "]";
  }
  return text + "}\n";
}

// Stops at the first fault, going through worlds in key order and records in play order.
std::string LevelPack::Check(const std::string& text) {
  RemoteLevelCollection collection;
  std::string fault;
  if (!RemoteLevelCollection::Read(text, collection, fault)) return fault;
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    const auto& records = collection.worlds[static_cast<std::size_t>(w)];
    if (!records) continue;
    // A fresh set for each world, so the same id may appear in two different worlds.
    std::set<std::int32_t> ids;
    for (std::size_t p = 0; p < records->size(); ++p) {
      const RemoteLevel& record = (*records)[p];
      const std::string where = ::Join("\"", RemoteLevelCollection::WorldKey(w), "\" level ",
                                       p + 1, " (id ", record.remoteID(), ")");
      if (!ids.insert(record.remoteID()).second) return where + ": the remote id is taken";
      const Level level = record.ConvertLevel();
      LevelCheck check(level);
      // The generator puts its chains through these two tests before it adds obstacles; here they
      // run on the finished record.
      if (!check.SolvedAtAnchors()) return where + ": not solved with its pieces at their anchors";
      if (!check.EveryPieceNeeded()) return where + ": a piece is not needed";
    }
  }
  return "";
}
