// The board being played: building it beyond the last one, the drop rule and its ghost, drops
// and lifts with the evaluation after each, the level-passed sequence and the board's arrival.
//
// Sections: start | building | drops and lifts | evaluation | completion | arrival
#include "scene/BoardManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/Join.h"
#include "levels/LevelManager.h"
#include "levels/WorldUnlock.h"
#include "puzzle/BoardTypes.h"
#include "scene/Block.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardBlock.h"
#include "scene/CameraManager.h"
#include "scene/ConfettiManager.h"
#include "scene/EndObject.h"
#include "scene/HintManager.h"
#include "scene/LineDrawer.h"
#include "scene/PlayerManager.h"
#include "scene/SoundManager.h"
#include "scene/StartObject.h"
#include "scene/WorldManager.h"
#include "services/Api.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"

// Ties the rules kept in `state` to the objects that show them. InitGame builds the cells and then
// the pieces; after that MoveToBoard and RemoveFromBoard change the state first, bring
// boardBlockMatrix into line and end in an evaluation that draws or deletes lines, floods colour
// from the start and shows progress. A drop that yields a route goes on to LevelPassed, whose
// coroutine lights the path, drops unused cells, sends the player off and loads the next level.
// One earlier board is kept so that the new one can be joined to its end.
engine::Ref<BoardManager> BoardManager::instance;

namespace {

// Null goes in and comes out, so a matrix entry can be passed straight in and only the result
// needs a test.
LineDrawer* LinesOf(engine::GameObject* object) {
  return object ? object->GetComponent<LineDrawer>() : nullptr;
}

int CurrentLevelID() { return LevelManager::instance ? LevelManager::instance->levelID : 0; }

// Each piece of the level, skipping slots whose piece is gone.
template <class Each>
void ForEachPiece(Each&& each) {
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (!manager) return;
  // Works on a copy of the list, so the callback may change the manager's own list without
  // upsetting the loop.
  const std::vector<engine::Ref<engine::GameObject>> pieces = manager->waitingBlockGroups;
  for (const auto& piece : pieces) {
    if (BlockGroup* group = piece ? piece->GetComponent<BlockGroup>() : nullptr) each(*group);
  }
}

}  // namespace

// ---- start ----

void BoardManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  // The hooks are set once, here, so the level manager must have its instance before this Awake
  // runs. Each holds a reference it tests when called, because the level manager may outlive this
  // board.
  if (LevelManager* levels = LevelManager::instance.get()) {
    engine::Ref<BoardManager> self(this);
    levels->board.resetBoard = [self] {
      if (self) self->ResetBoard();
    };
    levels->board.initGame = [self](int levelID) {
      if (self) self->InitGame(levelID, false);
    };
    levels->board.restartBoard = [self] {
      if (self) self->RestartBoard();
    };
  }
}

void BoardManager::Start() {
  CreateStartScene();
  // The saved flag limits this to one send. Without an Api instance the flag stays unset and the
  // next start tries again.
  if (engine::PlayerPrefs::GetInt(SaveKeys::deviceIDSended) != 1 && Api::instance) {
    Api::instance->sendDeviceID();
    engine::PlayerPrefs::SetInt(SaveKeys::deviceIDSended, 1);
  }
}

// ---- building ----

void BoardManager::CreateStartScene() {
  if (ui.enterStartScene) ui.enterStartScene();
  // The home board's ground is laid with the home scene's own scenery rate.
  const float environmentRate = Config::environmentRate;
  Config::environmentRate = Config::homeSceneEnvironmentRate;
  InitGame(0, false);
  // Has to follow InitGame, which ends by switching this same colour off.
  if (LineDrawer* lines = LinesOf(endObject.get())) lines->ConnectColorOn(0.0f, 0.0f);
  Config::environmentRate = environmentRate;
  if (CameraManager::instance && levelHolder) {
    // Half the sum of the sides is the measure: a 4x6 board gives 5 and, if the configured minimum
    // is not larger, a size of 1.5 * 5 = 7.5.
    const float half = static_cast<float>(boardSize.x + boardSize.y) * 0.5f;
    const float size = 1.5f * std::max(Config::minCameraSize, half);
    CameraManager::instance->SetCamera(levelHolder->transform().position(), size, 2.0f, 0.0f,
                                       nullptr);
  }
}

