// Pictures of boards drawn by the CPU into RGBA pixels, so they need no GL context: the start,
// the end, obstacles, necessary cells (gems), the pieces in the waiting row under the board,
// and for a solution the pieces on their anchors with the route; and contact sheets of many
// boards, each numbered and with its difficulty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "puzzle/Cell.h"

class BoardPicture {
 public:
  struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    Image() = default;
    Image(int w, int h);
    std::uint32_t At(int x, int y) const;  // 0xRRGGBBAA
  };

  // One board at `cell` pixels a cell; with `route` (cells from next to the start to the end)
  // the pieces lie on their anchors and the route is drawn over them.
  static Image Board(const Level& level, int cell, bool solution,
                     const std::vector<Cell>& route = {});

  struct SheetEntry {
    const Level* level = nullptr;
    int number = 0;          // play index shown
    double difficulty = 0;   // shown with one decimal
  };
  // Tiles of `tile` pixels in rows of `columns`, each a board fitted in with its labels.
  static Image Sheet(const std::vector<SheetEntry>& entries, int columns = 10, int tile = 180);

  // Writes a PNG; false (and a log line) when it cannot.
  static bool WritePng(const std::string& path, const Image& image);
};
