// Laying chains of pieces, marking necessary cells, closing off cells with obstacles, and
// ordering the records by the solver's work.
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>

#include "levels/Join.h"
#include "levels/Level.h"
#include "levels/LevelCheck.h"
#include "levels/RemoteLevelCollection.h"
#include "levels/LevelManager.h"
#include "services/Config.h"
#include "tools/levelgen/LevelRandom.h"
#include "tools/levelgen/PieceShapes.h"

namespace {

using levelgen::CellText;
using levelgen::Encode;
using levelgen::kShapes;
using levelgen::Orient;
using levelgen::Shape;

// The count's bounds while opening cells: enough to tell boards apart, small enough to try
// every cell of a board.
constexpr std::uint64_t kTrialCap = 2000;
constexpr std::uint64_t kTrialBranches = 150000;
constexpr std::uint64_t kTrialWork = 20000000;
constexpr int kChainAttempts = 300;
constexpr int kPieceAttempts = 400;

std::string CellList(const std::vector<Cell>& cells, const char* separator) {
  std::string text;
  for (std::size_t k = 0; k < cells.size(); ++k) text += Join(k ? separator : "", CellText(cells[k]));
  return text;
}

struct Design {
  int w = 0, h = 0;
  Cell start, end;
  std::vector<Shape> shapes;
  std::vector<Cell> anchors;
  std::vector<Cell> necessary;
  std::vector<Cell> obstacles;
};

RemoteLevel Record(std::int32_t id, const Design& d) {
  RemoteLevel r;
  r.i = id, r.w = d.w, r.h = d.h;
  r.s = CellText(d.start);
  r.e = CellText(d.end);
  r.o = CellList(d.obstacles, "|");
  r.n = CellList(d.necessary, "|");
  for (std::size_t k = 0; k < d.shapes.size(); ++k) r.b[k] = Encode(d.shapes[k]);
  r.path = CellList(d.anchors, ",");
  return r;
}

bool Adjacent(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

bool Touches(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  for (Cell p : a) {
    for (Cell q : b) {
      if (Adjacent(p, q)) return true;
    }
  }
  return false;
}

// start - piece 0 - piece 1 - ... - end, each link touching only the links beside it, so
// taking any piece away cuts the route.
bool LayChain(LevelRandom& random, int w, int h, int pieces, int necessaryCount, Design& d) {
  d = Design();
  d.w = w, d.h = h;
  d.start = {random.Between(0, w - 1), 0};
  std::vector<std::vector<Cell>> links{{d.start}};
  std::vector<std::uint8_t> used(static_cast<std::size_t>(w * h), 0);
  auto usedAt = [&](Cell c) -> std::uint8_t& { return used[static_cast<std::size_t>(c.x * h + c.y)]; };
  usedAt(d.start) = 1;
  for (int k = 0; k < pieces; ++k) {
    bool placed = false;
    for (int attempt = 0; attempt < kPieceAttempts && !placed; ++attempt) {
      const Shape shape = Orient(kShapes[random.Below(kShapes.size())], random.Between(0, 7));
      // The anchor cell [0, 0] solid. A piece whose anchor is a hole plays by hand, but the
      // autoplay's straight drag in from the waiting row, along the board's edge, can leave
      // such a piece over its corner cell without the drop taken.
      if (std::find(shape.begin(), shape.end(), Cell{0, 0}) == shape.end()) continue;
      // Anchors near the last link: a piece can only join it there.
      const Cell near = links.back()[random.Below(links.back().size())];
      const Cell anchor{near.x + random.Between(-3, 1), near.y + random.Between(-3, 1)};
      std::vector<Cell> cells;
      bool ok = true;
      for (Cell c : shape) {
        const Cell b = anchor + c;
        if (b.x < 0 || b.y < 0 || b.x >= w || b.y >= h || usedAt(b)) {
          ok = false;
          break;
        }
        cells.push_back(b);
      }
      if (!ok || !Touches(cells, links.back())) continue;
      for (std::size_t l = 0; l + 1 < links.size() && ok; ++l) ok = !Touches(cells, links[l]);
      if (!ok) continue;
      d.shapes.push_back(shape);
      d.anchors.push_back(anchor);
      for (Cell c : cells) usedAt(c) = 1;
      links.push_back(cells);
      placed = true;
    }
    if (!placed) return false;
  }
  // The end: a free cell beside the last piece only, far from the start.
  int bestDistance = -1;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const Cell c{x, y};
      if (usedAt(c) || !Touches({c}, links.back())) continue;
      bool alone = true;
      for (std::size_t l = 0; l + 1 < links.size(); ++l) alone = alone && !Touches({c}, links[l]);
      const int distance = std::abs(c.x - d.start.x) + std::abs(c.y - d.start.y) +
                           random.Between(0, 2);
      if (alone && distance > bestDistance) bestDistance = distance, d.end = c;
    }
  }
  if (bestDistance < 0) return false;
  // Necessary cells on different pieces where there are enough, later pieces first.
  std::size_t blocks = 0;
  for (std::size_t l = 1; l < links.size(); ++l) blocks += links[l].size();
  if (blocks < static_cast<std::size_t>(necessaryCount)) return false;
  std::vector<Cell> choices;
  for (std::size_t l = links.size() - 1; l >= 1 && choices.size() < static_cast<std::size_t>(necessaryCount); --l) {
    const auto& cells = links[l];
    choices.push_back(cells[random.Below(cells.size())]);
  }
  while (choices.size() < static_cast<std::size_t>(necessaryCount)) {
    const auto& cells = links[1 + random.Below(links.size() - 1)];
    const Cell c = cells[random.Below(cells.size())];
    if (std::find(choices.begin(), choices.end(), c) == choices.end()) choices.push_back(c);
  }
  d.necessary = choices;
  return true;
}

