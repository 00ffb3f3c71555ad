// A board cell: column x and row y, the one position type of boards, pieces and routes.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

struct Cell {
  std::int32_t x = 0;  // column: first matrix dimension, world +X
  std::int32_t y = 0;  // row: second matrix dimension, world +Z

  friend constexpr bool operator==(Cell, Cell) = default;
  friend constexpr auto operator<=>(Cell, Cell) = default;
  friend constexpr Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
};

// Prints "(x, y)"; also what test failures show.
std::ostream& operator<<(std::ostream& out, Cell cell);

template <>
struct std::hash<Cell> {
  std::size_t operator()(Cell c) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t(std::uint32_t(c.x)) << 32) |
                                      std::uint32_t(c.y));
  }
};
