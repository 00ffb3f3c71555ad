// The board being played: its four matrices, its cells on screen, the drop rule with its ghost,
// drops and lifts with their evaluation, the level-passed sequence and the board's arrival.
//
// Sections: building | drops and lifts | evaluation | completion | arrival
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"
#include "scene/ObjectMatrix.h"

class BlockGroup;

class BoardManager : public engine::Component {
 public:
  static engine::Ref<BoardManager> instance;

  std::vector<engine::Template> typePrefaps;  // designer-set: one cell template per BoardTypes code
  CellMatrix boardTypeMatrix;
  CellMatrix boardFillMatrix;
  ObjectMatrix boardBlockMatrix;   // the block covering each cell; start and end objects
  ObjectMatrix boardObjectMatrix;  // the board's own cell object at every cell
  Cell boardSize;
  Cell startPoint;
  engine::Ref<engine::GameObject> startObject;
  Cell endPoint;
  engine::Ref<engine::GameObject> endObject;
  std::vector<Cell> necessaryPoints;  // scan order: x ascending, then y
  engine::Ref<engine::GameObject> previousLevelHolder;
  engine::Ref<engine::GameObject> levelHolder;
  engine::Ref<engine::GameObject> lastEndObject;
  std::vector<engine::Ref<engine::GameObject>> glowObjectList;
  float levelStartTime = 0.0f;  // s of game time when the board became playable
  float levelEndTime = 0.0f;    // s of game time when its route was found
  float glowCounter = 0.0f;     // step counter of the run glow
  std::vector<Cell> lastRoute;  // the last route found (empty when none); read by tools

  void Awake() override;
  void Start() override;

  // --- building ---
  void CreateStartScene();
  void InitGame(int levelID, bool isRestart = false);
  void CreateBoard(const CellMatrix& typeMatrix, bool isRestart, bool isStartScene);
  void SetObjectsPositions(engine::GameObject* startObj, engine::GameObject* lastEndObj);
  void ResetBoard();
  // A restart on the same board: a fresh fill matrix holding only the start and end, and every
  // piece but one under a finger flown home.
  void RestartBoard();

  // --- drops and lifts ---
  bool CheckDropIsPossible(BlockGroup& blockGroup, int posX, int posY);
  void GlowBoard(BlockGroup& blockGroup, int posX, int posY);
  void ClearGlow();
  void MoveToBoard(BlockGroup& blockGroup, Cell pos);
  void RemoveFromBoard(BlockGroup& blockGroup);

  // --- evaluation ---
  void DrawBlockLines();
  void DeleteBlockLines();
  void GlowNext(Cell point);
  void SetPathProgress();
  // What the progress shows: necessary cells reachable from the start or, on a board without
  // any, the pieces connected with the start.
  int PathProgressCount() const;
  std::deque<Cell> availablePath();

  // --- completion ---
  std::deque<glm::vec3> convertPathQueueLocalToGlobal(std::deque<Cell>& pathQueue);
  void MovePlayer(std::deque<glm::vec3> pathQueue);
  void GlowAllForRun(Cell point);
  void DropBoardObjects();

  // The visiting order of the connection flood and the run glow: `enter` runs on arriving at a
  // cell; then each neighbour (left, right, down, up) that `take` switches on is noted, and the
  // walk goes on from each noted one in that order, all of it before the next. A stack of its
  // own keeps that order without the recursion's depth (a covered 100 x 100 board would go
  // 10,000 calls deep).
  template <class Enter, class Take>
  static void Walk(Cell point, Enter&& enter, Take&& take) {
    std::vector<Cell> pending{point};
    while (!pending.empty()) {
      const Cell p = pending.back();
      pending.pop_back();
      enter(p);
      const Cell around[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
      Cell taken[4];
      int count = 0;
      for (const Cell n : around) {
        if (take(n)) taken[count++] = n;
      }
      while (count > 0) pending.push_back(taken[--count]);
    }
  }

  // --- arrival ---
  void BlocksMoveUp();
  void DestroyPreviousBoard();

 private:
  void DropEvaluation();
  void RemovalEvaluation(BlockGroup& blockGroup);
  void LevelPassed(const std::deque<Cell>& route);
  engine::Routine movePlayer(std::deque<glm::vec3> pathQueue);
  engine::Routine waitDestroyPreviousBoard();
};
