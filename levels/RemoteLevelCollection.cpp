// Reading a level text as a whole, refusing it at its first unplayable record.
#include "levels/RemoteLevelCollection.h"

#include <nlohmann/json.hpp>

#include "levels/Join.h"

// Takes the worlds in key order and each record through RemoteLevel::FromJson and then Fault,
// stopping at the first that fails; a world is stored only once all its records have passed.
bool RemoteLevelCollection::Read(const std::string& text, RemoteLevelCollection& out,
                                 std::string& fault) {
  // After a refusal out may still hold the worlds before the failing one.
  out = RemoteLevelCollection();
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    fault = "the text is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    fault = "the text is not a JSON object";
    return false;
  }
  for (int world = 0; world < worldCount; ++world) {
    const std::string key = WorldKey(world);
    auto it = root.find(key);
    // A skipped world stays nullopt, while an empty array is stored as an empty list.
    if (it == root.end() || it->is_null()) continue;
    if (!it->is_array()) {
      fault = Join("\"", key, "\" is not an array");
      return false;
    }
    std::vector<RemoteLevel> records;
    records.reserve(it->size());
    for (std::size_t p = 0; p < it->size(); ++p) {
      RemoteLevel record;
      std::string why;
      if (!RemoteLevel::FromJson((*it)[p], record, why)) {
        // No id here, as FromJson may fail before reading it. The third record shows as record 2
        // (level 3).
        fault = Join("\"", key, "\" record ", p, " (level ", p + 1, "): ", why);
        return false;
      }
      if (why = record.Fault(); !why.empty()) {
        fault = Join("\"", key, "\" record ", p, " (level ", p + 1, ", id ", record.remoteID(),
                     "): ", why);
        return false;
      }
      records.push_back(std::move(record));
    }
    out.worlds[static_cast<std::size_t>(world)] = std::move(records);
  }
  return true;
}
