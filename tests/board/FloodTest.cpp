// The connection flood and the run glow: they visit cells in the order of their recursive
// definition (each neighbour left, right, down, up, and each branch to its end before the
// next), every lit cell's glow waits one step per call before it, and a fully covered
// 100 x 100 board floods without running out of stack.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/BoardScene.h"
#include "content/templates/BlockTemplates.h"
#include "engine/render/MeshRenderer.h"

using boardtest::BoardScene;

namespace {

const Cell kAround[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, down, up

// The flood as its definition states it, recursion and all.
void ReferenceFlood(Cell point, const CellMatrix& fill, CellMatrix& connected,
                    std::vector<Cell>& order) {
  std::vector<Cell> marked;
  for (Cell d : kAround) {
    const Cell n = point + d;
    if (!fill.Contains(n) || fill[n] != 1 || connected[n]) continue;
    connected[n] = 1;
    order.push_back(n);
    marked.push_back(n);
  }
  for (Cell n : marked) ReferenceFlood(n, fill, connected, order);
}

// The run glow as its definition states it: (cell, delay) in the order they light.
void ReferenceRun(Cell point, const CellMatrix& fill, CellMatrix& glowing, float& counter,
                  std::vector<std::pair<Cell, float>>& lit) {
  if (!glowing[point]) {
    glowing[point] = 1;
    lit.emplace_back(point, counter * Config::glowAllDelay);
  }
  counter += 1.0f;
  std::vector<Cell> marked;
  for (Cell d : kAround) {
    const Cell n = point + d;
    if (!fill.Contains(n) || fill[n] != 1 || glowing[n]) continue;
    glowing[n] = 1;
    lit.emplace_back(n, counter * Config::glowAllDelay);
    marked.push_back(n);
  }
  for (Cell n : marked) ReferenceRun(n, fill, glowing, counter, lit);
}

class Flood : public BoardScene {
 protected:
  // Lays a board out of rows written top (largest y) first: 'S' the start, '#' a covered
  // cell, '.' an empty one. Each covered cell gets a real block with its circuit; the start's
  // counts as connected from the start, as a start object's does.
  Cell LayOut(const std::vector<std::string>& rows) {
    const auto h = static_cast<std::int32_t>(rows.size());
    const auto w = static_cast<std::int32_t>(rows[0].size());
    const engine::Template block = content::BlockTemplates()[1];
    engine::GameObject& parent = world().CreateGameObject("Grid");
    board->boardSize = {w, h};
    board->boardFillMatrix = CellMatrix(w, h, 0);
    board->boardBlockMatrix = ObjectMatrix(w, h);
    board->glowObjectList.clear();
    Cell start;
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        const char code = rows[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)];
        if (code == '.') continue;
        engine::GameObject& object = world().Instantiate(block, &parent.transform());
        object.transform().SetLocalPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
        board->boardFillMatrix(x, y) = 1;
        board->boardBlockMatrix.Set({x, y}, &object);
        if (code == 'S') {
          start = {x, y};
          object.GetComponent<LineDrawer>()->isConnected = true;
        }
      }
    }
    board->startPoint = start;
    board->state.ResetConnections();  // a new layout: only the start is connected
    Frames(1);  // the blocks settle into their first look
    return start;
  }
  std::vector<Cell> ListedCells() {
    std::vector<Cell> out;
    for (const auto& object : board->glowObjectList) {
      for (std::int32_t x = 0; x < board->boardSize.x; ++x) {
        for (std::int32_t y = 0; y < board->boardSize.y; ++y) {
          if (board->boardBlockMatrix.At({x, y}) == object.get()) out.push_back({x, y});
        }
      }
    }
    return out;
  }
};

const std::vector<std::vector<std::string>> kBoards = {
    // Branches, a dead end and an island the start never reaches.
    {"##.##",
     "#.##.",
     "###.#",
     "S#.##"},
    // A ring around a hole, entered from its corner, with a tail.
    {"####.",
     "#..##",
     "#..#.",
     "S####"},
};

}  // namespace

