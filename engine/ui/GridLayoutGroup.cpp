// Grid placement of children.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Places the active child rectangles in equal cells. SetLayout takes one list of children, sizes
// the grid from its length and positions each child from its index, so inactive children and those
// without a RectTransform leave no gap.
std::vector<RectTransform*> LaidOutChildren(const Transform& t) {
  std::vector<RectTransform*> out;
  for (Transform* child : t.children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) out.push_back(r);
  }
  return out;
}

}  // namespace

glm::ivec2 GridLayoutGroup::GridSize() const {
  return GridSizeFor(static_cast<int>(LaidOutChildren(transform()).size()));
}

glm::ivec2 GridLayoutGroup::GridSizeFor(int n) const {
  if (n == 0) return {0, 0};
  int columns = 1;
  int count = std::max(constraintCount, 1);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up, so 7 children in 3 rows get 3 columns; 4 children get 2 columns and so fill only
    // 2 rows.
    columns = (n + count - 1) / count;
  } else {
    float width = 0.0f;
    if (auto* r = GetComponent<RectTransform>()) width = r->rect().width;
    float inner = width - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    // The last cell has no spacing after it, so one spacing is added before dividing: 320 units
    // with cells of 100 and spacing of 10 give 330 / 110 = 3. The 0.001 absorbs rounding error.
    columns = step > 0.0f ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : n;
    columns = std::max(columns, 1);
  }
  columns = std::min(columns, n);
  return {columns, (n + columns - 1) / columns};
}

void GridLayoutGroup::SetLayout() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> children = LaidOutChildren(transform());
  if (children.empty()) return;
  glm::ivec2 grid = GridSizeFor(static_cast<int>(children.size()));
  Rect r = self->rect();
  glm::vec2 block{grid.x * cellSize.x + (grid.x - 1) * spacing.x,
                  grid.y * cellSize.y + (grid.y - 1) * spacing.y};
  glm::vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  // Relies on the enum's order, three to a row: MiddleRight is 5, so fx is 1 and fy is 0.5.
  int a = static_cast<int>(childAlignment);
  float fx = (a % 3) * 0.5f;  // share of the free space left of the block
  float fy = (a / 3) * 0.5f;  // share above it
  glm::vec2 start{padding.left + (inner.x - block.x) * fx, padding.top + (inner.y - block.y) * fy};
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    int column = static_cast<int>(i) % grid.x;
    int row = static_cast<int>(i) / grid.x;
    float x = start.x + column * (cellSize.x + spacing.x);  // from the left edge
    float y = start.y + row * (cellSize.y + spacing.y);     // down from the top edge
    c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    c->SetSizeDelta(cellSize);
    // y is negated because anchored positions grow upwards from the top edge. A 100-unit cell with
    // its pivot at the centre goes to (50, -50) when x and y are 0.
    c->SetAnchoredPosition({x + cellSize.x * c->pivot().x, -y - cellSize.y * (1.0f - c->pivot().y)});
  }
}

}  // namespace engine
