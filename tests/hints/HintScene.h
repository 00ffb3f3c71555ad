// The hint tests' scene: the board tests' scene (camera, touch ground, catalogue, board and piece
// managers, real fingers) with the hint manager, on levels made for hints.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "scene/HintManager.h"

namespace hinttest {

// World 1 of the hint tests (index: what it is for).
//  1  4 x 3, start 0x0, end 3x2: two single blocks and a column of two, solved at their
//     anchors 1x0, 2x0 and 3x0 (the column covers 3x0 and 3x1)
//  2  one single block, solved at 1x0
//  3  level 1 with an anchor for its first two pieces only
//  4  one single block and three anchors
//  5  4 x 3 with anchors off the board: a row of two at 3x1 (its second block off the board),
//     a block at 9x9, and a hole then a block at -1x2 (the hole off the board, the block on 0x2)
//  6  8 x 8 with one block anchored in the far corner, whose cell rises last
inline const char* const kLevels = R"({
  "w1": [
    {"i":201,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1","b1":"1","b2":"11","path":"1x0,2x0,3x0"},
    {"i":202,"w":3,"h":3,"s":"0x0","e":"2x0","b0":"1","path":"1x0"},
    {"i":203,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1","b1":"1","b2":"11","path":"1x0,2x0"},
    {"i":204,"w":3,"h":3,"s":"0x0","e":"2x0","b0":"1","path":"1x0,0x1,1x1"},
    {"i":205,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"1|1","b1":"1","b2":"0|1",
     "path":"3x1,9x9,-1x2"},
    {"i":206,"w":8,"h":8,"s":"0x0","e":"7x7","b0":"1","path":"7x6"}
  ]
})";

class HintScene : public boardtest::BoardScene {
 protected:
  void BuildHints(const std::string& levelText = kLevels) {
    hints = &world().CreateGameObject("HintManager").AddComponent<HintManager>();
    Build(levelText);
  }

  // A level's board built and raised as play reaches it, without waiting for the rise: the
  // pieces are still locked when this returns.
  void Raise(int levelID) {
    levels->levelID = levelID;
    board->InitGame(levelID);
    FrameBoard();
    board->DestroyPreviousBoard();
    pieces->DestroyPreviousBlockGroups();
    board->BlocksMoveUp();
    pieces->MoveUpBlockGroups(1.0f, 1.0f);
  }

  // Hint ghost k, or null.
  engine::GameObject* Ghost(std::size_t k) {
    return k < hints->hintObjectList.size() ? hints->hintObjectList[k].get() : nullptr;
  }
  // The block of hint ghost k at matrix cell (i, j), or null.
  engine::GameObject* GhostBlock(std::size_t k, std::int32_t i, std::int32_t j) {
    engine::GameObject* ghost = Ghost(k);
    BlockGroup* group = ghost ? ghost->GetComponent<BlockGroup>() : nullptr;
    return group ? group->BlockObject(i, j) : nullptr;
  }
  // Whether the hint block recorded on a board cell is on screen; false when there is none.
  bool HintShownAt(Cell c) {
    engine::GameObject* block = hints->fakeBlockMatrix.At(c);
    return block && block->activeInHierarchy();
  }
  // The board cells on which a hint block is recorded.
  std::vector<Cell> RecordedCells() {
    std::vector<Cell> cells;
    for (std::int32_t x = 0; x < hints->fakeBlockMatrix.Width(); ++x) {
      for (std::int32_t y = 0; y < hints->fakeBlockMatrix.Height(); ++y) {
        if (hints->fakeBlockMatrix.At({x, y})) cells.push_back({x, y});
      }
    }
    return cells;
  }
  // Warning lines holding `part`.
  std::size_t WarningsWith(const std::string& part) const {
    std::size_t count = 0;
    for (const std::string& text : log.Texts(engine::LogType::Warning)) {
      if (text.find(part) != std::string::npos) ++count;
    }
    return count;
  }
  // Lets every flight home end.
  void Settle() { Seconds(0.6f); }

  // A hint ghost as the game makes it: an untouchable copy of piece k in the hint material,
  // under the current board, its block (i, j) over board cell anchor + (i, j) at height 0.
  void ExpectHintGhost(std::size_t k, Cell anchor) {
    SCOPED_TRACE("hint ghost " + std::to_string(k));
    engine::GameObject* ghost = Ghost(k);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->name, "FakeBlockGroup_" + std::to_string(k));
    EXPECT_EQ(ghost->transform().parent(), &board->levelHolder->transform());
    EXPECT_TRUE(ghost->activeInHierarchy());
    BlockGroup* group = ghost->GetComponent<BlockGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isFake);
    EXPECT_EQ(group->blockTypeMatrix, Piece(static_cast<int>(k)).blockTypeMatrix);
    EXPECT_TRUE(ghost->GetComponentsInChildren<engine::Collider>(true).empty());
    const auto renderers = ghost->GetComponentsInChildren<engine::MeshRenderer>(true);
    EXPECT_FALSE(renderers.empty());
    for (const engine::MeshRenderer* renderer : renderers) {
      EXPECT_EQ(renderer->sharedMaterial(), pieces->hintObjectMaterial);
    }
    for (std::int32_t i = 0; i < group->size.x; ++i) {
      for (std::int32_t j = 0; j < group->size.y; ++j) {
        engine::GameObject* block = group->BlockObject(i, j);
        ASSERT_NE(block, nullptr);
        const glm::vec3 at = block->transform().position();
        const glm::vec3 want = CellPosition(anchor + Cell{i, j});
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, want.z, 1e-4f);
      }
    }
  }

  HintManager* hints = nullptr;  // not owned: the engine owns every object
};

}  // namespace hinttest
