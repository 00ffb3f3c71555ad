/*
 * Runs one bounded solver count over a level, adds tallies taken from the level itself, and folds
 * them all into a single number. Score works from its arguments alone, so equal counts give equal
 * scores.
 */
#include "tools/levelgen/LevelDifficulty.h"

#include <algorithm>
#include <cmath>

#include "levels/LevelCheck.h"
#include "puzzle/BoardTypes.h"

LevelDifficulty LevelDifficulty::Measure(const Level& level) {
  LevelDifficulty d;
  LevelCheck check(level);
  const LevelCheck::Work work = check.CountWork(cap, searchBudget, workBudget);
  d.ways = work.ways;
  d.branches = work.branches;
  d.gaveUp = work.gaveUp;
  d.pieces = static_cast<int>(level.blockGroups.size());
  d.necessary = static_cast<int>(check.necessaryPoints().size());
  const CellMatrix& types = level.boardTypes;
  for (std::int32_t x = 0; x < types.Width(); ++x) {
    for (std::int32_t y = 0; y < types.Height(); ++y) {
      const std::int32_t code = types(x, y);
      // The comparison adds 1 or 0, so cells of any other type leave the tally as it is.
      d.openCells += code == BoardTypes::standart || code == BoardTypes::necessary;
    }
  }
  d.score = Score(d.branches, d.ways, d.pieces, d.necessary, d.openCells);
  return d;
}

double LevelDifficulty::Score(std::uint64_t branches, std::uint64_t ways, int pieces,
                              int necessary, int openCells) {
  // Without the floor of 1, zero ways would give log2(0) and an infinite score. Branches 7, ways
  // 4, 2 pieces, 1 necessary and 15 open cells score 3 + 3 + 1 + 2 - 2 = 7.
  const double w = static_cast<double>(std::max<std::uint64_t>(ways, 1));
  return std::log2(1.0 + static_cast<double>(branches)) + 1.5 * pieces + necessary +
         0.5 * std::log2(1.0 + openCells) - std::log2(w);
}
