// Piece cell codes: a hole in the piece's rectangle or a solid block.
#pragma once

#include <cstdint>

struct BlockTypes {
  static constexpr std::int32_t empty = 0;     // hole; never placed
  static constexpr std::int32_t standart = 1;  // a solid block
};
