// Small boards for the line, stair, walk and camera tests: cells with tiny circuit parts, start
// and end objects, a step template, a board manager that never builds on its own, the
// character and the camera, with the walk and camera settings put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/world/SceneHooks.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/Cell.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/EndObject.h"
#include "scene/EndStep.h"
#include "scene/LineDrawer.h"
#include "scene/PlayerManager.h"
#include "scene/SceneTestFixture.h"
#include "scene/StartObject.h"
#include "services/Config.h"

namespace pathtest {

// Seconds divides by this to get its frame count and the timing test turns frames back into
// seconds with it, so it has to match the step that Frames advances by.
constexpr float kFrame = 1.0f / 60.0f;

enum class Kind { Block, Start, End, Step };

// Compares axis by axis rather than by distance, so a point may be off by eps on each axis at once
// and still pass. A NaN on either side fails, since no comparison with NaN holds.
inline bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)));
}
inline bool Near(const glm::vec4& a, const glm::vec4& b, float eps = 1e-3f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec4(eps)));
}

// A test calls Board first, then makes its cells, then runs frames, because the end object reads
// the board when it starts. Tests may change the Config values saved here freely: the destructor
// puts them back even when an ASSERT leaves the test early.
class PathEndTest : public scenetest::SceneTest {
 protected:
  ~PathEndTest() override {
    Config::playerMovementSpeed = savedMove_;
    Config::playerRotateSpeed = savedRotate_;
    Config::endStepMoveUpDuration = savedStepUp_;
    Config::minCameraSize = savedMinSize_;
    Config::isGameBusy = savedBusy_;
  }

  engine::Engine& E() { return *engineInstance; }

  // Whole frames covering `s` seconds.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  // A board manager on an inactive object: it answers for the board (size, holder, start and
  // end) but never builds a start scene of its own.
  BoardManager& Board(Cell size) {
    engine::GameObject& object = E().CreateGameObject("BoardManager");
    object.SetActive(false);
    BoardManager& board = object.AddComponent<BoardManager>();
    // Set by hand because the manager's object stays inactive. A later call replaces it, so a test
    // looping over board sizes works with the newest board while the earlier objects stay in the
    // scene.
    BoardManager::instance = &board;
    board.boardSize = size;
    board.levelHolder = &E().CreateGameObject("LevelHolder");
    return board;
  }

  // The circuit: a centre point, four half-lines (pivots holding a bar, as the templates make
  // them), two bridges and, on path ends, an energy point.
  void AddParts(engine::GameObject& root, LineDrawer& drawer, bool energy) {
    // The renderer has no mesh but still gives the part a material, which is what ColorOf reads.
    auto part = [&](const char* name, engine::Transform& parent) -> engine::GameObject& {
      engine::GameObject& made = E().CreateGameObject(name, &parent);
      made.AddComponent<engine::MeshRenderer>(nullptr, material_);
      return made;
    };
    drawer.innerPoint = &part("InnerPoint", root.transform());
    drawer.innerPoint->transform().SetLocalScale(glm::vec3(0.1f));
    drawer.innerPoint->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    engine::Ref<engine::GameObject>* lines[] = {&drawer.innerLineTop, &drawer.innerLineDown,
                                                &drawer.innerLineLeft, &drawer.innerLineRight};
    // The bar carries the renderer and the pivot carries the scale. The drawer refers to the
    // pivot, so tests read a line's drawn length from the pivot's local x scale, such as 0.9 for a
    // step's long line.
    for (auto* line : lines) {
      engine::GameObject& pivot = E().CreateGameObject("Line", &root.transform());
      part("Bar", pivot.transform());
      *line = &pivot;
    }
    drawer.sideTop = &part("SideTop", root.transform());
    drawer.sideRight = &part("SideRight", root.transform());
    // Blocks and steps leave energyPoint unset, so ColorOf must not be asked for it there.
    if (energy) drawer.energyPoint = &part("EnergyPoint", root.transform());
  }

  // The lambda holds a pointer to this fixture, so the template and its copies in end objects may
  // be used only while the fixture lives.
  engine::Template StepTemplate() {
    return {"Step", [this](engine::GameObject& root) { Fill(root, Kind::Step, {}); }};
  }

