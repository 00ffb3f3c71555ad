// Builds a world scene in the order its managers need each other: the kept managers first,
// then camera and character (the board re-parents the character when it builds), then the
// board and piece managers, then the canvas.
#include "content/world/WorldScene.h"

#include <string>

#include "content/GameCanvasScaler.h"
#include "content/character/CharacterTemplate.h"
#include "content/customizer/CustomizerPanelBuilder.h"
#include "content/home/HomePanelBuilder.h"
#include "content/home/TestPanelBuilder.h"
#include "content/ingame/ButtonsPanelBuilder.h"
#include "content/ingame/TutorialManagerBuilder.h"
#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/LockedPopupBuilder.h"
#include "content/progress/PathProgressBuilder.h"
#include "content/scenery/WorldGround.h"
#include "content/templates/CellTemplates.h"
#include "content/templates/PieceMaterials.h"
#include "content/templates/PieceTemplate.h"
#include "content/world/KeptManagers.h"
#include "content/world/SceneHooks.h"
#include "content/world/WorldLook.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/HintManager.h"
#include "scene/Settings.h"
#include "scene/WorldManager.h"

namespace content {
namespace {

using engine::Engine;
using engine::GameObject;

void BuildCameraAndLight(Engine& e, const WorldLook& look) {
  GameObject& cam = e.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.backgroundColor = look.sky;
  camera.farClipPlane = 200.0f;
  cam.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
  WireCameraHooks(cam.AddComponent<CameraManager>());

  GameObject& sun = e.CreateGameObject("Directional Light");
  sun.transform().SetEulerAngles(look.sunAngles);
  auto& light = sun.AddComponent<engine::Light>();
  light.intensity = look.sunIntensity;
  light.color = look.sunColor;
  light.shadows = look.shadows ? engine::LightShadows::Soft : engine::LightShadows::None;
  if (auto* renderer = e.GetSystem<engine::RenderSystem>()) renderer->ambientLight = look.ambient;
}

void BuildGround(Engine& e, const WorldLook& /*look*/) {
  // The drag plane: pieces follow the finger's ray where it meets this trigger. The ground
  // under the boards is the world manager's tiles.
  GameObject& touch = e.CreateGameObject("TouchGround");
  touch.tag = "TouchGround";
  auto& plane = touch.AddComponent<engine::BoxCollider>();
  plane.isTrigger = true;
  plane.size = {WorldScene::kGroundSize, 0.02f, WorldScene::kGroundSize};
}

void BuildBoardManagers(Engine& e) {
  GameObject& board = e.CreateGameObject("BoardManager");
  auto& boardManager = board.AddComponent<BoardManager>();
  boardManager.typePrefaps = CellTemplates();
  WireBoardHooks(boardManager);

  GameObject& pieces = e.CreateGameObject("BlockGroupsManager");
  auto& manager = pieces.AddComponent<BlockGroupsManager>();
  manager.blockGroupPrefap = PieceTemplate();
  manager.glowObjectMaterial = GhostMaterial();
  manager.hintObjectMaterial = HintMaterial();
  WirePieceHooks(manager);
  for (int q = 0; q < WorldScene::kWaitPoints; ++q) {
    GameObject& point = e.CreateGameObject("WaitPoint" + std::to_string(q), &pieces.transform());
    point.transform().SetLocalPosition({-1.5f * static_cast<float>(q), 0.0f, -2.0f});
    manager.waitPoints.emplace_back(&point.transform());
  }
}

template <class T>
void Manager(Engine& e, const char* name) {
  e.CreateGameObject(name).AddComponent<T>();
}

void BuildCanvas(Engine& e) {
  GameObject& canvasObject = e.CreateGameObject("Canvas");
  auto& rect = canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();
  AddGameCanvasScaler(canvasObject);
  // Drawing order is sibling order: the bar and the buttons under the home panel, the popups
  // over everything of the world (the locked world's popup waits for the world navigation).
  BuildPathProgress(e, rect);
  BuildButtonsPanel(e, rect);
  BuildHomePanel(e, rect);  // with the world's logo
  BuildCustomizerPanel(e, rect);  // over the home panel, which it fades while open
  BuildLockedPopup(e, rect);
  BuildTestPanel(e, rect);  // hidden until the in-game test button
  BuildLevelPopup(e, rect);
}

}  // namespace

void WorldScene::Build(int worldID) {
  Engine& e = Engine::Current();
  EnsureKeptManagers(e);
  const WorldLook look = WorldLookFor(worldID);
  BuildCameraAndLight(e, look);
  BuildGround(e, look);
  engine::Instantiate(CharacterTemplate());
  BuildWorldGround(e, worldID);  // the world manager with its ground and scenery, the rain
  Manager<HintManager>(e, "HintManager");
  BuildTutorialManager(e);
  Manager<Settings>(e, "Settings");
  BuildBoardManagers(e);
  BuildCanvas(e);
}

}  // namespace content
