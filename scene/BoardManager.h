// The board being played: its four matrices, its cells on screen, the drop rule with its ghost,
// drops and lifts with their evaluation, the level-passed sequence and the board's arrival.
//
// Sections: building | drops and lifts | evaluation | completion | arrival
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/BoardState.h"
#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"
#include "scene/ObjectMatrix.h"

class BlockGroup;
class LineDrawer;

class BoardManager : public engine::Component {
 public:
  static engine::Ref<BoardManager> instance;

  std::vector<engine::Template> typePrefaps;  // designer-set: one cell template per BoardTypes code
  // The rules' own state; the board's matrices and cells below are its fields under their
  // usual names, so reading and writing them is reading and writing the state.
  BoardState state;
  CellMatrix& boardTypeMatrix = state.boardTypeMatrix;
  CellMatrix& boardFillMatrix = state.boardFillMatrix;
  ObjectMatrix boardBlockMatrix;   // the block covering each cell; start and end objects
  ObjectMatrix boardObjectMatrix;  // the board's own cell object at every cell
  Cell& boardSize = state.boardSize;
  Cell& startPoint = state.startPoint;
  engine::Ref<engine::GameObject> startObject;
  Cell& endPoint = state.endPoint;
  engine::Ref<engine::GameObject> endObject;
  std::vector<Cell>& necessaryPoints = state.necessaryPoints;  // scan order: x, then y
  engine::Ref<engine::GameObject> previousLevelHolder;
  engine::Ref<engine::GameObject> levelHolder;
  engine::Ref<engine::GameObject> lastEndObject;
  std::vector<engine::Ref<engine::GameObject>> glowObjectList;
  float levelStartTime = 0.0f;  // s of game time when the board became playable
  float levelEndTime = 0.0f;    // s of game time when its route was found
  float glowCounter = 0.0f;     // step counter of the run glow
  std::vector<Cell> lastRoute;  // the last route found (empty when none); read by tools

  // What the board tells the menus, wired by the scene's content (content/world/SceneHooks): the
  // board never reaches up into the ui itself. An unset hook does nothing.
  struct UiHooks {
    // The home board is about to be built: the home panel's buttons wait hidden, the progress
    // bar and the in-game buttons go, the panel's backdrop dims.
    std::function<void()> enterStartScene;
    std::function<void()> showHomeButtons;  // every board built fades the home buttons in
    std::function<void(int count, bool onlyLines)> showProgress;
    std::function<void()> glowProgressEnd;  // the route is found
    // The passed level opened the next world: true when the new-world popup opened.
    std::function<bool(int levelID, int nextOrderIndex)> openNewWorldPopup;
    std::function<void(int levelID, float delay)> openLevelPopup;
    // The new board has risen: the progress bar gets its points and level, the in-game
    // buttons show.
    std::function<void(int necessaryCount, int levelID)> boardRisen;
  };
  UiHooks ui;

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

  // --- arrival ---
  void BlocksMoveUp();
  void DestroyPreviousBoard();

 private:
  // The state's id of a piece, given the first time the piece is asked about on this board.
  BoardState::PieceId PieceIdOf(BlockGroup& blockGroup);
  void ApplyFlood(const std::vector<Cell>& reached);
  void DrawLinks(const std::vector<BoardState::Link>& links);
  static void DrawLine(LineDrawer& lines, BoardState::Side side);
  void DeleteLines(const std::vector<BoardState::Line>& deleted);
  void ShowPathProgress(int count);
  void DropEvaluation();
  void RemovalEvaluation(BlockGroup& blockGroup);
  void LevelPassed(const std::deque<Cell>& route);
  engine::Routine movePlayer(std::deque<glm::vec3> pathQueue);
  engine::Routine waitDestroyPreviousBoard();

  std::vector<engine::Ref<BlockGroup>> statePieces_;  // index: the piece's id in `state`
};
