// The board tests' scene: a camera down the game's diagonal, the touch ground, the level
// catalogue, the board manager with the game's cell templates, the piece manager with five wait
// points and the game's piece template, and analytics that keep what they are sent. Fingers go
// through engine::Input and whole frames, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/templates/CellTemplates.h"
#include "content/templates/PieceMaterials.h"
#include "content/templates/PieceTemplate.h"
#include "content/world/SceneHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "game/GameTestFixture.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/LineDrawer.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"

namespace boardtest {

// Analytics that keep every event in the order it came: "name" or "name:parameter=value".
class RecordingAnalytics : public NimbrelManager {
 public:
  std::vector<std::string> events;
  void SendEvent(const std::string& text) override { events.push_back(text); }
  void sendAnalyticsEvent(const std::string& name, const std::string& parameter,
                          int value) override {
    events.push_back(name + ":" + parameter + "=" + std::to_string(value));
  }
};

// World 1 of the board tests, one level per situation (index: what it is for).
//  1  drop rules: 4 x 3, start 0x0, end 3x2, obstacle 1x1, necessary 2x1; a block, a block
//     with a hole after it, two blocks in a row
//  2  a straight run: 4 x 2, start 0x0, end 3x0; two blocks in a row (at 1x0 it solves) and
//     a spare block
//  3  a necessary cell: 3 x 3, start 0x0, end 2x0, necessary 0x2; a block, a column of two
//  4  a chain that never reaches the end: 6 x 2, start 0x0, end 5x1; two blocks, a row of two
//  5  3 x 3 with two single blocks
//  6  4 x 3 with a column of two, a row of three and an L of three
//  7  3 x 3 with one single block, which solves it at 1x0; the world's last level
// World 3 (order index 2) holds level 2 again.
inline const char* const kLevels = R"({
  "w1": [
    {"i":101,"w":4,"h":3,"s":"0x0","e":"3x2","o":"1x1","n":"2x1","b0":"1","b1":"1|0","b2":"1|1"},
    {"i":102,"w":4,"h":2,"s":"0x0","e":"3x0","b0":"1|1","b1":"1","path":"1x0,0x1"},
    {"i":103,"w":3,"h":3,"s":"0x0","e":"2x0","n":"0x2","b0":"1","b1":"11","path":"1x0,0x1"},
    {"i":104,"w":6,"h":2,"s":"0x0","e":"5x1","b0":"1","b1":"1","b2":"1|1"},
    {"i":105,"w":3,"h":3,"s":"0x0","e":"2x2","b0":"1","b1":"1"},
    {"i":106,"w":4,"h":3,"s":"0x0","e":"3x2","b0":"11","b1":"1|1|1","b2":"10|11"},
    {"i":107,"w":3,"h":3,"s":"0x0","e":"2x0","b0":"1","path":"1x0"}
  ],
  "w3": [
    {"i":301,"w":4,"h":2,"s":"0x0","e":"3x0","b0":"1|1","b1":"1","path":"1x0,0x1"}
  ]
})";

class BoardScene : public GameTest {
 protected:
  BoardScene() {
    engine::Screen::Set(1080, 1920);
    Config::SetScreenHeight(1920);
    engine::AddEngineSystems(world(), nullptr);
  }

  engine::Engine& world() { return *engineInstance; }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  // A case of its own inside a test: the old world goes, then everything starts clean.
  void FreshWorld() {
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    Config::ResetToDefaults();
    Config::SetScreenHeight(1920);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(world(), nullptr);
  }

  // The scene with its managers; the first frames build the home board as a world scene does.
  void Build(const std::string& levelText = kLevels) {
    engine::GameObject& cameraObject = world().CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& ground = world().CreateGameObject("TouchGround");
    ground.tag = "TouchGround";
    auto& plane = ground.AddComponent<engine::BoxCollider>();
    plane.isTrigger = true;
    plane.size = {400.0f, 0.02f, 400.0f};

    engine::GameObject& levelObject = world().CreateGameObject("LevelManager");
    levels = &levelObject.AddComponent<LevelManager>();
    levels->CreatedHomeSceneLevel();
    levels->remoteLeveltext = levelText;
    levels->CreateAllLevels();

    analytics = &world().CreateGameObject("NimbrelManager").AddComponent<RecordingAnalytics>();

    engine::GameObject& boardObject = world().CreateGameObject("BoardManager");
    board = &boardObject.AddComponent<BoardManager>();
    board->typePrefaps = content::CellTemplates();
    content::WireBoardHooks(*board);  // popups and the progress bar, where a test makes them

    engine::GameObject& piecesObject = world().CreateGameObject("BlockGroupsManager");
    pieces = &piecesObject.AddComponent<BlockGroupsManager>();
    pieces->blockGroupPrefap = content::PieceTemplate();
    pieces->glowObjectMaterial = content::GhostMaterial();
    pieces->hintObjectMaterial = content::HintMaterial();
    content::WirePieceHooks(*pieces);
    for (int q = 0; q < 5; ++q) {
      engine::GameObject& point =
          world().CreateGameObject("WaitPoint" + std::to_string(q), &piecesObject.transform());
      point.transform().SetLocalPosition({static_cast<float>(q) * 2.0f, 0.0f, -6.0f});
      pieces->waitPoints.emplace_back(&point.transform());
    }
    Frames(2);
  }

