// Drawing is filled rectangles, circles and diamonds, a thick line from stamped discs and a
// 3 x 5 pixel font for numbers, all straight into the pixel buffer. Board row 0 is at the
// bottom, as the camera shows it.
#include "tools/levelgen/BoardPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/Screenshot.h"
#include "puzzle/BoardTypes.h"

namespace {

// Paints levels into RGBA buffers, one at a time in Board or as a labelled grid in Sheet, which
// calls Board for each entry and copies the result into its tile. Drawing goes through Canvas,
// whose shapes all end in Pixel, where anything outside the image is dropped. Canvas keeps a
// reference, so the image must outlive it. Later drawing overwrites earlier drawing, which makes
// the order of steps in Board matter. Sheet works out Board's picture size in advance, so the size
// formulas in the two must change together.
struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kBackground{38, 50, 64};
constexpr Rgb kCell{226, 218, 196};
constexpr Rgb kCellEdge{176, 166, 140};
constexpr Rgb kObstacle{70, 78, 90};
constexpr Rgb kObstacleMark{52, 58, 68};
constexpr Rgb kStart{76, 175, 96};
constexpr Rgb kEnd{214, 84, 64};
constexpr Rgb kGem{250, 206, 56};
constexpr Rgb kGemEdge{160, 110, 20};
constexpr Rgb kRoute{255, 255, 255};
constexpr Rgb kWaiting{52, 66, 82};
constexpr Rgb kText{236, 240, 244};
constexpr Rgb kPieces[5] = {{66, 133, 214}, {232, 146, 48}, {150, 92, 200}, {40, 170, 160}, {220, 90, 150}};

// Digits, '.', '-' and ' ' as 3 x 5 bits, top row first, left bit high.
const char* kGlyphChars = "0123456789.- ";
// Must stay in the order of kGlyphChars, because Text uses a character's position there as the
// index here.
constexpr std::uint8_t kGlyphs[13][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    {0, 0, 0, 0, 2}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 0}};

class Canvas {
 public:
  explicit Canvas(BoardPicture::Image& image) : image_(image) {}

  void Pixel(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    std::uint8_t* p = &image_.rgba[static_cast<std::size_t>((y * image_.width + x) * 4)];
    // Paint replaces what was there and is always opaque; nothing is blended.
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  void Rect(int x, int y, int w, int h, Rgb c) {
    // Clipping the bounds first saves walking pixels outside the image. A zero or negative size
    // leaves the loops empty.
    for (int j = std::max(0, y); j < std::min(image_.height, y + h); ++j) {
      for (int i = std::max(0, x); i < std::min(image_.width, x + w); ++i) Pixel(i, j, c);
    }
  }
  // Tests pixel centres, hence the 0.5: radius 1 at (5, 5) fills the four pixels around that
  // point. The scanned box is a pixel larger each way because the casts cut off fractions.
  void Disc(double cx, double cy, double radius, Rgb c) {
    for (int j = static_cast<int>(cy - radius) - 1; j <= static_cast<int>(cy + radius) + 1; ++j) {
      for (int i = static_cast<int>(cx - radius) - 1; i <= static_cast<int>(cx + radius) + 1; ++i) {
        const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
        if (dx * dx + dy * dy <= radius * radius) Pixel(i, j, c);
      }
    }
  }
  void Diamond(double cx, double cy, double radius, Rgb c) {
    for (int j = static_cast<int>(cy - radius) - 1; j <= static_cast<int>(cy + radius) + 1; ++j) {
      for (int i = static_cast<int>(cx - radius) - 1; i <= static_cast<int>(cx + radius) + 1; ++i) {
        if (std::abs(i + 0.5 - cx) + std::abs(j + 0.5 - cy) <= radius) Pixel(i, j, c);
      }
    }
  }
  void Line(double x0, double y0, double x1, double y1, double width, Rgb c) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // About one disc a pixel, so the stamps overlap into a solid line. At least one step keeps a
    // line of no length from dividing by zero; it becomes a dot. From (0, 0) to (3, 4) the length
    // is 5, giving 6 discs.
    const int steps = std::max(1, static_cast<int>(length));
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5, c);
    }
  }
  // Text of digits, '.', '-' and spaces, `scale` pixels a font pixel, top-left at (x, y).
  void Text(int x, int y, const std::string& text, int scale, Rgb c) {
    for (char ch : text) {
      const char* found = std::strchr(kGlyphChars, ch);
      // strchr also matches the string's closing zero, so a zero character needs the second test.
      // A character without a glyph just leaves a space.
      if (found && *found) {
        const auto& glyph = kGlyphs[found - kGlyphChars];
        for (int row = 0; row < 5; ++row) {
          for (int col = 0; col < 3; ++col) {
            if (glyph[row] & (4 >> col)) Rect(x + col * scale, y + row * scale, scale, scale, c);
          }
        }
      }
      // Three columns and a blank one: at scale 3 each character takes 12 pixels.
      x += 4 * scale;
    }
  }
  void Blit(const BoardPicture::Image& from, int x, int y) {
    for (int j = 0; j < from.height; ++j) {
      for (int i = 0; i < from.width; ++i) {
        const std::uint32_t v = from.At(i, j);
        // The source's alpha in the low byte is ignored, as Pixel writes its own.
        Pixel(x + i, y + j, {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 8)});
      }
    }
  }

 private:
  BoardPicture::Image& image_;
};

