// The character: walks a solved route cell by cell at one cell per playerMovementSpeed, climbs
// the end object's stair as it rises, and steps onto the next board's start cell.
#include "scene/PlayerManager.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/EndObject.h"
#include "scene/SoundManager.h"
#include "scene/StartObject.h"
#include "services/Config.h"
#include "services/SaveManager.h"

engine::Ref<PlayerManager> PlayerManager::instance;

namespace {
constexpr float kFirstStepDelay = 0.7f;  // s before the first cell of a route
constexpr float kStairDelay = 0.5f;      // s the character waits for the stair to start rising
constexpr float kTurnBackTime = 1.0f;    // s to face the viewer
}  // namespace

void PlayerManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  onStartPoint = false;
}

void PlayerManager::LateUpdate() {
  SoundManager* sound = SoundManager::instance.get();
  if (!sound || !sound->playerRunMusic || !sound->playerRunMusic->isPlaying()) return;
  // The sound manager's calls are silent while sound is off, so a stop would never reach the
  // loop started before the switch.
  if (!SaveManager::GetSoundStatus()) sound->playerRunMusic->Stop();
}

void PlayerManager::MovePlayer(std::deque<glm::vec3> path) {
  if (CameraManager::instance) CameraManager::instance->FollowPlayer(false, CameraDistance::follow);
  // Remembered to tell, at the stair, whether a board was built beyond this one.
  walkFromRoute_ = true;
  walkEndObject_ = BoardManager::instance ? BoardManager::instance->endObject : nullptr;
  walkStartObject_ = BoardManager::instance ? BoardManager::instance->startObject : nullptr;
  moveStep(std::move(path), kFirstStepDelay);
}

void PlayerManager::moveStep(std::deque<glm::vec3> path, float delay) {
  if (path.empty()) return;
  onStartPoint = false;
  const glm::vec3 p = path.front();
  path.pop_front();
  const glm::vec3 target(p.x, 0.0f, p.z);
  playerIsMoving = true;

  engine::TweenLookAt(transform(), target, Config::playerRotateSpeed).SetDelay(delay);
  const engine::Ref<PlayerManager> self(this);
  engine::TweenMove(transform(), target, Config::playerMovementSpeed)
      .SetDelay(delay)
      .SetEase(engine::Ease::Linear)
      .OnStart([self] {
        if (self) self->PlayAnimRun(true);
      })
      .OnComplete([self, rest = std::move(path)] {
        if (!self) return;
        if (rest.empty()) {
          self->moveEndPath();
        } else {
          self->moveStep(rest, 0.0f);
        }
      });
}

void PlayerManager::moveEndPath() {
  BoardManager* board = BoardManager::instance.get();
  if (!board) {
    engine::Log::Warning("PlayerManager::moveEndPath: no board manager, so no stair to climb");
    return;
  }
  // The previous board's end is the bridge once a board was built beyond it. Past a world's
  // last level none was, and its stale stair (steps already gone) is no way on: the walk ends
  // on the current end's own stair.
  const bool noBoardBeyond = walkFromRoute_ && board->endObject == walkEndObject_;
  engine::GameObject* endObject =
      !noBoardBeyond && board->lastEndObject ? board->lastEndObject.get() : board->endObject.get();
  EndObject* end = endObject ? endObject->GetComponent<EndObject>() : nullptr;
  if (!end || !end->finishPoint) {
    engine::Log::Warning("PlayerManager::moveEndPath: no end object with a finish point");
    return;
  }
  const glm::vec3 target = end->finishPoint->position();

  PlayAnimRun(false);
  end->stepsMoveUpAndDown();
  engine::TweenLookAt(transform(), target, Config::playerRotateSpeed);
  const engine::Ref<PlayerManager> self(this);
  const float duration = Config::playerMovementSpeed * float(end->steps.size());
  engine::TweenMove(transform(), target, duration)
      .SetDelay(kStairDelay)
      .SetEase(engine::Ease::Linear)
      .OnStart([self, steps = static_cast<int>(end->steps.size())] {
        if (!self) return;
        self->playerIsMoving = true;
        self->PlayAnimRun(true);
        if (SoundManager::instance) {
          SoundManager::instance->PlayCue(SoundManager::Cue::StairClimb, steps);
        }
      })
      .OnComplete([self] {
        if (self) self->MovePlayerToNextBoard();
      });
}

void PlayerManager::MovePlayerToNextBoard() {
  BoardManager* board = BoardManager::instance.get();
  const bool fromRoute = walkFromRoute_;
  walkFromRoute_ = false;
  // No start object, or only the one the walk left from (no board was built beyond): the
  // character stays at the far end of the stair.
  if (!board || !board->startObject) return;
  if (fromRoute && board->startObject == walkStartObject_) return;

  engine::GameObject& startObject = *board->startObject;
  const glm::vec3 startPosition = startObject.transform().position();
  glm::vec3 begin = startPosition;
  auto* start = startObject.GetComponent<StartObject>();
  if (start && start->beginPoint) {
    begin = start->beginPoint->position();
  } else {
    engine::Log::Warning("PlayerManager::MovePlayerToNextBoard: \"" + startObject.name +
                         "\" has no begin point; the character starts on it");
  }
  transform().SetPosition(begin);
  const float distance = glm::distance(begin, startPosition);

  engine::TweenLookAt(transform(), startPosition, Config::playerRotateSpeed);
  const engine::Ref<PlayerManager> self(this);
  engine::TweenMove(transform(), startPosition, distance * Config::playerMovementSpeed)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        self->PlayAnimRun(false);
        self->playerIsMoving = false;
        self->onStartPoint = true;
      });
}

void PlayerManager::ResetPlayer() {
  engine::Tween::KillAll(transform());
  walkFromRoute_ = false;
  BoardManager* board = BoardManager::instance.get();
  if (!board || !board->startObject) {
    engine::Log::Warning("PlayerManager::ResetPlayer: no start object to stand on");
    return;
  }
  currentPos = board->startPoint;
  if (board->levelHolder) transform().SetParent(&board->levelHolder->transform());
  const glm::vec3 start = board->startObject->transform().position();
  transform().SetPosition({start.x, 0.0f, start.z});
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PlayerManager::PlayAnimRun(bool isRun) {
  if (SoundManager* sound = SoundManager::instance.get()) {
    sound->PlaySoundRun(isRun);
    // The loop is stopped whatever the sound setting: switched off while running, it would
    // otherwise play on after the character stopped.
    if (!isRun && sound->playerRunMusic && sound->playerRunMusic->isPlaying()) {
      sound->playerRunMusic->Stop();
    }
  }
  if (animator) animator->SetBool("Run", isRun);
}

void PlayerManager::PlayTurnBackAnim() {
  engine::TweenRotate(transform(), {0.0f, 0.0f, 0.0f}, kTurnBackTime);
  if (animator) animator->SetTrigger("TurnBack");
}

void PlayerManager::PlayAnimTurnRight() {
  if (animator) animator->SetTrigger("TurnRight");
}

void PlayerManager::PlayAnimTurnLeft() {
  if (animator) animator->SetTrigger("Turnleft");
}

void PlayerManager::PlayAnimTakeNecessary() {
  if (animator) animator->SetTrigger("TakeNecessary");
}
