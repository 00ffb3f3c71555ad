// The camera rig: framing a board from the diagonal, the flight to the next board and what its
// arrival starts, the close, medium and far framings, following the character, and the shake.
//
// Sections: set-up and following | framing | flight and arrival | framing modes
#include "scene/CameraManager.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/PlayerManager.h"
#include "scene/WorldManager.h"
#include "services/Config.h"

engine::Ref<CameraManager> CameraManager::instance;

namespace {
constexpr float kStartSize = 8.0f;       // orthographic size before the first framing
constexpr float kFollowRate = 10.0f;     // share of the gap to the character closed per s
constexpr float kFlightTime = 2.0f;      // s of every flight to the next board
constexpr float kModeSizeTime = 0.5f;    // s of a framing mode's size change
constexpr float kNearDrop = -10.2f;      // the close framing sits this far below the character
constexpr float kNearSize = 2.8f;
constexpr float kCharacterSize = 5.0f;   // medium and follow framings
constexpr float kNearLookOffset = 0.5f;  // aim this far below the character when close
constexpr float kMiddleLookOffset = -0.5f;
constexpr int kRateOrderIndex = 1;  // the rate request comes in this world ...
constexpr int kRateLevel = 2;       // ... on arrival at this level

float BoardFramingSize(Cell board) {
  return std::max(Config::minCameraSize, float(board.x + board.y) * 0.5f) * 1.5f;
}
}  // namespace

// ---- set-up and following ----

void CameraManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  cam = GetComponent<engine::Camera>();
  transform().SetPosition(cameraOffset);
  if (cam) {
    cam->orthographicSize = kStartSize;
  } else {
    engine::Log::Warning("CameraManager: \"" + name() + "\" has no camera");
  }
}

void CameraManager::LateUpdate() {
  if (!followPlayer && !lookAtPlayer) return;
  PlayerManager* player = PlayerManager::instance.get();
  if (!player) return;
  const glm::vec3 p = player->transform().position();
  if (followPlayer) {
    // Past a whole step (a long or time-scaled frame) the glide would overshoot and swing.
    const float t = std::min(1.0f, kFollowRate * engine().time().deltaTime);
    transform().SetPosition(glm::mix(transform().position(), p + cameraOffset, t));
  }
  if (lookAtPlayer) {
    transform().LookAt(p + glm::vec3(0.0f, -1.0f, 0.0f) * lookAtPlayerOffsetDistance);
  }
}

glm::vec3 CameraManager::PlayerPosition() const {
  if (PlayerManager::instance) return PlayerManager::instance->transform().position();
  // Without a character the framed point stays where it is.
  engine::Log::Warning("CameraManager: no character to frame");
  return transform().position() - cameraOffset;
}

Cell CameraManager::BoardSize() const {
  if (BoardManager::instance) return BoardManager::instance->boardSize;
  engine::Log::Warning("CameraManager: no board manager; framing as if the board were square");
  return Cell{0, 0};
}

// ---- framing ----

engine::Tween CameraManager::MoveTo(glm::vec3 position, float duration, float delay,
                                    SetCameraAfterDelegate after) {
  engine::Tween move =
      engine::TweenMove(transform(), position + cameraOffset, duration).SetDelay(delay);
  if (after) move.OnComplete(std::move(after));
  return move;
}

void CameraManager::SetCameraPosition(glm::vec3 position, float duration, float delay,
                                      SetCameraAfterDelegate after) {
  MoveTo(position, duration, delay, std::move(after));
}

CameraManager::Framing CameraManager::FrameBoard(glm::vec3 boardPosition, float size,
                                                 float duration, float delay,
                                                 SetCameraAfterDelegate after) {
  followPlayer = false;
  lookAtPlayer = false;
  const Cell board = BoardSize();
  Framing framing;
  // The view runs along the diagonal, so a board longer than wide is framed further up.
  const glm::vec3 centre = boardPosition + glm::vec3(0.0f, 0.0f, float(board.y - board.x) * 0.5f);
  framing.move = MoveTo(centre, duration, delay, std::move(after));
  framing.turn = engine::TweenRotate(transform(), cameraAngle, duration).SetDelay(delay);
  if (cam) framing.zoom = engine::TweenOrthoSize(*cam, size, duration).SetDelay(delay);
  return framing;
}

void CameraManager::SetCamera(glm::vec3 boardPosition, float size, float duration, float delay,
                              SetCameraAfterDelegate after) {
  FrameBoard(boardPosition, size, duration, delay, std::move(after));
}

// ---- flight and arrival ----