TEST_F(Flood, TheFloodVisitsCellsInTheOrderOfItsRecursiveDefinition) {
  Build();
  for (const auto& rows : kBoards) {
    SCOPED_TRACE(rows[0]);
    const Cell start = LayOut(rows);
    CellMatrix connected(board->boardSize.x, board->boardSize.y, 0);
    connected[start] = 1;
    std::vector<Cell> expected;
    ReferenceFlood(start, board->boardFillMatrix, connected, expected);
    board->GlowNext(start);
    EXPECT_EQ(ListedCells(), expected);
    for (Cell c : expected) EXPECT_TRUE(LinesAt(c)->isConnected) << c;
  }
}

TEST_F(Flood, TheRunGlowLightsInDefinitionOrderEachAfterItsOwnDelay) {
  Build();
  for (const auto& rows : kBoards) {
    SCOPED_TRACE(rows[0]);
    const Cell start = LayOut(rows);
    CellMatrix glowing(board->boardSize.x, board->boardSize.y, 0);
    glowing[start] = 1;  // the completion lights the start itself first
    float counter = 0.0f;
    std::vector<std::pair<Cell, float>> expected;
    ReferenceRun(start, board->boardFillMatrix, glowing, counter, expected);

    LinesAt(start)->GlowColorOn(0.2f, 0.0f);
    board->glowCounter = 0.0f;
    // Each lit cell's top half-line: its colour leaves the base colour when its glow begins.
    std::vector<engine::MeshRenderer*> lines;
    std::vector<glm::vec4> before;
    for (const auto& [cell, delay] : expected) {
      auto* line = LinesAt(cell)->innerLineTop->GetComponentInChildren<engine::MeshRenderer>(true);
      ASSERT_NE(line, nullptr);
      lines.push_back(line);
      before.push_back(line->material().color);
    }
    board->GlowAllForRun(start);
    std::vector<Cell> order;
    for (const auto& [cell, delay] : expected) order.push_back(cell);
    EXPECT_EQ(ListedCells(), order);
    EXPECT_FLOAT_EQ(board->glowCounter, counter);

    std::vector<float> began(expected.size(), -1.0f);
    for (int frame = 1; frame <= 120; ++frame) {
      Frames(1);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (began[i] < 0.0f && lines[i]->material().color != before[i]) {
          began[i] = static_cast<float>(frame) / 60.0f;
        }
      }
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << expected[i].first);
      // The first frame past the delay is the first to show it.
      EXPECT_GE(began[i], expected[i].second - 0.5f / 60.0f);
      EXPECT_LE(began[i], expected[i].second + 1.5f / 60.0f);
    }
  }
}

TEST_F(Flood, AFullyCoveredHundredByHundredBoardFloodsAndGlows) {
  Build();
  constexpr std::int32_t kSide = 100;
  engine::GameObject& parent = world().CreateGameObject("Grid");
  board->boardSize = {kSide, kSide};
  board->boardFillMatrix = CellMatrix(kSide, kSide, 1);
  board->boardBlockMatrix = ObjectMatrix(kSide, kSide);
  board->glowObjectList.clear();
  for (std::int32_t x = 0; x < kSide; ++x) {
    for (std::int32_t y = 0; y < kSide; ++y) {
      engine::GameObject& object = world().CreateGameObject("Cell", &parent.transform());
      object.AddComponent<LineDrawer>();
      board->boardBlockMatrix.Set({x, y}, &object);
    }
  }
  board->startPoint = {0, 0};
  LinesAt({0, 0})->isConnected = true;
  board->GlowNext({0, 0});
  EXPECT_EQ(board->glowObjectList.size(), std::size_t(kSide * kSide - 1));
  EXPECT_TRUE(LinesAt({kSide - 1, kSide - 1})->isConnected);

  board->glowObjectList.clear();
  LinesAt({0, 0})->GlowColorOn(0.2f, 0.0f);
  board->glowCounter = 0.0f;
  board->GlowAllForRun({0, 0});
  EXPECT_EQ(board->glowObjectList.size(), std::size_t(kSide * kSide - 1));
  EXPECT_FLOAT_EQ(board->glowCounter, float(kSide * kSide));  // one step per cell gone on from
  EXPECT_TRUE(LinesAt({kSide - 1, 0})->isGlowing);
}
