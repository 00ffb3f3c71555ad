// Lays its active children out in a grid of equal cells, row by row from the top-left corner:
// cell size, spacing, padding, and a fixed number of columns (or as many as fit).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, UiBehaviour> {
 public:
  UiRole uiRole() const override { return UiRole::Layout; }
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  // Where the block of cells sits when it is smaller than the space inside the padding.
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };
  struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // canvas units
  };

  glm::vec2 cellSize{100.0f, 100.0f};  // canvas units
  glm::vec2 spacing{0.0f, 0.0f};       // canvas units between cells
  Padding padding;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns or rows for the fixed constraints
  Alignment childAlignment = Alignment::UpperLeft;

  // Places the children now (the UI system does it every frame before drawing). Each child
  // gets anchors and pivot-relative position at the top-left corner and the cell's size.
  void SetLayout();
  // Columns and rows the current children take.
  glm::ivec2 GridSize() const;

 private:
  glm::ivec2 GridSizeFor(int childCount) const;
};

}  // namespace engine