// The order matters: the pieces' waiting area is placed from the level holder and sized from the
// board, and the ground is laid at the holder's final position, so CreateBoard goes first. The
// last line ends the busy state that LevelPassed set.
void BoardManager::InitGame(int levelID, bool isRestart) {
  if (!LevelManager::instance) {
    engine::Log::Error(Join("BoardManager::InitGame: no level manager to build level ", levelID));
    return;
  }
  const CellMatrix types = LevelManager::instance->GetLevelBoardType(levelID);
  CreateBoard(types, isRestart, true);
  if (BlockGroupsManager::instance) BlockGroupsManager::instance->CreateBlockGroupObjects(levelID);
  if (WorldManager::instance && levelHolder) {
    WorldManager::instance->CreateGround(levelHolder->transform().position(), true);
  }
  if (HintManager::instance) HintManager::instance->ResetHints();
  if (LineDrawer* lines = LinesOf(endObject.get())) {
    lines->ConnectColorOff(0.0f, 0.0f);
    lines->GlowEnergyPointOff(0.0f, 0.0f, false);
  }
  Config::isGameBusy = false;
}

void BoardManager::CreateBoard(const CellMatrix& typeMatrix, bool isRestart, bool isStartScene) {
  // Two boards exist at most by this count: the one before the previous is destroyed, the current
  // one becomes the previous. Its end object is remembered now, because the loop below overwrites
  // endObject.
  if (levelHolder) {
    if (previousLevelHolder) engine().Destroy(*previousLevelHolder);
    previousLevelHolder = levelHolder;
    previousLevelHolder->name = "previousLevelHolder";
    lastEndObject = endObject;
  }
  engine::GameObject& holder = engine().CreateGameObject("LevelHolder", &transform());
  holder.tag = "Board";
  holder.transform().SetPosition(glm::vec3(0.0f));
  levelHolder = &holder;

  // The state takes the types and finds the start, end and necessary cells; a board without a
  // start (the home level) keeps the start of the build before it, and its fill holds 1 at
  // the end and the start.
  state.Build(typeMatrix);
  // A piece's id is its index in this list, so the list has to start over together with the state.
  statePieces_.clear();
  const std::int32_t w = boardSize.x;
  const std::int32_t h = boardSize.y;
  boardObjectMatrix = ObjectMatrix(w, h);
  boardBlockMatrix = ObjectMatrix(w, h);
  glowObjectList.clear();

  for (std::int32_t x = 0; x < w; ++x) {
    for (std::int32_t y = 0; y < h; ++y) {
      const std::int32_t code = typeMatrix(x, y);
      // The code is used as an index into the templates. A code without one leaves an empty entry
      // in boardObjectMatrix, which is why readers of that matrix test for null.
      if (code < 0 || static_cast<std::size_t>(code) >= typePrefaps.size()) {
        engine::Log::Error(Join("BoardManager::CreateBoard: no cell template for code ", code,
                                " at ", x, "x", y));
        continue;
      }
      const bool endCell = code == BoardTypes::start || code == BoardTypes::end;
      engine::GameObject& cell = engine().Instantiate(typePrefaps[std::size_t(code)],
                                                      &holder.transform());
      cell.name = Join("Cell_", x, "_", y);
      // Cells other than the start and end wait below the board until it rises.
      cell.transform().SetLocalPosition(
          {static_cast<float>(x), endCell ? 0.0f : -3.0f, static_cast<float>(y)});
      // Hidden cells are switched on by their own FadeIn when its delay has run out. The start and
      // end are visible at once, so that the player has something to arrive on.
      cell.SetActive(endCell);
      cell.tag = "BoardObject";
      boardObjectMatrix.Set({x, y}, &cell);
      if (auto* block = cell.GetComponent<BoardBlock>()) {
        block->positionOnBoard = {x, y};
        block->blockType = code;
      }
      if (code == BoardTypes::end) {
        endObject = &cell;
      } else if (code == BoardTypes::start) {
        startObject = &cell;
      }
    }
  }

  // The board's own volume: a dragged piece leaving it withdraws its drop.
  auto& volume = holder.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {static_cast<float>(w), 0.1f, static_cast<float>(h)};
  // Cells are centred on whole numbers, so the middle lies half a cell before half the width: for
  // 4 cells, 0 to 3, it is 4 * 0.5 - 0.5 = 1.5.
  volume.center = {static_cast<float>(w) * 0.5f - 0.5f, 0.0f, static_cast<float>(h) * 0.5f - 0.5f};
  holder.AddComponent<engine::Rigidbody>().isKinematic = true;

  // Called once all cells hang under the holder, so that moving the holder brings the whole board
  // along.
  SetObjectsPositions(startObject.get(), lastEndObject.get());
  if (isStartScene && ui.showHomeButtons) ui.showHomeButtons();

  // The start and end are entered like pieces' blocks, so that links and floods find their line
  // drawers through the same matrix.
  boardBlockMatrix.Set(endPoint, endObject.get());
  boardBlockMatrix.Set(startPoint, startObject.get());

  if (isRestart && PlayerManager::instance) PlayerManager::instance->ResetPlayer();
}