  // Position matters for Start and End alone; Block and Step ignore it, which is why StepTemplate
  // can pass an empty cell.
  void Fill(engine::GameObject& root, Kind kind, Cell position) {
    switch (kind) {
      case Kind::Block:
        AddParts(root, root.AddComponent<LineDrawer>(), false);
        break;
      case Kind::Start: {
        auto& start = root.AddComponent<StartObject>();
        start.positionOnBoard = position;
        start.beginPoint = &E().CreateGameObject("BeginPoint", &root.transform()).transform();
        AddParts(root, root.AddComponent<LineDrawer>(), true);
        break;
      }
      case Kind::End: {
        auto& end = root.AddComponent<EndObject>();
        end.positionOnBoard = position;
        // Building a step comes back to Fill with Kind::Step, which sets no template of its own,
        // so the nesting ends there.
        end.stepPrefap = StepTemplate();
        end.finishPoint = &E().CreateGameObject("FinishPoint", &root.transform()).transform();
        AddParts(root, root.AddComponent<LineDrawer>(), true);
        break;
      }
      case Kind::Step:
        root.AddComponent<EndStep>();
        AddParts(root, root.AddComponent<LineDrawer>(), false);
        // Kinematic keeps gravity off the step while the stair moves it. The timing test takes the
        // moment this turns false as the step's drop.
        root.AddComponent<engine::Rigidbody>().isKinematic = true;
        break;
    }
  }

  // A cell made the way a template makes it: parts wired before Awake.
  engine::GameObject& MakeCell(Kind kind, Cell position = {0, 0},
                               engine::Transform* parent = nullptr) {
    engine::Template t{"Cell", [this, kind, position](engine::GameObject& root) {
                         Fill(root, kind, position);
                       }};
    engine::GameObject& cell = E().Instantiate(t, parent);
    // The cell's y becomes the scene's z: {3, 1} stands at (3, 0, 1) within its parent. This
    // happens after Instantiate returns, so Fill cannot rely on the transform and gets the
    // position as an argument.
    cell.transform().SetLocalPosition({float(position.x), 0.0f, float(position.y)});
    return cell;
  }

  // Needs an object that Fill has built; each of its four kinds adds a LineDrawer.
  static LineDrawer& Lines(engine::GameObject& cell) { return *cell.GetComponent<LineDrawer>(); }
  static glm::vec4 ColorOf(const engine::Ref<engine::GameObject>& part) {
    return LineDrawer::RendererOf(part.get())->material().color;
  }

  PlayerManager& Player() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddBool("Run")
        .AddTrigger("TurnBack")
        .AddTrigger("TurnRight")
        .AddTrigger("Turnleft")
        .AddTrigger("TakeNecessary");
    // Idle is the one state and no transitions are added, so the parameters above can be set
    // without the animator leaving it.
    controller->AddState("Idle", engine::AnimationClip{"Idle", 1.0f, true, nullptr});
    engine::GameObject& object = E().CreateGameObject("Player");
    object.tag = "Player";
    auto& animator = object.AddComponent<engine::Animator>(controller);
    PlayerManager& player = object.AddComponent<PlayerManager>();
    player.animator = &animator;
    return player;
  }

  CameraManager& Camera() {
    engine::GameObject& object = E().CreateGameObject("Main Camera");
    object.tag = "MainCamera";
    object.AddComponent<engine::Camera>();
    CameraManager& camera = object.AddComponent<CameraManager>();
    content::WireCameraHooks(camera);
    return camera;
  }

 private:
  std::shared_ptr<engine::Material> material_ = engine::Material::Create("Part", glm::vec4(1.0f));
  // These initialisers run while the fixture is constructed, before the test body can change
  // Config.
  float savedMove_ = Config::playerMovementSpeed;
  float savedRotate_ = Config::playerRotateSpeed;
  float savedStepUp_ = Config::endStepMoveUpDuration;
  float savedMinSize_ = Config::minCameraSize;
  bool savedBusy_ = Config::isGameBusy;
};

}  // namespace pathtest
