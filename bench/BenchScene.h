// What the benchmarks share: for the drawing ones, the game's diagonal camera over a 25-wide
// field of cells, a shadow-casting sun and five cell colours; for the play ones, a level of a
// world scene started beyond its home board, its first piece taken by a finger, the finger's
// sweep over the board and the frame's draw counters.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "levels/LevelManager.h"
#include "progress/WorldBar.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"

namespace benchscene {

inline void DiagonalCameraAndSun(engine::Engine& world) {
  engine::GameObject& cam = world.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().orthographicSize = 12.0f;
  cam.transform().SetEulerAngles({35, 45, 0});
  cam.transform().SetPosition(glm::vec3(12, 0, 10) + glm::vec3(-20, 20, -20));
  engine::GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();
}

inline std::vector<std::shared_ptr<engine::Material>> FiveColours() {
  std::vector<std::shared_ptr<engine::Material>> colours;
  for (int i = 0; i < 5; ++i) {
    colours.push_back(engine::Material::Create("colour", {0.2f * i, 0.5f, 0.9f, 1}));
  }
  return colours;
}

// The loaded world's level `levelID` built beyond its home board, as Play builds it but without
// the panel's Play (on a world's last level Play would call the world completed): the character
// walks over, the camera frames the board, and frames run until its pieces take fingers. False
// if the level never becomes playable.
inline bool StartLevel(engine::Engine& world, int levelID) {
  constexpr float kStep = progresstest::kStep;
  LevelManager::instance->levelID = levelID;
  BoardManager::instance->InitGame(levelID);
  PlayerManager::instance->moveEndPath();
  for (int i = 0; i < 1200 && !PlayerManager::instance->onStartPoint; ++i) world.Frame(kStep);
  CameraManager::instance->SetCameraWithBoardSize(
      BoardManager::instance->boardSize,
      BoardManager::instance->levelHolder->transform().position(), 2.0f, 0.0f);
  for (int i = 0; i < 1200 && !progresstest::Playable(); ++i) world.Frame(kStep);
  return progresstest::Playable();
}

// A finger down on the first waiting piece, held for five frames so that its drag has begun.
// Returns where the finger went down.
inline glm::vec2 GrabFirstPiece(engine::Engine& world) {
  BlockGroup& piece = *BlockGroupsManager::instance->Group(0);
  const engine::Camera& camera = *CameraManager::instance->cam;
  const glm::vec3 at = camera.WorldToScreenPoint(piece.transform().position());
  const glm::vec2 start{at.x, at.y};
  engine::Input::QueuePointerDown(0, start);
  for (int i = 0; i < 5; ++i) world.Frame(progresstest::kStep);
  return start;
}

// One frame of the held finger's sweep back and forth over the board from `start`, so that the
// piece's anchor keeps entering cells; `frame` counts the sweep's frames.
inline void SweepFrame(engine::Engine& world, glm::vec2 start, int& frame) {
  const float t = static_cast<float>(frame++ % 120) / 60.0f;
  const float sweep = t < 1.0f ? t : 2.0f - t;
  engine::Input::QueuePointerMove(0, start + glm::vec2(300.0f * sweep, 500.0f * sweep));
  world.Frame(progresstest::kStep);
}

// The last frame's draw calls (all of them, the shadow pass's and the UI's) and the world's
// live objects as the benchmark's counters.
inline void CountDraws(benchmark::State& state, engine::Engine& world) {
  const engine::RenderStats& s = world.GetSystem<engine::RenderSystem>()->stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowDraws"] = s.shadowDrawCalls;
  state.counters["uiDraws"] = s.uiDrawCalls;
  state.counters["objects"] = static_cast<double>(world.objectCount());
}

}  // namespace benchscene