// Joins the new board to the last one. With the old end at (5, 0, 3) and its finish point at (6,
// 0, 3), `away` is (-1, 0, 0); for an unrotated start cell at (0, 0) with its begin point directly
// beneath it, the holder goes to (7, 0, 3). The two cells then lie on opposite sides of the shared
// point. Without an earlier end, the holder stays where it is.
void BoardManager::SetObjectsPositions(engine::GameObject* startObj,
                                       engine::GameObject* lastEndObj) {
  if (!levelHolder) return;
  engine::Transform& holder = levelHolder->transform();
  if (lastEndObj && startObj) {
    auto* end = lastEndObj->GetComponent<EndObject>();
    auto* start = startObj->GetComponent<StartObject>();
    if (end && end->finishPoint && start && start->beginPoint) {
      const glm::vec3 finish = end->finishPoint->position();
      const glm::vec3 away = lastEndObj->transform().position() - finish;
      const float length = glm::length(away);
      // The test avoids a division by zero when the finish point coincides with the end object.
      start->beginPoint->SetLocalPosition(length > 0.0f ? away / length : away);
      // The holder still stands at the origin, so this puts the begin point on the finish.
      holder.SetPosition(finish - start->beginPoint->position());
    }
  }
  // The touch ground must follow the board, since the touch sphere is placed where the finger's
  // ray meets it.
  for (engine::GameObject* ground : engine().FindGameObjectsWithTag("TouchGround")) {
    ground->transform().SetPosition(holder.position());
  }
  // The player is attached after the holder has moved; attached earlier, it would be carried along
  // with the board.
  if (PlayerManager::instance) PlayerManager::instance->transform().SetParent(&holder, true);
}

void BoardManager::ResetBoard() {
  state.Reset();
  boardObjectMatrix = ObjectMatrix();
}

void BoardManager::RestartBoard() {
  // The fill is emptied before the pieces go home, so the state already counts their cells as
  // free.
  state.ClearFill();
  ForEachPiece([](BlockGroup& group) {
    // A piece under a finger stays with it; its drop or return settles it.
    if (group.isOnDrag) return;
    group.GotoFirstPosition();
    group.ChangeColliderSizeOnAir();
  });
}

// ---- drops and lifts ----

bool BoardManager::CheckDropIsPossible(BlockGroup& blockGroup, int posX, int posY) {
  const PlacementRules::DropCheck check =
      state.CheckDrop(blockGroup.blockTypeMatrix, {posX, posY});
  for (std::int32_t i = 0; i < blockGroup.size.x; ++i) {
    for (std::int32_t j = 0; j < blockGroup.size.y; ++j) {
      engine::GameObject* object = blockGroup.BlockObject(i, j);
      Block* block = object ? object->GetComponent<Block>() : nullptr;
      if (!block) continue;
      if (check.activeColour.At({i, j}, 1) != 0) {
        block->changeToActiveColor();
      } else {
        block->changeToUnableColor();
      }
    }
  }
  blockGroup.changeUnableBlocksSideColor();
  blockGroup.isDropAvailable = check.possible;
  if (check.possible) {
    blockGroup.availablePositionOnBoard = {posX, posY};
    GlowBoard(blockGroup, posX, posY);
  } else {
    // (-1, -1) stands for no position, so a target found earlier in the same drag cannot be
    // reused.
    blockGroup.availablePositionOnBoard = {-1, -1};
    ClearGlow();
  }
  return check.possible;
}