void CameraManager::SetCameraWithBoardSize(Cell boardSize, glm::vec3 centerPos,
                                           float /*duration*/, float /*delay*/) {
  if (isCameraSendToNewLevel) return;  // a flight is already under way
  isCameraSendToNewLevel = true;
  isCameraOnTheNewLevel = false;
  const float size = BoardFramingSize(boardSize) + 0.5f;
  // Every flight takes the same time and leaves at once, whoever asks for it.
  const engine::Ref<CameraManager> self(this);
  flight_ = FrameBoard(centerPos, size, kFlightTime, 0.0f, [self] {
    if (self) self->Arrival();
  });
}

void CameraManager::CompleteFlight() {
  if (!isCameraSendToNewLevel) return;
  // The size and turn land first, so the arrival sees the finished framing. Copies: the
  // arrival clears the stored handles while the move's kill is still running.
  Framing flight = flight_;
  flight.zoom.Kill(true);
  flight.turn.Kill(true);
  flight.move.Kill(true);
  // A flight whose tween is gone for another reason still arrives.
  if (isCameraSendToNewLevel) Arrival();
}

void CameraManager::Arrival() {
  isCameraSendToNewLevel = false;
  isCameraOnTheNewLevel = true;
  flight_ = {};
  if (BoardManager::instance) BoardManager::instance->DestroyPreviousBoard();
  if (BlockGroupsManager::instance) BlockGroupsManager::instance->DestroyPreviousBlockGroups();
  if (WorldManager::instance) WorldManager::instance->DestroyPreviousEnvironment();
  if (BoardManager::instance) BoardManager::instance->BlocksMoveUp();
  if (BlockGroupsManager::instance) BlockGroupsManager::instance->MoveUpBlockGroups(1.0f, 1.0f);
  if (Config::WorldOrderIndex() == kRateOrderIndex && LevelManager::instance &&
      LevelManager::instance->levelID == kRateLevel) {
    if (hooks.rateRequest) hooks.rateRequest();
  }
  if (hooks.remindHint) hooks.remindHint();
}

// ---- framing modes ----

void CameraManager::FollowPlayer(bool isFollow, CameraDistance cameraDistance) {
  if (isFollow) {
    SetCameraDistance(cameraDistance, 0.5f);
    return;
  }
  followPlayer = false;
  lookAtPlayer = false;
}

void CameraManager::SetCameraDistance(CameraDistance cameraDistance, float duration) {
  // Stopping a flight's tweens would strand it: the flag would stay set and the next board
  // would never rise. The flight finishes first.
  CompleteFlight();
  engine::Tween::KillAll(transform());
  if (cam) engine::Tween::KillAll(*cam);

  const engine::Ref<CameraManager> self(this);
  auto zoom = [this](float size) {
    return cam ? engine::TweenOrthoSize(*cam, size, kModeSizeTime) : engine::Tween();
  };
  switch (cameraDistance) {
    case CameraDistance::near:
      SetCameraPosition(PlayerPosition() + glm::vec3(0.0f, kNearDrop, 0.0f), duration);
      followPlayer = false;
      lookAtPlayer = true;
      lookAtPlayerOffsetDistance = kNearLookOffset;
      zoom(kNearSize);
      break;
    case CameraDistance::middle:
      followPlayer = true;
      lookAtPlayerOffsetDistance = kMiddleLookOffset;
      zoom(kCharacterSize);
      break;
    case CameraDistance::far: {
      const Cell board = BoardSize();
      glm::vec3 holder(0.0f);
      if (BoardManager::instance && BoardManager::instance->levelHolder) {
        holder = BoardManager::instance->levelHolder->transform().position();
      }
      SetCameraPosition(holder + glm::vec3(0.0f, 0.0f, float(board.y - board.x) * 0.5f),
                        duration);
      engine::TweenRotate(transform(), cameraAngle, kModeSizeTime);
      followPlayer = false;
      lookAtPlayer = false;
      zoom(BoardFramingSize(board));
      break;
    }
    case CameraDistance::follow:
      SetCameraPosition(PlayerPosition(), kModeSizeTime);
      zoom(kCharacterSize).OnComplete([self] {
        if (self) self->followPlayer = true;
      });
      break;
    case CameraDistance::followEndPath:
      engine::TweenRotate(transform(), cameraAngle, 0.0f).OnComplete([self] {
        if (self) self->followPlayer = true;
      });
      zoom(kCharacterSize);
      break;
    default:
      break;
  }
}

void CameraManager::Shake() {
  engine::TweenShakePosition(transform(), 1.0f, 0.1f, 50, 90.0f, true)
      .SetEase(engine::Ease::OutQuad);
}
