// What a player's finger needs to play the board in front of it: whether the board takes drags
// now, and where to let go of a waiting piece so it lands on its solution anchor. Shared by the
// headless autoplay and the browser page's hooks; header-only, so both builds take it as is.
// Points are pixels of the drawing surface, origin bottom-left.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "services/Config.h"
#include "ui/TutorialManager.h"

namespace playplan {

// The camera the board is seen through: the rig's, else the scene's main one.
inline const engine::Camera* MainCamera() {
  if (CameraManager::instance && CameraManager::instance->cam) {
    return CameraManager::instance->cam.get();
  }
  return engine::Camera::main();
}

// Where `world` shows on the surface; none without a camera.
inline std::optional<glm::vec2> ScreenOf(const glm::vec3& world) {
  const engine::Camera* camera = MainCamera();
  if (!camera) return std::nullopt;
  const glm::vec3 s = camera->WorldToScreenPoint(world);
  return glm::vec2{s.x, s.y};
}

// True while a drag can move a piece: a board is built and not completing, the camera is not
// flying to a new board, every waiting piece has settled and may move, and no drag tutorial is
// still to show (its first hint would send the first piece home again).
inline bool Playable() {
  if (Config::isGameBusy || !BlockGroupsManager::instance || !BoardManager::instance) return false;
  if (TutorialManager::instance && TutorialManager::instance->handPending()) return false;
  if (CameraManager::instance && CameraManager::instance->isCameraSendToNewLevel) return false;
  const auto& pieces = BlockGroupsManager::instance->waitingBlockGroups;
  if (pieces.empty()) return false;
  for (std::size_t q = 0; q < pieces.size(); ++q) {
    const BlockGroup* piece = BlockGroupsManager::instance->Group(q);
    if (!piece || piece->isUnmovable || piece->isBusy) return false;
  }
  return true;
}

// Where a finger lets go of `piece` so it lands on its solution anchor in level `levelID`: the
// piece hangs handleDistance pixels above the finger, centred on its bounding box, and follows
// where the ray meets the touch ground. None, with the reason in `error` when given, when the
// level has no anchor for the piece, the anchor lies off the board or nothing films the board.
inline std::optional<glm::vec2> DropPoint(engine::Engine& engine, const BlockGroup& piece,
                                          int levelID, std::string* error = nullptr) {
  const auto q = static_cast<std::size_t>(piece.waitPointIndex);
  const auto fail = [&](const std::string& why) -> std::optional<glm::vec2> {
    if (error) *error = "level " + std::to_string(levelID) + ": " + why;
    return std::nullopt;
  };
  if (!LevelManager::instance || !BoardManager::instance) return fail("no board is built");
  const auto& anchors = LevelManager::instance->GetLevelPaths(levelID);
  if (q >= anchors.size()) return fail("no anchor for piece " + std::to_string(q));
  const engine::GameObject* cell = BoardManager::instance->boardObjectMatrix.At(anchors[q]);
  if (!cell) return fail("the anchor of piece " + std::to_string(q) + " lies off the board");
  const glm::vec3 centre = cell->transform().position() +
                           glm::vec3(static_cast<float>(piece.size.x) * 0.5f - 0.5f, 0.0f,
                                     static_cast<float>(piece.size.y) * 0.5f - 0.5f);
  float groundY = 0.0f;
  if (const auto grounds = engine.FindGameObjectsWithTag("TouchGround"); !grounds.empty()) {
    groundY = grounds.front()->transform().position().y;
  }
  const std::optional<glm::vec2> ground = ScreenOf({centre.x, groundY, centre.z});
  if (!ground) return fail("no camera shows the board");
  return *ground - glm::vec2{0.0f, Config::handleDistance};
}

}  // namespace playplan
