// Board pictures drawn without a GL context: each kind of cell in its own colour where the
// board puts it (row 0 at the bottom), pieces on their anchors and the route only with the
// solution, the waiting row under the board, and a sheet tile for every level.
#include <gtest/gtest.h>

#include <string>

#include "levels/RemoteLevel.h"
#include "tools/levelgen/BoardPicture.h"

namespace {

// 3 x 3: start (0, 0), end (2, 2), an obstacle at (2, 0), a gem at (0, 2); a bar up the
// middle column and a single block on the gem solve it.
Level Fixture() {
  RemoteLevel r;
  r.i = 1, r.w = 3, r.h = 3, r.s = "0x0", r.e = "2x2", r.o = "2x0", r.n = "0x2";
  r.b[0] = "111";
  r.b[1] = "1";
  r.path = "1x0,0x2";
  return r.ConvertLevel();
}

constexpr int kCell = 40;
// Pixel of a point inside cell (x, y) at fractions of the cell; row 0 at the bottom.
std::uint32_t At(const BoardPicture::Image& image, int x, int y, double fx = 0.5, double fy = 0.5) {
  const int margin = kCell / 3;
  const int left = (image.width - 3 * kCell) / 2;
  return image.At(left + static_cast<int>((x + fx) * kCell),
                  margin + static_cast<int>((3 - 1 - y + fy) * kCell));
}

TEST(BoardPicture, EveryCellShowsWhatItIsAndTheSolutionAddsPiecesAndRoute) {
  const Level level = Fixture();
  const BoardPicture::Image plain = BoardPicture::Board(level, kCell, false);
  const std::vector<Cell> route{{1, 0}, {1, 1}, {1, 2}, {0, 2}, {1, 2}, {2, 2}};
  const BoardPicture::Image solved = BoardPicture::Board(level, kCell, true, route);
  ASSERT_EQ(plain.width, solved.width);
  ASSERT_GT(plain.height, 3 * kCell) << "the waiting row lies under the board";
  const std::uint32_t open = At(plain, 1, 1, 0.3, 0.3);
  struct Case {
    const char* what;
    Cell cell;
    double fx, fy;
    bool differsFromOpen;  // in the plain picture
  };
  const Case cases[] = {
      {"start", {0, 0}, 0.3, 0.3, true}, {"end", {2, 2}, 0.3, 0.3, true},
      {"obstacle", {2, 0}, 0.3, 0.3, true}, {"gem", {0, 2}, 0.5, 0.5, true},
      {"open cell", {1, 2}, 0.3, 0.3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(plain, c.cell.x, c.cell.y, c.fx, c.fy) != open, c.differsFromOpen) << c.what;
  }
  EXPECT_NE(At(plain, 0, 0, 0.3, 0.3), At(plain, 2, 2, 0.3, 0.3)) << "start and end told apart";
  // The bar lies up the middle column in its colour, the gem's corner in the second piece's.
  EXPECT_NE(At(solved, 1, 1, 0.2, 0.2), open);
  EXPECT_EQ(At(solved, 1, 0, 0.2, 0.2), At(solved, 1, 2, 0.2, 0.2));
  EXPECT_NE(At(solved, 0, 2, 0.15, 0.15), At(solved, 1, 2, 0.2, 0.2));
  // The route runs through the middle of the column; the plain picture has none there.
  EXPECT_EQ(At(solved, 1, 1, 0.5, 0.5), 0xFFFFFFFFu);
  EXPECT_NE(At(plain, 1, 1, 0.5, 0.5), 0xFFFFFFFFu);
  // Nothing of the pieces on the plain board: the middle column is all open cells.
  EXPECT_EQ(At(plain, 1, 0, 0.2, 0.2), At(plain, 1, 2, 0.2, 0.2));
}

TEST(BoardPicture, ASheetHasATileForEveryLevel) {
  const Level level = Fixture();
  struct Case {
    int levels, columns;
    int width, height;  // in tiles
  };
  const Case cases[] = {{1, 10, 1, 1}, {10, 10, 10, 1}, {11, 10, 10, 2}, {7, 3, 3, 3}};
  for (const Case& c : cases) {
    std::vector<BoardPicture::SheetEntry> entries(static_cast<std::size_t>(c.levels),
                                                  {&level, 1, 2.5});
    const BoardPicture::Image sheet = BoardPicture::Sheet(entries, c.columns, 100);
    EXPECT_EQ(sheet.width, c.width * 100) << c.levels;
    EXPECT_EQ(sheet.height % c.height, 0) << c.levels;
    EXPECT_GT(sheet.height, c.height * 100) << "labels over each row of tiles";
  }
}

}  // namespace
