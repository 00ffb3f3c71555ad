// Board cell codes, shared by the level text, the board and the route search.
#pragma once

#include <cstdint>

struct BoardTypes {
  static constexpr std::int32_t empty = 0;       // no usable cell; what an obstacle becomes
  static constexpr std::int32_t standart = 1;    // free cell that accepts a block
  static constexpr std::int32_t start = 2;       // the route's first cell
  static constexpr std::int32_t impassable = 3;  // blocked cell; the level text never makes it
  static constexpr std::int32_t necessary = 4;   // free cell the route must pass
  static constexpr std::int32_t end = 5;         // the route's last cell
};
