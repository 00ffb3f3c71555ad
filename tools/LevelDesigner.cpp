// Designs level records for the built-in level text: lays a chain of pieces from the start,
// ends it with the end cell, marks necessary cells on it, then adds the obstacles that leave the
// fewest ways to solve the board. Prints one record per line, with its solution count.
//
//   trailmaze-level-designer ID W H PIECES NECESSARY OBSTACLES SEED [TRIES]
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "puzzle/BoardTypes.h"
#include "levels/Join.h"
#include "levels/Level.h"
#include "levels/LevelCheck.h"
#include "levels/RemoteLevel.h"
#include "tools/levelgen/PieceShapes.h"

namespace {

using levelgen::CellText;
using levelgen::Encode;
using levelgen::kShapes;
using levelgen::Orient;
using levelgen::Shape;

// Searches at random for a board with few solutions. Each try has LayChain fill a Design with a
// chain of pieces and no obstacles; main then turns it into a Level through Record and has
// LevelCheck judge it, so the tests see the level as the game text would describe it. Obstacles
// are added one at a time off the chain, and the try with the lowest count is printed. Entry k of
// shapes and of anchors describe the same piece, so the two must grow together. One random
// generator runs through all the tries, so an added or removed draw changes each design after it.
struct Design {
  Cell start, end;
  std::vector<Shape> shapes;
  std::vector<Cell> anchors;
  std::vector<Cell> necessary;
  std::vector<Cell> obstacles;
};

RemoteLevel Record(int id, int w, int h, const Design& d) {
  RemoteLevel r;
  r.i = id, r.w = w, r.h = h;
  r.s = CellText(d.start);
  r.e = CellText(d.end);
  // The separator goes before each item but the first, so two cells give "a|b" and an empty list
  // adds nothing. The anchors below use a comma instead.
  for (std::size_t k = 0; k < d.obstacles.size(); ++k) r.o += Join(k ? "|" : "", CellText(d.obstacles[k]));
  for (std::size_t k = 0; k < d.necessary.size(); ++k) r.n += Join(k ? "|" : "", CellText(d.necessary[k]));
  for (std::size_t k = 0; k < d.shapes.size(); ++k) {
    r.b[k] = Encode(d.shapes[k]);
    r.path += Join(k ? "," : "", CellText(d.anchors[k]));
  }
  return r;
}

// Writes the texts as they are, with no escaping, so they must hold no quotes or backslashes. A
// piece slot without a value becomes a bare null.
std::string Json(const RemoteLevel& r) {
  auto q = [](const std::optional<std::string>& s) {
    return s ? Join("\"", *s, "\"") : std::string("null");
  };
  return Join("{\"i\":", r.i, ",\"w\":", r.w, ",\"h\":", r.h, ",\"s\":\"", r.s, "\",\"e\":\"",
              r.e, "\",\"o\":\"", r.o, "\",\"n\":\"", r.n, "\",\"b0\":", q(r.b[0]), ",\"b1\":",
              q(r.b[1]), ",\"b2\":", q(r.b[2]), ",\"b3\":", q(r.b[3]), ",\"b4\":", q(r.b[4]),
              ",\"path\":\"", r.path, "\"}");
}

// True for cells sharing a side: a diagonal neighbour differs by 2 in sum and a cell compared with
// itself by 0, so both fail.
bool Adjacent(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// Overlapping cells alone do not count as touching, which is why LayChain tests for overlap
// separately through `used`.
bool Touches(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  for (Cell p : a)
    for (Cell q : b)
      if (Adjacent(p, q)) return true;
  return false;
}

// A chain start - piece 0 - piece 1 - ... - end where each link touches only its neighbours.
bool LayChain(std::mt19937& rng, int w, int h, int pieces, int necessaryCount, Design& d) {
  std::uniform_int_distribution<int> any(0, 1 << 20);
  // Clears what an earlier attempt left. When this method returns false the design is half filled
  // and the caller must drop it.
  d = Design();
  d.start = {any(rng) % w, 0};
  // Link 0 is the start and link k + 1 is piece k, so links.back() is what the next piece has to
  // touch.
  std::vector<std::vector<Cell>> links{{d.start}};
  std::set<Cell> used{d.start};
  for (int k = 0; k < pieces; ++k) {
    bool placed = false;
    // A piece gets 400 random placements. If none fits, the whole chain is given up instead of
    // moving earlier pieces, and the caller's next try starts afresh.
    for (int attempt = 0; attempt < 400 && !placed; ++attempt) {
      Shape shape = Orient(kShapes[static_cast<std::size_t>(any(rng)) % kShapes.size()], any(rng) % 8);
      Cell anchor{any(rng) % w, any(rng) % h};
      std::vector<Cell> cells;
      bool ok = true;
      for (Cell c : shape) {
        Cell b = anchor + c;
        // Only the upper edges are tested, which relies on shape offsets never being negative; the
        // anchor itself is at least 0.
        if (b.x >= w || b.y >= h || used.count(b)) ok = false;
        cells.push_back(b);
      }
      if (!ok || !Touches(cells, links.back())) continue;
      // Touching any link before the last would open a shortcut past part of the chain. For the
      // first piece there is only the start, so nothing is tested here.
      for (std::size_t l = 0; l + 1 < links.size(); ++l) {
        if (Touches(cells, links[l])) ok = false;
      }
      if (!ok) continue;
      d.shapes.push_back(shape);
      d.anchors.push_back(anchor);
      for (Cell c : cells) used.insert(c);
      links.push_back(cells);
      placed = true;
    }
    if (!placed) return false;
  }
  // The end: a free cell beside the last piece only, as far from the start as can be.
  int bestDistance = -1;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      Cell c{x, y};
      if (used.count(c) || !Touches({c}, links.back())) continue;
      bool alone = true;
      for (std::size_t l = 0; l + 1 < links.size(); ++l) alone = alone && !Touches({c}, links[l]);
      // The 0 to 2 added at random varies the end between tries: a cell 5 away with 2 added beats
      // one 6 away with 0 added.
      int distance = std::abs(c.x - d.start.x) + std::abs(c.y - d.start.y) + any(rng) % 3;
      if (alone && distance > bestDistance) bestDistance = distance, d.end = c;
    }
  }
  if (bestDistance < 0) return false;
  // Necessary cells on different pieces where there are enough, later pieces first; a chain
  // with fewer cells than that cannot hold them all.
  if (used.size() - 1 < static_cast<std::size_t>(necessaryCount)) return false;
  std::vector<Cell> choices;
  // One cell a piece from the last back to piece 0; link 0, the start, is never chosen. With 3
  // pieces and 2 necessary cells, pieces 2 and 1 get one each.
  for (std::size_t l = links.size() - 1; l >= 1 && choices.size() < static_cast<std::size_t>(necessaryCount); --l) {
    const auto& cells = links[l];
    choices.push_back(cells[static_cast<std::size_t>(any(rng)) % cells.size()]);
  }
  // Runs only when more necessary cells are asked for than there are pieces. Repeats are drawn
  // again, and the size test above ensures enough distinct cells exist for the loop to end.
  while (choices.size() < static_cast<std::size_t>(necessaryCount)) {
    const auto& cells = links[1 + static_cast<std::size_t>(any(rng)) % (links.size() - 1)];
    Cell c = cells[static_cast<std::size_t>(any(rng)) % cells.size()];
    if (std::find(choices.begin(), choices.end(), c) == choices.end()) choices.push_back(c);
  }
  d.necessary = choices;
  return true;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when no try gave a design and 0 after printing one.
int main(int argc, char** argv) {
  const char* usage = "usage: trailmaze-level-designer ID W H PIECES NECESSARY OBSTACLES SEED [TRIES]";
  if (argc < 8 || argc > 9) {
    std::fprintf(stderr, "trailmaze-level-designer: %s arguments; %s\n",
                 argc < 8 ? "too few" : "too many", usage);
    return 2;
  }
  // Each argument a whole decimal number within its range, or one line saying which is not.
  bool argumentsOk = true;
  // After the first bad argument the rest return their low bound without a message, so one line is
  // printed. Since W's low bound is 1, the division for H's limit never divides by zero.
  auto number = [&](int index, const char* name, long long low, long long high) -> long long {
    if (!argumentsOk) return low;
    const char* text = argv[index];
    const std::optional<long long> value = engine::ParseInt<long long>(text);
    if (!value || *value < low || *value > high) {
      std::fprintf(stderr, "trailmaze-level-designer: %s must be a number from %lld to %lld, not \"%s\"; %s\n",
                   name, low, high, text, usage);
      argumentsOk = false;
      return low;
    }
    return *value;
  };
  const int id = static_cast<int>(number(1, "ID", INT32_MIN, INT32_MAX));
  const int w = static_cast<int>(number(2, "W", 1, RemoteLevel::maxBoardCells));
  // H's limit depends on W, so W must be read first: were the most cells 100, a W of 8 would allow
  // an H of 12.
  const int h = static_cast<int>(number(3, "H", 1, RemoteLevel::maxBoardCells / w));
  const int pieces = static_cast<int>(number(4, "PIECES", 1, RemoteLevel::maxPieces));
  const int necessary = static_cast<int>(number(5, "NECESSARY", 0, RemoteLevel::maxNecessaryCells));
  const int obstacles = static_cast<int>(number(6, "OBSTACLES", 0, RemoteLevel::maxBoardCells));
  // Seeds as the C library reads them: negative ones wrap into 32 bits.
  const long long seed = number(7, "SEED", INT32_MIN, UINT32_MAX);
  const int tries = argc > 8 ? static_cast<int>(number(8, "TRIES", 1, 1000000)) : 20;
  if (!argumentsOk) return 2;
  // The cast wraps, so -1 and 4294967295 give the same sequence.
  std::mt19937 rng(static_cast<std::uint32_t>(seed));
  const std::uint64_t cap = 5000;

  std::string bestJson;
  std::uint64_t bestCount = ~0ull;
  for (int t = 0; t < tries; ++t) {
    Design d;
    if (!LayChain(rng, w, h, pieces, necessary, d)) continue;
    {
      Level level = Record(id, w, h, d).ConvertLevel();
      LevelCheck check(level);
      if (!check.SolvedAtAnchors() || !check.EveryPieceNeeded()) continue;
    }
    // Obstacles must keep off these cells or the laid solution would be blocked. Necessary cells
    // lie on pieces, so they are covered too.
    std::set<Cell> solution{d.start, d.end};
    for (std::size_t k = 0; k < d.shapes.size(); ++k)
      for (Cell c : d.shapes[k]) solution.insert(d.anchors[k] + c);
    std::uint64_t count = 0;
    // Greedy: each obstacle is chosen with the earlier ones in place, and those are never
    // reconsidered.
    for (int o = 0; o < obstacles; ++o) {
      std::vector<Cell> free;
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
          if (!solution.count({x, y}) &&
              std::find(d.obstacles.begin(), d.obstacles.end(), Cell{x, y}) == d.obstacles.end())
            free.push_back({x, y});
      if (free.empty()) break;
      std::shuffle(free.begin(), free.end(), rng);
      Cell best = free[0];
      std::uint64_t bestHere = ~0ull;
      // Counting solutions is the costly step, so only the first six cells of the shuffled list
      // are compared; on a tie the first one stays.
      for (std::size_t c = 0; c < std::min<std::size_t>(free.size(), 6); ++c) {
        Design trial = d;
        trial.obstacles.push_back(free[c]);
        Level level = Record(id, w, h, trial).ConvertLevel();
        std::uint64_t n = LevelCheck(level).CountSolutions(cap, 300000);
        if (n < bestHere) bestHere = n, best = free[c];
      }
      d.obstacles.push_back(best);
      count = bestHere;
    }
    // Without obstacles the loop above never counted anything, so the bare board is counted here.
    if (obstacles == 0) {
      Level level = Record(id, w, h, d).ConvertLevel();
      count = LevelCheck(level).CountSolutions(cap, 300000);
    }
    // Strictly fewer, so among equal counts the earliest try is kept.
    if (count < bestCount) {
      bestCount = count;
      bestJson = Json(Record(id, w, h, d));
    }
  }
  if (bestJson.empty()) {
    std::fprintf(stderr, "no design found\n");
    return 1;
  }
  std::printf("%s\t%llu\n", bestJson.c_str(), static_cast<unsigned long long>(bestCount));
  return 0;
}