// Clears first, so that no more than one ghost shows. If the ghost or the cell is missing, none is
// left showing.
void BoardManager::GlowBoard(BlockGroup& blockGroup, int posX, int posY) {
  ClearGlow();
  engine::GameObject* ghost = blockGroup.fakeObject.get();
  engine::GameObject* cell = boardObjectMatrix.At({posX, posY});
  if (!ghost || !cell) return;
  ghost->SetActive(true);
  if (auto* fake = ghost->GetComponent<BlockGroup>()) {
    fake->SendToBoardPosition(cell->transform().position());
  }
}

// This hides the ghosts of the current pieces; the lit lines in glowObjectList are a separate
// matter and stay as they are.
void BoardManager::ClearGlow() {
  ForEachPiece([](BlockGroup& group) {
    if (group.fakeObject) group.fakeObject->SetActive(false);
  });
}

// Registers a piece at its first use. The list and the state must grow in step: the first piece
// dropped gets index 0 here and has to get id 0 from AddPiece, and so on. Entries are not removed
// when a piece is lifted, because that would shift the ids of the others.
BoardState::PieceId BoardManager::PieceIdOf(BlockGroup& blockGroup) {
  for (std::size_t id = 0; id < statePieces_.size(); ++id) {
    if (statePieces_[id].get() == &blockGroup) return static_cast<BoardState::PieceId>(id);
  }
  statePieces_.emplace_back(&blockGroup);
  return state.AddPiece(blockGroup.blockTypeMatrix);
}

// Assumes CheckDropIsPossible has accepted `pos`; it is not checked again here. The evaluation
// comes last, because it draws through boardBlockMatrix and may end the level, so the piece's
// entries and flags must be complete by then.
void BoardManager::MoveToBoard(BlockGroup& blockGroup, Cell pos) {
  for (const BoardState::Covered& covered : state.Place(PieceIdOf(blockGroup), pos)) {
    engine::GameObject* block = blockGroup.BlockObject(covered.piece.x, covered.piece.y);
    boardBlockMatrix.Set(covered.board, block);
    if (HintManager::instance) HintManager::instance->FadeOffFakeBlock(covered.board);
    if (boardTypeMatrix[covered.board] == BoardTypes::necessary) {
      if (LineDrawer* lines = LinesOf(block)) lines->changeInnerPointToNecessaryPoint();
    }
  }
  // Under the holder, the piece moves and disappears together with its board.
  if (levelHolder) blockGroup.transform().SetParent(&levelHolder->transform(), true);
  if (engine::GameObject* cell = boardObjectMatrix.At(pos)) {
    blockGroup.SendToBoardPosition(cell->transform().position());
  }
  blockGroup.onBoard = true;
  blockGroup.onBoardPosition = pos;
  blockGroup.isDropAvailable = false;
  // Where pieces may be moved again, the collider is fitted to the board; otherwise the triggers
  // go off and the piece stays put.
  if (Config::isMoveableOnboard) {
    blockGroup.ChangeColliderSizeOnBoard();
  } else {
    blockGroup.TriggersOff();
  }
  ClearGlow();
  DropEvaluation();
}

void BoardManager::RemoveFromBoard(BlockGroup& blockGroup) {
  // Everything lit goes dark first; the flood in RemovalEvaluation then lights again what the
  // start still reaches without this piece.
  for (const auto& object : glowObjectList) {
    if (LineDrawer* lines = LinesOf(object.get())) lines->ConnectColorOff(0.1f, 0.0f);
  }
  const BoardState::PieceId id = PieceIdOf(blockGroup);
  // A piece said to lie here that the state never saw dropped is lifted from where it says.
  if (!state.AnchorOf(id)) state.Place(id, blockGroup.onBoardPosition);
  for (const BoardState::Covered& freed : state.Lift(id)) {
    // From here on the matrix no longer leads to the lifted blocks, so their own lines have to be
    // removed through the piece itself, as RemovalEvaluation does.
    boardBlockMatrix.Set(freed.board, nullptr);
    if (HintManager::instance) HintManager::instance->FadeOnFakeBlock(freed.board);
    if (boardTypeMatrix[freed.board] == BoardTypes::necessary) {
      if (LineDrawer* lines = LinesOf(blockGroup.BlockObject(freed.piece.x, freed.piece.y))) {
        lines->changeNecessaryPointToInnerPoint();
      }
    }
  }
  blockGroup.onBoard = false;
  blockGroup.isDropAvailable = false;
  RemovalEvaluation(blockGroup);
}

// ---- evaluation ----