// Ways to solve, with a board the trial count gives up on ranked after every counted one.
std::uint64_t TrialWays(const Design& d) {
  const Level level = Record(0, d).ConvertLevel();
  const LevelCheck::Work work = LevelCheck(level).CountWork(kTrialCap, kTrialBranches, kTrialWork);
  return work.gaveUp ? kTrialCap + 1 : work.ways;
}

// Every cell off the solution starts as an obstacle; then, in a shuffled order, each is opened
// again when the board still has no more ways to solve it than before. What is left is as open
// a board as keeps the fewest ways the closed one has.
std::uint64_t CloseOff(LevelRandom& random, Design& d) {
  std::vector<std::uint8_t> keep(static_cast<std::size_t>(d.w * d.h), 0);
  auto at = [&](Cell c) -> std::uint8_t& { return keep[static_cast<std::size_t>(c.x * d.h + c.y)]; };
  at(d.start) = at(d.end) = 1;
  for (std::size_t k = 0; k < d.shapes.size(); ++k) {
    for (Cell c : d.shapes[k]) at(d.anchors[k] + c) = 1;
  }
  std::vector<Cell> closed;
  for (int x = 0; x < d.w; ++x) {
    for (int y = 0; y < d.h; ++y) {
      if (!at({x, y})) closed.push_back({x, y});
    }
  }
  std::vector<Cell> order = closed;
  random.Shuffle(order);
  std::vector<std::uint8_t> isClosed(keep.size(), 0);
  for (Cell c : closed) isClosed[static_cast<std::size_t>(c.x * d.h + c.y)] = 1;
  auto obstacles = [&] {
    std::vector<Cell> list;
    for (Cell c : closed) {
      if (isClosed[static_cast<std::size_t>(c.x * d.h + c.y)]) list.push_back(c);
    }
    return list;
  };
  d.obstacles = obstacles();
  const std::uint64_t ways = TrialWays(d);
  for (Cell c : order) {
    isClosed[static_cast<std::size_t>(c.x * d.h + c.y)] = 0;
    d.obstacles = obstacles();
    if (TrialWays(d) > ways) isClosed[static_cast<std::size_t>(c.x * d.h + c.y)] = 1;
  }
  d.obstacles = obstacles();
  return ways;
}

int Lerp(int lo, int hi, double t) {
  return lo + static_cast<int>(std::lround(t * static_cast<double>(hi - lo)));
}

// One record's design, its size and counts graded along the pack by t (0 first, 1 last).
std::optional<Design> MakeOne(const LevelGenerator::Options& o, std::uint64_t seed, double t) {
  LevelRandom random(seed);
  Design best;
  std::uint64_t bestWays = ~0ull;
  int joined = 0;  // chains that joined up and needed every piece
  for (int attempt = 0; attempt < kChainAttempts && joined < o.tries; ++attempt) {
    const int w = std::clamp(Lerp(o.minSize.x, o.maxSize.x, t) + random.Between(-1, 1),
                             o.minSize.x, o.maxSize.x);
    const int h = std::clamp(Lerp(o.minSize.y, o.maxSize.y, t) + random.Between(-1, 1),
                             o.minSize.y, o.maxSize.y);
    // Later attempts ask for less when a board is too small for what was asked.
    const int shrink = attempt / 60;
    const int pieces = std::clamp(Lerp(o.minPieces, o.maxPieces, t) + random.Between(-1, 1) - shrink,
                                  o.minPieces, o.maxPieces);
    const int necessary = std::clamp(
        Lerp(o.minNecessary, o.maxNecessary, t) + random.Between(-1, 1) - shrink, o.minNecessary,
        o.maxNecessary);
    Design d;
    if (!LayChain(random, w, h, pieces, necessary, d)) continue;
    {
      const Level level = Record(0, d).ConvertLevel();
      LevelCheck check(level);
      if (!check.SolvedAtAnchors() || !check.EveryPieceNeeded()) continue;
    }
    const std::uint64_t ways = CloseOff(random, d);
    if (ways < bestWays) bestWays = ways, best = d;
    ++joined;
    if (bestWays <= 1) break;  // no chain does better
  }
  if (joined == 0) return std::nullopt;
  return best;
}

}  // namespace

