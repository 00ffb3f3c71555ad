// A width x height matrix of 32-bit cell codes indexed [x, y]: board types, the board's fill,
// piece shapes. Reads outside the matrix through At() give a default instead of touching memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/Cell.h"

class CellMatrix {
 public:
  CellMatrix() = default;
  // A negative size counts as 0.
  CellMatrix(std::int32_t width, std::int32_t height, std::int32_t value = 0)
      : width_(width > 0 && height > 0 ? width : 0),
        height_(width > 0 && height > 0 ? height : 0),
        values_(std::size_t(width_) * std::size_t(height_), value) {}

  std::int32_t Width() const { return width_; }    // first dimension (x)
  std::int32_t Height() const { return height_; }  // second dimension (y)
  Cell Size() const { return {width_, height_}; }
  bool Empty() const { return values_.empty(); }

  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  bool Contains(Cell c) const { return Contains(c.x, c.y); }

  // Unchecked access: the cell must lie inside (Contains).
  std::int32_t& operator()(std::int32_t x, std::int32_t y) { return values_[Index(x, y)]; }
  std::int32_t operator()(std::int32_t x, std::int32_t y) const { return values_[Index(x, y)]; }
  std::int32_t& operator[](Cell c) { return values_[Index(c.x, c.y)]; }
  std::int32_t operator[](Cell c) const { return values_[Index(c.x, c.y)]; }

  // Checked read: `outside` for a cell outside the matrix.
  std::int32_t At(Cell c, std::int32_t outside = 0) const {
    return Contains(c) ? values_[Index(c.x, c.y)] : outside;
  }

  void Fill(std::int32_t value) { values_.assign(values_.size(), value); }

  friend bool operator==(const CellMatrix&, const CellMatrix&) = default;

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return std::size_t(x) * std::size_t(height_) + std::size_t(y);
  }

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::int32_t> values_;  // column by column: [x * height + y]
};
