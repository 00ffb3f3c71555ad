// Makes new level records in quantity: for each, a chain of pieces from a start cell on row 0
// to an end cell, necessary cells on the chain, then obstacles that leave as few ways to solve
// the board as the search can reach. Every record is solvable at its anchors and needs every
// piece; a pack comes out in rising difficulty with remote ids of its own.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "levels/RemoteLevel.h"
#include "puzzle/Cell.h"
#include "tools/levelgen/LevelDifficulty.h"

class LevelGenerator {
 public:
  struct Options {
    int world = 1;            // the level text's "wN": world order index + 1, 1 to 6
    int count = 1;            // records to make
    std::uint64_t seed = 1;
    int from = 0;             // play index of the first record; 0: after the built-in ones
    Cell minSize{5, 5};       // board width x height, both ends included
    Cell maxSize{10, 10};
    int minPieces = 2, maxPieces = 5;
    int minNecessary = 0, maxNecessary = 4;
    int tries = 4;            // chains laid per record; the one with the fewest ways is kept
    int jobs = 0;             // threads making records; 0: one per processor. Never changes
                              // what comes out.
  };

  struct Generated {
    RemoteLevel record;
    LevelDifficulty difficulty;
    int levelIndex = 0;       // play index in its world
  };

  // What the built-in records allow: boards 1 to 10 wide, 2 to 10 tall, 1 to 5 pieces, up to
  // 6 distinct necessary cells.
  static constexpr int maxWidth = 10, minHeight = 2, maxHeight = 10, maxPieces = 5,
                       maxNecessary = 6;

  // Why the options cannot be used, or "".
  static std::string Fault(const Options& options);
  // The records in rising difficulty, numbered from the first play index on. Empty with a
  // reason in `fault` when some record could not be made within the options.
  static std::vector<Generated> Generate(const Options& options, std::string& fault);
  // A level text holding the records under the world's key, one record a line.
  static std::string Text(int world, const std::vector<Generated>& levels);

  // Play index of a world's first new record: one past its built-in records.
  static int FirstNewLevel(int world);
  // Remote id of a generated level: world x 100000 + play index, moved on past any id of the
  // built-in texts (they stay below 100000, so none ever is).
  static std::int32_t RemoteIdFor(int world, int levelIndex);
  static const std::set<std::int32_t>& BuiltInIds();
};
