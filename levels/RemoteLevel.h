// One level record of the level text, as written, with the board and pieces computed from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "levels/Level.h"
#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

class RemoteLevel {
 public:
  static constexpr int maxPieces = 5;
  static constexpr std::int64_t maxBoardCells = 10000;
  // The route search tries every order of the necessary cells (n! of them) on each drop; past
  // this many a level would stall the game.
  static constexpr int maxNecessaryCells = 8;

  // The raw keys of the record; absent or null strings read as "", an absent or null "i" as 0.
  // Keys other than these (a "b5", say) are not read.
  std::int32_t i = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  std::string s, e, o, n, path;
  std::optional<std::string> b[maxPieces];  // "b0" to "b4"; none where null, absent or ""

  std::int32_t remoteID() const { return i; }
  std::int32_t width() const { return w; }
  std::int32_t height() const { return h; }
  Cell startPoint() const;
  Cell endPoint() const;
  std::vector<Cell> obstacles() const;
  std::vector<Cell> necessaries() const;
  std::vector<Cell> paths() const;

  // Pieces up to the first missing one, each [columns, length of the first column].
  std::vector<CellMatrix> GetBlocks() const;
  // The board [w, h]: standart everywhere, then start, end, obstacles (empty), necessaries.
  CellMatrix GetBoard() const;
  // A new Level from this record; the caller sets its levelID.
  Level ConvertLevel() const;

  // Why this record cannot be played (bad cell text, cell off the board, bad size or piece),
  // or "" when it can. The board and pieces of a record that passes never write off a matrix.
  std::string Fault() const;

  // The record as the built-in text writes it: one line, keys in order "i", "w", "h", "s",
  // "e", "o", "n", "b0" to "b4" (null where there is no piece), "path".
  std::string ToText() const;

  // Reads one record from JSON; false with a reason when a key has the wrong type or "w" or
  // "h" is missing.
  static bool FromJson(const nlohmann::json& record, RemoteLevel& out, std::string& fault);

  // "3x5" -> (3, 5): two decimal 32-bit integers joined by "x", nothing else.
  static std::optional<Cell> ParseCell(std::string_view text);
  // Items of a list split on separator; nullopt names the first malformed item in badItem.
  static std::optional<std::vector<Cell>> ParseCellList(std::string_view text, char separator,
                                                        std::string* badItem = nullptr);

 private:
  static std::vector<Cell> CellsOrSkip(std::string_view text, char separator);
};
