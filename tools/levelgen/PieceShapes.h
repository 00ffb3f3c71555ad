// The pieces both level makers lay: shapes of two to five blocks as cell sets, turned and
// mirrored, and written as a level record writes them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "levels/Join.h"
#include "puzzle/Cell.h"

namespace levelgen {

using Shape = std::vector<Cell>;

// Pieces of two to five blocks, as cell sets; each is also turned and mirrored.
inline const std::vector<Shape> kShapes = {
    {{0, 0}, {0, 1}},
    {{0, 0}, {0, 1}, {0, 2}},
    {{0, 0}, {0, 1}, {1, 1}},
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}},
    {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}},
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}},
    {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}},
    {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}},
    {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},
    {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}},
    {{0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}},
};

inline Shape Normalize(Shape s) {
  int mx = 1 << 30, my = 1 << 30;
  for (Cell c : s) mx = std::min(mx, c.x), my = std::min(my, c.y);
  for (Cell& c : s) c = {c.x - mx, c.y - my};
  std::sort(s.begin(), s.end());
  return s;
}

inline Shape Orient(const Shape& s, int orientation) {
  Shape out;
  for (Cell c : s) {
    Cell t = c;
    for (int r = 0; r < orientation % 4; ++r) t = {t.y, -t.x};
    if (orientation >= 4) t = {-t.x, t.y};
    out.push_back(t);
  }
  return Normalize(out);
}

// Column by column, "|" between columns, one digit a cell from y = 0 up.
inline std::string Encode(const Shape& s) {
  int w = 0, h = 0;
  for (Cell c : s) w = std::max(w, c.x + 1), h = std::max(h, c.y + 1);
  std::string text;
  for (int x = 0; x < w; ++x) {
    if (x) text += '|';
    for (int y = 0; y < h; ++y) {
      text += std::find(s.begin(), s.end(), Cell{x, y}) != s.end() ? '1' : '0';
    }
  }
  return text;
}

inline std::string CellText(Cell c) { return Join(c.x, "x", c.y); }

}  // namespace levelgen