std::string LevelGenerator::Fault(const Options& o) {
  if (o.world < 1 || o.world > RemoteLevelCollection::worldCount) {
    return Join("--world must be 1 to ", RemoteLevelCollection::worldCount);
  }
  if (o.count < 1 || o.count > 10000) return "--count must be 1 to 10000";
  if (o.minSize.x < 1 || o.maxSize.x > maxWidth || o.minSize.x > o.maxSize.x ||
      o.minSize.y < minHeight || o.maxSize.y > maxHeight || o.minSize.y > o.maxSize.y) {
    return Join("--size must lie within 1x", minHeight, "..", maxWidth, "x", maxHeight,
                ", smallest first");
  }
  if (o.minPieces < 1 || o.maxPieces > maxPieces || o.minPieces > o.maxPieces) {
    return Join("--pieces must lie within 1..", maxPieces, ", smallest first");
  }
  if (o.minNecessary < 0 || o.maxNecessary > maxNecessary || o.minNecessary > o.maxNecessary) {
    return Join("--necessary must lie within 0..", maxNecessary, ", smallest first");
  }
  if (o.from < 0 || o.from > 100000 - o.count) return "--from must be 1 to 99999 less the count";
  if (o.tries < 1 || o.tries > 100) return "tries must be 1 to 100";
  if (o.jobs < 0 || o.jobs > 256) return "--jobs must be 0 to 256";
  return "";
}

const std::set<std::int32_t>& LevelGenerator::BuiltInIds() {
  static const std::set<std::int32_t> ids = [] {
    std::set<std::int32_t> all;
    for (const std::string& text : {Config::BuiltInLevelText(), LevelManager::BuiltInLevelText()}) {
      RemoteLevelCollection collection;
      std::string fault;
      if (!RemoteLevelCollection::Read(text, collection, fault)) continue;
      for (const auto& world : collection.worlds) {
        if (!world) continue;
        for (const RemoteLevel& r : *world) all.insert(r.remoteID());
      }
    }
    return all;
  }();
  return ids;
}

int LevelGenerator::FirstNewLevel(int world) {
  RemoteLevelCollection collection;
  std::string fault;
  if (!RemoteLevelCollection::Read(Config::BuiltInLevelText(), collection, fault)) return 1;
  const auto& records = collection.worlds[static_cast<std::size_t>(world - 1)];
  return records ? static_cast<int>(records->size()) + 1 : 1;
}

std::int32_t LevelGenerator::RemoteIdFor(int world, int levelIndex) {
  std::int32_t id = world * 100000 + levelIndex;
  while (BuiltInIds().count(id)) ++id;
  return id;
}

std::vector<LevelGenerator::Generated> LevelGenerator::Generate(const Options& o,
                                                                std::string& fault) {
  fault = Fault(o);
  if (!fault.empty()) return {};
  struct Made {
    Design design;
    LevelDifficulty difficulty;
    int order = 0;
    long long rank = 0;  // the score in thousandths, so ties sort alike everywhere
  };
  // Each record draws from its own seed, so the records can be made on several threads and
  // come out the same whatever the threads' timing.
  std::vector<std::optional<Made>> slots(static_cast<std::size_t>(o.count));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k = next++; k < o.count; k = next++) {
      const double t = o.count > 1 ? static_cast<double>(k) / (o.count - 1) : 0.0;
      auto design = MakeOne(
          o, LevelRandom::Derive(o.seed + static_cast<std::uint64_t>(o.world) * 7919u,
                                 static_cast<std::uint64_t>(k)),
          t);
      if (!design) continue;
      Made m;
      m.design = *design;
      m.difficulty = LevelDifficulty::Measure(Record(0, m.design).ConvertLevel());
      m.order = k;
      m.rank = std::llround(m.difficulty.score * 1000.0);
      slots[static_cast<std::size_t>(k)] = std::move(m);
    }
  };
  const int threads = std::max(1, std::min(o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency()), o.count));
  std::vector<std::thread> pool;
  for (int j = 1; j < threads; ++j) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  std::vector<Made> made;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    if (!slots[k]) {
      fault = Join("record ", k + 1, " could not be laid out on ", o.minSize.x, "x", o.minSize.y,
                   "..", o.maxSize.x, "x", o.maxSize.y, " boards with the pieces and necessary "
                   "cells asked for");
      return {};
    }
    made.push_back(std::move(*slots[k]));
  }
  std::stable_sort(made.begin(), made.end(),
                   [](const Made& a, const Made& b) { return a.rank < b.rank; });
  const int first = o.from > 0 ? o.from : FirstNewLevel(o.world);
  std::vector<Generated> out;
  for (std::size_t p = 0; p < made.size(); ++p) {
    Generated g;
    g.levelIndex = first + static_cast<int>(p);
    g.record = Record(RemoteIdFor(o.world, g.levelIndex), made[p].design);
    g.difficulty = made[p].difficulty;
    out.push_back(std::move(g));
  }
  return out;
}

std::string LevelGenerator::Text(int world, const std::vector<Generated>& levels) {
  std::string text = Join("{\"", RemoteLevelCollection::WorldKey(world - 1), "\":[\n");
  for (std::size_t k = 0; k < levels.size(); ++k) {
    text += levels[k].record.ToText();
    text += k + 1 < levels.size() ? ",\n" : "\n";
  }
  return text + "]}\n";
}