void BoardManager::DropEvaluation() {
  const BoardState::Evaluation result = state.Evaluate();
  DrawLinks(result.drawnLines);
  // The flags of the objects lit last time are reset before the list is emptied, since afterwards
  // nothing would lead back to them. ApplyFlood then fills the list anew.
  for (const auto& object : glowObjectList) {
    if (LineDrawer* lines = LinesOf(object.get())) lines->isConnected = false;
  }
  glowObjectList.clear();
  ApplyFlood(result.connected);
  ShowPathProgress(result.progress);
  lastRoute = result.route;
  // An empty route means that the level is not solved yet.
  if (result.route.empty()) return;
  LevelPassed(std::deque<Cell>(result.route.begin(), result.route.end()));
}

// Result.route is not looked at, so lifting a piece cannot pass a level. The connection flags are
// cleared before the flood sets them again, otherwise pieces that have just lost the start would
// keep theirs.
void BoardManager::RemovalEvaluation(BlockGroup& blockGroup) {
  const BoardState::Evaluation result = state.Evaluate();
  if (HintManager::instance) HintManager::instance->FadeOnHint(blockGroup.waitPointIndex);
  // Clears the lifted piece itself. DeleteLines finds nothing at its former cells and so deals
  // with the neighbours that stayed; ConnectSides follows last, or this call would wipe what it
  // does.
  blockGroup.DeleteAllLines();
  DeleteLines(result.deletedLines);
  blockGroup.ConnectSides();
  if (BlockGroupsManager::instance) BlockGroupsManager::instance->resetBlockGroupConnections();
  ApplyFlood(result.connected);
  blockGroup.ChangeColliderSizeOnAir();
  ShowPathProgress(result.progress);
}

void BoardManager::DrawBlockLines() { DrawLinks(state.DrawnLines()); }

void BoardManager::DeleteBlockLines() { DeleteLines(state.DeletedLines()); }

// Each link is drawn from both ends. Both halves are drawn before either drawer checks its
// connections, and one missing end does not stop the other.
void BoardManager::DrawLinks(const std::vector<BoardState::Link>& links) {
  for (const BoardState::Link& link : links) {
    LineDrawer* from = LinesOf(boardBlockMatrix.At(link.from.cell));
    LineDrawer* to = LinesOf(boardBlockMatrix.At(link.to.cell));
    if (from) DrawLine(*from, link.from.side);
    if (to) DrawLine(*to, link.to.side);
    if (from) from->CheckOneConnection(0.3f);
    if (to) to->CheckOneConnection(0.3f);
  }
}

void BoardManager::DrawLine(LineDrawer& lines, BoardState::Side side) {
  using Side = BoardState::Side;
  // Exactly one of the four flags is true, because a call stands for one side.
  lines.DrawLines(side == Side::top, side == Side::down, side == Side::left, side == Side::right,
                  0.5f);
}

void BoardManager::DeleteLines(const std::vector<BoardState::Line>& deleted) {
  for (const BoardState::Line& line : deleted) {
    LineDrawer* lines = LinesOf(boardBlockMatrix.At(line.cell));
    if (!lines) continue;
    switch (line.side) {
      case BoardState::Side::top: lines->DeleteTopLine(0.3f); break;
      case BoardState::Side::down: lines->DeleteDownLine(0.3f); break;
      case BoardState::Side::left: lines->DeleteLeftLine(0.3f); break;
      case BoardState::Side::right: lines->DeleteRightLine(0.3f); break;
    }
  }
}

void BoardManager::GlowNext(Cell point) { ApplyFlood(state.Flood(point)); }

// Lights each reached object and marks the piece that owns it. The start and end may have no
// owning piece; they are lit and listed all the same. An empty cell gives no drawer and is skipped
// before `object` is used.
void BoardManager::ApplyFlood(const std::vector<Cell>& reached) {
  for (const Cell n : reached) {
    engine::GameObject* object = boardBlockMatrix.At(n);
    LineDrawer* lines = LinesOf(object);
    if (!lines) continue;
    lines->ConnectColorOn(0.1f, 0.0f);
    if (Block* block = object->GetComponent<Block>(); block && block->blockGroup) {
      block->blockGroup->isConnecttedWithStartPoint = true;
    }
    glowObjectList.emplace_back(object);
  }
}

void BoardManager::SetPathProgress() { ShowPathProgress(PathProgressCount()); }

void BoardManager::ShowPathProgress(int count) {
  if (ui.showProgress) ui.showProgress(count, necessaryPoints.empty());
}

