// A width x height matrix of scene object handles indexed [x, y], as the board keeps its cell
// objects and the blocks covering them. Reads outside give null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "puzzle/Cell.h"

class ObjectMatrix {
 public:
  ObjectMatrix() = default;
  ObjectMatrix(std::int32_t width, std::int32_t height)
      : width_(width > 0 && height > 0 ? width : 0),
        height_(width > 0 && height > 0 ? height : 0),
        values_(std::size_t(width_) * std::size_t(height_)) {}

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool Empty() const { return values_.empty(); }
  bool Contains(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  // The object at a cell; null outside the matrix or when it is gone.
  engine::GameObject* At(Cell c) const { return Contains(c) ? values_[Index(c)].get() : nullptr; }
  // Writes are ignored outside the matrix.
  void Set(Cell c, engine::GameObject* object) {
    if (Contains(c)) values_[Index(c)] = engine::Ref<engine::GameObject>(object);
  }

 private:
  std::size_t Index(Cell c) const {
    return std::size_t(c.x) * std::size_t(height_) + std::size_t(c.y);
  }
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<engine::Ref<engine::GameObject>> values_;
};