  // A level as play reaches it: built beyond the current board, then the camera's arrival
  // clears the old board and raises the new one with its pieces, which unlock halfway up.
  void Play(int levelID) {
    levels->levelID = levelID;
    board->InitGame(levelID);
    Arrive();
  }
  // The camera's arrival over the board just built (as the level flow builds it).
  void Arrive() {
    FrameBoard();
    board->DestroyPreviousBoard();
    pieces->DestroyPreviousBlockGroups();
    board->BlocksMoveUp();
    pieces->MoveUpBlockGroups(1.0f, 1.0f);
    Seconds(2.5f + 0.1f * static_cast<float>(board->boardSize.x + board->boardSize.y));
  }

  // The camera over the current board along the game's diagonal, framing it and its pieces.
  void FrameBoard() {
    const Cell size = board->boardSize;
    const glm::vec3 middle(static_cast<float>(size.x - 1) * 0.5f, 0.0f,
                           static_cast<float>(size.y - 1) * 0.5f);
    const glm::vec3 centre = board->levelHolder->transform().position() + middle;
    camera->transform().SetPosition(centre + glm::vec3(-20.0f, 20.0f, -20.0f));
    camera->transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
    camera->orthographicSize = 1.5f * std::max(6.0f, static_cast<float>(size.x + size.y) * 0.5f);
  }

  BlockGroup& Piece(int q) {
    BlockGroup* group = pieces->Group(static_cast<std::size_t>(q));
    EXPECT_NE(group, nullptr) << "piece " << q;
    return *group;
  }
  LineDrawer* LinesAt(Cell c) {
    engine::GameObject* object = board->boardBlockMatrix.At(c);
    return object ? object->GetComponent<LineDrawer>() : nullptr;
  }
  // Where cell `c` of the current board lies once risen (also off the board).
  glm::vec3 CellPosition(Cell c) {
    return board->levelHolder->transform().TransformPoint(
        {static_cast<float>(c.x), 0.0f, static_cast<float>(c.y)});
  }
  glm::vec2 ScreenOf(const glm::vec3& point) {
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
  }
  // Where a finger goes so that the piece it drags floats with its anchor over cell `c`.
  glm::vec2 FingerFor(BlockGroup& piece, Cell c) {
    const glm::vec3 centreOffset(static_cast<float>(piece.size.x) * 0.5f - 0.5f, 0.0f,
                                 static_cast<float>(piece.size.y) * 0.5f - 0.5f);
    return ScreenOf(CellPosition(c) + centreOffset) - glm::vec2(0.0f, Config::handleDistance);
  }
  glm::vec2 OnPiece(BlockGroup& piece) { return ScreenOf(piece.transform().position()); }

  void Down(glm::vec2 at, int finger = 0) {
    engine::Input::QueuePointerDown(finger, at);
    Frames(1);
  }
  void Move(glm::vec2 to, int finger = 0) {
    engine::Input::QueuePointerMove(finger, to);
    Frames(1);
  }
  void Up(glm::vec2 at, int finger = 0) {
    engine::Input::QueuePointerUp(finger, at);
    Frames(1);
  }
  // Press on a piece, carry it until its anchor floats over each cell in turn, let go.
  void Drag(BlockGroup& piece, const std::vector<Cell>& over) {
    Down(OnPiece(piece));
    glm::vec2 last = OnPiece(piece);
    for (Cell c : over) {
      last = FingerFor(piece, c);
      Move(last);
      Frames(2);  // the physics step after the move finds the cell
    }
    Up(last);
  }

  // The matrices the drop rule reads and writes, as cell codes and the objects on them.
  struct BoardState {
    CellMatrix fill;
    std::vector<engine::GameObject*> blocks;
    bool operator==(const BoardState&) const = default;
  };
  BoardState State() {
    BoardState state{board->boardFillMatrix, {}};
    for (std::int32_t x = 0; x < board->boardSize.x; ++x) {
      for (std::int32_t y = 0; y < board->boardSize.y; ++y) {
        state.blocks.push_back(board->boardBlockMatrix.At({x, y}));
      }
    }
    return state;
  }
  // The fill matrix of a board with nothing on it.
  CellMatrix EmptyFill() {
    CellMatrix fill(board->boardSize.x, board->boardSize.y, 0);
    fill[board->startPoint] = 1;
    fill[board->endPoint] = 1;
    return fill;
  }

  engine::Camera* camera = nullptr;  // not owned: the engine owns every object
  LevelManager* levels = nullptr;
  BoardManager* board = nullptr;
  BlockGroupsManager* pieces = nullptr;
  RecordingAnalytics* analytics = nullptr;
};

// A position on the board's plane, where height does not count.
inline void ExpectNearXZ(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace boardtest