int BoardManager::PathProgressCount() const { return state.ProgressCount(); }

std::deque<Cell> BoardManager::availablePath() {
  const std::vector<Cell> route = state.Route();
  return std::deque<Cell>(route.begin(), route.end());
}

// ---- completion ----

void BoardManager::LevelPassed(const std::deque<Cell>& route) {
  if (ConfettiManager::instance) ConfettiManager::instance->ActivateConfetti(true);
  if (BlockGroupsManager::instance) BlockGroupsManager::instance->setBlockGroupsToUnmovable();
  if (ui.glowProgressEnd) ui.glowProgressEnd();
  if (HintManager::instance) HintManager::instance->ResetHints();

  const int levelID = CurrentLevelID();
  const bool unlocks = WorldUnlock::ShowsNewWorldPopup(levelID);
  // `told` needs all three: an unlock at this level, a popup hook and its true answer. In every
  // other case the ordinary level popup opens, so the two do not appear together.
  const bool told = unlocks && ui.openNewWorldPopup &&
                    ui.openNewWorldPopup(levelID, Config::nextOrderIndex());
  if (!told && ui.openLevelPopup) ui.openLevelPopup(levelID, 2.5f);

  // Stays set until InitGame has built the next level.
  Config::isGameBusy = true;
  // The route will light up from the start, a note a cell.
  if (SoundManager::instance) {
    SoundManager::instance->PlayCue(SoundManager::Cue::GlowWave,
                                    static_cast<int>(route.size()) + 1);
  }
  // A working copy, because the conversion below empties the queue it is given.
  std::deque<Cell> cells = route;
  MovePlayer(convertPathQueueLocalToGlobal(cells));
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("level_passed");
  // The stored index only moves forward, so passing a level in a world already recorded sends no
  // second event.
  if (SaveManager::GetLastWorldIndex() < Config::WorldOrderIndex()) {
    SaveManager::SetLastWorldIndex(Config::WorldOrderIndex());
    if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("new_world_opened");
  }
}

// Consumes its argument: the caller's queue is empty afterwards. The positions keep the order of
// the route, one per cell.
std::deque<glm::vec3> BoardManager::convertPathQueueLocalToGlobal(std::deque<Cell>& pathQueue) {
  std::deque<glm::vec3> positions;
  while (!pathQueue.empty()) {
    const Cell cell = pathQueue.front();
    pathQueue.pop_front();
    if (engine::GameObject* object = boardObjectMatrix.At(cell)) {
      positions.push_back(object->transform().position());
    } else {
      // A cell whose object is gone still has its place on the board.
      const glm::vec3 local(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y));
      positions.push_back(levelHolder ? levelHolder->transform().TransformPoint(local) : local);
    }
  }
  return positions;
}

void BoardManager::MovePlayer(std::deque<glm::vec3> pathQueue) {
  levelEndTime = static_cast<float>(engine().time().time);
  // Halves go to the even second.
  const int seconds = static_cast<int>(std::nearbyint(levelEndTime - levelStartTime));
  if (Api::instance && LevelManager::instance) {
    Api::instance->sendLevelSecond(
        LevelManager::instance->getRemoteIDFromLevelIndex(LevelManager::instance->levelID),
        seconds);
  }
  if (NimbrelManager::instance) {
    NimbrelManager::instance->sendAnalyticsEvent("Level", "Second", seconds);
  }
  StartCoroutine(movePlayer(std::move(pathQueue)));
}

// The queue is taken by value, so the coroutine owns it across its pauses; a reference to the
// caller's queue would dangle once MovePlayer has returned.
engine::Routine BoardManager::movePlayer(std::deque<glm::vec3> pathQueue) {
  // Without a character there is nobody to wait for.
  co_await engine::WaitUntil(
      [] { return !PlayerManager::instance || PlayerManager::instance->onStartPoint; });
  // GlowAllForRun spaces its delays with this counter, so it must start from zero for each run.
  glowCounter = 0.0f;
  if (LineDrawer* lines = LinesOf(startObject.get())) lines->GlowColorOn(0.2f, 0.0f);
  GlowAllForRun(startPoint);
  // The wait grows with the route: 8 cells take 8 times glowAllDelay before the camera shakes and
  // the unused cells fall.
  co_await engine::WaitForSeconds(Config::glowAllDelay * static_cast<float>(pathQueue.size()));
  if (CameraManager::instance) CameraManager::instance->Shake();
  DropBoardObjects();
  co_await engine::WaitForSeconds(1.0f);
  // The player is given its path before the next level loads, while startObject, endObject and the
  // matrices still belong to the solved board.
  if (PlayerManager::instance) PlayerManager::instance->MovePlayer(pathQueue);
  if (LevelManager::instance) LevelManager::instance->LoadNextLevel();
}