int PieceRows(const Level& level) {
  int rows = 0;
  for (const auto& [key, piece] : level.blockGroups) rows = std::max(rows, piece.Height());
  return rows;
}

// Width of all pieces side by side with one empty column between them: widths 2 and 3 give 3 + 4 -
// 1 = 6. Without pieces the sum is -1, raised to 0.
int PieceColumns(const Level& level) {
  int columns = 0;
  for (const auto& [key, piece] : level.blockGroups) columns += piece.Width() + 1;
  return std::max(0, columns - 1);
}

}  // namespace

// Pixels start as transparent black. The product is worked out in int before the cast, so w * h *
// 4 has to fit an int.
BoardPicture::Image::Image(int w, int h)
    : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 0) {}

// Red is the highest byte and alpha the lowest, so 1, 2, 3, 255 gives 0x010203FF. Unlike
// Canvas::Pixel this has no range check, so the caller must stay inside the image.
std::uint32_t BoardPicture::Image::At(int x, int y) const {
  const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

BoardPicture::Image BoardPicture::Board(const Level& level, int cell, bool solution,
                                        const std::vector<Cell>& route) {
  const CellMatrix& types = level.boardTypes;
  // At least one cell each way, so a level with an empty board still gets a picture of positive
  // size.
  const int w = std::max(1, types.Width()), h = std::max(1, types.Height());
  const int margin = std::max(4, cell / 3);
  const int small = std::max(3, cell / 2);  // a waiting piece's block
  // With 40-pixel cells the margin is 13 and a waiting block 20, so pieces 3 rows tall need 60 +
  // 26 = 86 pixels.
  const int waitingHeight = PieceRows(level) * small + 2 * margin;
  const int width = std::max(w * cell, PieceColumns(level) * small) + 2 * margin;
  const int height = h * cell + 2 * margin + waitingHeight;
  Image image(width, height);
  Canvas canvas(image);
  canvas.Rect(0, 0, width, height, kBackground);
  const int left = (width - w * cell) / 2, top = margin;
  // Pixel rectangle of a board cell, row 0 at the bottom.
  auto cellX = [&](int x) { return left + x * cell; };
  // Image rows count downwards, so y is flipped: with 5 rows, 40-pixel cells and a margin of 13,
  // row 0 starts at 173 and row 4 at 13.
  auto cellY = [&](int y) { return top + (h - 1 - y) * cell; };
  const int gap = std::max(1, cell / 16);

  for (int x = 0; x < types.Width(); ++x) {
    for (int y = 0; y < types.Height(); ++y) {
      const int px = cellX(x), py = cellY(y);
      const std::int32_t code = types(x, y);
      if (code == BoardTypes::empty || code == BoardTypes::impassable) {
        canvas.Rect(px + gap, py + gap, cell - 2 * gap, cell - 2 * gap, kObstacle);
        // The size is what remains after a third on both sides, so rounding cannot push the mark
        // off centre: 13 + 14 + 13 = 40.
        canvas.Rect(px + cell / 3, py + cell / 3, cell - 2 * (cell / 3), cell - 2 * (cell / 3),
                    kObstacleMark);
        continue;
      }
      const Rgb face = code == BoardTypes::start ? kStart : code == BoardTypes::end ? kEnd : kCell;
      canvas.Rect(px + gap, py + gap, cell - 2 * gap, cell - 2 * gap, kCellEdge);
      canvas.Rect(px + 2 * gap, py + 2 * gap, cell - 4 * gap, cell - 4 * gap, face);
      if (code == BoardTypes::start) canvas.Disc(px + cell / 2.0, py + cell / 2.0, cell * 0.2, kText);
      if (code == BoardTypes::end) {
        canvas.Rect(px + cell / 3, py + cell / 3, cell - 2 * (cell / 3), cell - 2 * (cell / 3), kText);
      }
    }
  }
  // Pieces on their anchors.
  if (solution) {
    int k = 0;
    for (const auto& [key, piece] : level.blockGroups) {
      const Rgb colour = kPieces[k % 5];
      // A piece without an anchor in the level's paths is left off the board, but k still advances
      // so that later pieces keep their colours and anchors.
      if (static_cast<std::size_t>(k) < level.paths.size()) {
        const Cell anchor = level.paths[static_cast<std::size_t>(k)];
        for (int i = 0; i < piece.Width(); ++i) {
          for (int j = 0; j < piece.Height(); ++j) {
            // Values below 1 are holes in the piece's box; blocks that would fall off the board
            // are skipped.
            if (piece(i, j) < 1 || !types.Contains(anchor.x + i, anchor.y + j)) continue;
            canvas.Rect(cellX(anchor.x + i) + 2 * gap, cellY(anchor.y + j) + 2 * gap,
                        cell - 4 * gap, cell - 4 * gap, colour);
          }
        }
      }
      ++k;
    }
  }
  // Gems over whatever covers their cells.
  for (int x = 0; x < types.Width(); ++x) {
    for (int y = 0; y < types.Height(); ++y) {
      if (types(x, y) != BoardTypes::necessary) continue;
      const double cx = cellX(x) + cell / 2.0, cy = cellY(y) + cell / 2.0;
      // The larger diamond goes first and shows as a rim around the smaller one.
      canvas.Diamond(cx, cy, cell * 0.3, kGemEdge);
      canvas.Diamond(cx, cy, cell * 0.22, kGem);
    }
  }
  // The route from the start's centre through each cell's.
  if (solution && !route.empty()) {
    // Without a start cell the route is drawn from (0, 0).
    Cell from{0, 0};
    for (int x = 0; x < types.Width(); ++x) {
      for (int y = 0; y < types.Height(); ++y) {
        if (types(x, y) == BoardTypes::start) from = {x, y};
      }
    }
    for (Cell to : route) {
      canvas.Line(cellX(from.x) + cell / 2.0, cellY(from.y) + cell / 2.0, cellX(to.x) + cell / 2.0,
                  cellY(to.y) + cell / 2.0, std::max(2.0, cell / 8.0), kRoute);
      from = to;
    }
  }
  // The waiting row.
  const int waitingTop = top + h * cell + margin;
  // The band reaches half a margin above the tallest piece: with a margin of 13 it starts 6 pixels
  // above it and ends 12 above the picture's bottom edge.
  canvas.Rect(0, waitingTop - margin / 2, width, waitingHeight - margin / 2, kWaiting);
  int x = (width - PieceColumns(level) * small) / 2;
  int k = 0;
  for (const auto& [key, piece] : level.blockGroups) {
    // k starts again from 0 over the same groups, so a piece has the same colour here as on the
    // board. Colours repeat after five pieces.
    const Rgb colour = kPieces[k++ % 5];
    for (int i = 0; i < piece.Width(); ++i) {
      for (int j = 0; j < piece.Height(); ++j) {
        if (piece(i, j) < 1) continue;
        // Row 0 of a piece is its lowest, so pieces of different heights stand on one line.
        const int py = waitingTop + (PieceRows(level) - 1 - j) * small;
        // A pixel off each side separates the blocks. The minimum of 3 for `small` leaves at least
        // one pixel to draw.
        canvas.Rect(x + i * small + 1, py + 1, small - 2, small - 2, colour);
      }
    }
    x += (piece.Width() + 1) * small;
  }
  return image;
}

BoardPicture::Image BoardPicture::Sheet(const std::vector<SheetEntry>& entries, int columns,
                                        int tile) {
  // Never more columns than entries and never fewer than one, so an empty list gives one blank
  // tile.
  columns = std::max(1, std::min<int>(columns, static_cast<int>(std::max<std::size_t>(entries.size(), 1))));
  // Rounds up, so 10 entries in 4 columns make (10 + 3) / 4 = 3 rows.
  const int rows = static_cast<int>((entries.size() + static_cast<std::size_t>(columns) - 1) /
                                    static_cast<std::size_t>(columns));
  const int label = 22;
  Image image(columns * tile, std::max(1, rows) * (tile + label));
  Canvas canvas(image);
  canvas.Rect(0, 0, image.width, image.height, {24, 30, 38});
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const int tx = static_cast<int>(e % static_cast<std::size_t>(columns)) * tile;
    const int ty = static_cast<int>(e / static_cast<std::size_t>(columns)) * (tile + label);
    char difficulty[32];
    std::snprintf(difficulty, sizeof difficulty, "%.1f", entries[e].difficulty);
    canvas.Text(tx + 6, ty + 5, std::to_string(entries[e].number), 3, kGem);
    const std::string d = difficulty;
    // Right-aligned 6 pixels from the tile's edge. The 3 takes back the blank column after the
    // last character: "4.5" is 36 - 3 = 33 pixels wide and starts 39 before the edge.
    canvas.Text(tx + tile - 6 - static_cast<int>(d.size()) * 12 + 3, ty + 5, d, 3, kText);
    const Level& level = *entries[e].level;
    // The largest cell that fits the board and its waiting row into the tile.
    const int w = std::max(1, level.boardTypes.Width()), h = std::max(1, level.boardTypes.Height());
    int cell = 4;
    // Counts down so the first fit is the largest. A 6 x 6 board with pieces 3 rows tall and 10
    // columns in all gets 22 in a 200-pixel tile: 193 pixels tall, where 23 would need 199 and
    // only 196 are allowed. If nothing fits, 4 is used and the picture is larger than that limit.
    for (int c = 40; c >= 4; --c) {
      const int margin = std::max(4, c / 3), small = std::max(3, c / 2);
      const int bw = std::max(w * c, PieceColumns(level) * small) + 2 * margin;
      const int bh = h * c + 4 * margin + PieceRows(level) * small;
      if (bw <= tile - 4 && bh <= tile - 4) {
        cell = c;
        break;
      }
    }
    // Drawn without the solution, so the pieces appear in the waiting row only.
    const Image board = Board(level, cell, false);
    canvas.Blit(board, tx + (tile - board.width) / 2, ty + label + (tile - board.height) / 2);
  }
  return image;
}

bool BoardPicture::WritePng(const std::string& path, const Image& image) {
  return engine::Screenshot::WritePng(path, image.width, image.height, image.rgba);
}
