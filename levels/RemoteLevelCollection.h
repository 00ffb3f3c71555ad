// The whole level text: up to six arrays of level records, "w1" to "w6", one per world.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/Join.h"
#include "levels/RemoteLevel.h"

class RemoteLevelCollection {
 public:
  static constexpr int worldCount = 6;
  // worlds[N - 1] holds "wN": the levels of world order index N - 1; none where absent or null.
  std::array<std::optional<std::vector<RemoteLevel>>, worldCount> worlds;

  static std::string WorldKey(int orderIndex) { return Join("w", orderIndex + 1); }

  // Reads a level text whole. A text that is not JSON, or has any record that cannot be
  // played, is refused: false, and `fault` names the world key, the record position and why.
  static bool Read(const std::string& text, RemoteLevelCollection& out, std::string& fault);
};