// Spreads the glow over everything filled and joined to `point`, not just along the route. An
// object that already glows is refused, which keeps the walk from circling in loops. The counter
// rises with each cell visited: the first is lit with no delay, and what is lit after it waits at
// least one glowAllDelay.
void BoardManager::GlowAllForRun(Cell point) {
  auto glowing = [this](engine::GameObject* object) {
    LineDrawer* lines = LinesOf(object);
    if (!lines || lines->isGlowing) return false;
    lines->GlowColorOn(Config::glowAllDuration, glowCounter * Config::glowAllDelay);
    glowObjectList.emplace_back(object);
    return true;
  };
  BoardState::Walk(
      point,
      [this, &glowing](Cell p) {
        glowing(boardBlockMatrix.At(p));
        glowCounter += 1.0f;
      },
      [this, &glowing](Cell n) {
        if (!boardFillMatrix.Contains(n) || boardFillMatrix[n] != 1) return false;
        return glowing(boardBlockMatrix.At(n));
      });
}

void BoardManager::DropBoardObjects() {
  if (boardObjectMatrix.Empty()) return;
  for (std::int32_t x = 0; x < boardObjectMatrix.Width(); ++x) {
    for (std::int32_t y = 0; y < boardObjectMatrix.Height(); ++y) {
      // Just the uncovered standart cells fall. The start, the end, other kinds of cell and those
      // under pieces stay, so the route remains to walk on.
      if (boardTypeMatrix.At({x, y}, -1) != BoardTypes::standart) continue;
      if (boardFillMatrix.At({x, y}, 0) == 1) continue;
      engine::GameObject* cell = boardObjectMatrix.At({x, y});
      if (auto* block = cell ? cell->GetComponent<BoardBlock>() : nullptr) {
        block->FadeOutAndDestroy(1.0f);
      }
    }
  }
}

// ---- arrival ----

void BoardManager::BlocksMoveUp() {
  // The level's clock starts as the board rises; MovePlayer subtracts this to get the seconds
  // played.
  levelStartTime = static_cast<float>(engine().time().time);
  for (std::int32_t x = 0; x < boardObjectMatrix.Width(); ++x) {
    for (std::int32_t y = 0; y < boardObjectMatrix.Height(); ++y) {
      engine::GameObject* cell = boardObjectMatrix.At({x, y});
      // The start and end were created at their final height and visible, so they take no part in
      // the rise.
      if (!cell || cell == startObject.get() || cell == endObject.get()) continue;
      if (auto* block = cell->GetComponent<BoardBlock>()) block->FadeIn();
    }
  }
  if (ui.boardRisen) ui.boardRisen(static_cast<int>(necessaryPoints.size()), CurrentLevelID());
  if (LevelManager::instance) LevelManager::instance->isNextLevelLoaded = false;
}

void BoardManager::DestroyPreviousBoard() { StartCoroutine(waitDestroyPreviousBoard()); }

engine::Routine BoardManager::waitDestroyPreviousBoard() {
  // The old board must hold until the player has reached the new start, as it may still be walking
  // over it.
  co_await engine::WaitUntil(
      [] { return !PlayerManager::instance || PlayerManager::instance->onStartPoint; });
  // Read after the wait, because another build may have replaced or destroyed the previous holder
  // in the meantime.
  engine::GameObject* previous = previousLevelHolder.get();
  if (!previous) co_return;
  const std::vector<engine::Transform*> children = previous->transform().children();
  for (engine::Transform* child : children) {
    engine::GameObject& cell = child->gameObject();
    // Hidden cells need no fall, and the last end object stays as the piece of ground that joins
    // the new board. The holder itself is left for CreateBoard to destroy.
    if (!cell.activeInHierarchy() || lastEndObject == &cell) continue;
    // A maximum of 0 leaves no random delay, so all these cells fall at once and are gone a second
    // later.
    if (auto* block = cell.GetComponent<BoardBlock>()) block->FadeOutAndDestroy(0.0f);
  }
}
