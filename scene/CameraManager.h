// The scene's orthographic camera: board framing, the flight to the next board and its arrival,
// framing modes, following the character, and the shake.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "puzzle/Cell.h"
#include "scene/CameraDistance.h"

using SetCameraAfterDelegate = std::function<void()>;

class CameraManager : public engine::Component {
 public:
  static engine::Ref<CameraManager> instance;

  engine::Ref<engine::Camera> cam;
  bool followPlayer = false;
  bool lookAtPlayer = false;
  float lookAtPlayerOffsetDistance = 0.0f;
  glm::vec3 cameraOffset{-20.0f, 20.0f, -20.0f};
  glm::vec3 cameraAngle{35.0f, 45.0f, 0.0f};
  bool isCameraSendToNewLevel = false;
  bool isCameraOnTheNewLevel = false;

  // What an arrival starts on the screen, set by the scene's wiring; unset, nothing.
  struct ArrivalHooks {
    std::function<void()> rateRequest;  // the rate request of its one level
    std::function<void()> remindHint;   // the hint button's reminder starts counting again
  };
  ArrivalHooks hooks;

  void Awake() override;
  void LateUpdate() override;

  void SetCameraPosition(glm::vec3 position, float duration, float delay = 0.0f,
                         SetCameraAfterDelegate after = nullptr);
  void SetCamera(glm::vec3 boardPosition, float size, float duration, float delay = 0.0f,
                 SetCameraAfterDelegate after = nullptr);
  void SetCameraWithBoardSize(Cell boardSize, glm::vec3 centerPos, float duration, float delay);
  void FollowPlayer(bool isFollow, CameraDistance cameraDistance = CameraDistance::follow);
  void SetCameraDistance(CameraDistance cameraDistance = CameraDistance::far,
                         float duration = 0.5f);
  void Shake();

 private:
  // The three tweens of one board framing; the flight keeps its own to finish it early.
  struct Framing {
    engine::Tween move, turn, zoom;
  };
  engine::Tween MoveTo(glm::vec3 position, float duration, float delay,
                       SetCameraAfterDelegate after);
  Framing FrameBoard(glm::vec3 boardPosition, float size, float duration, float delay,
                     SetCameraAfterDelegate after);
  // A flight under way jumps to its end and arrives, so its board still rises.
  void CompleteFlight();
  void Arrival();
  glm::vec3 PlayerPosition() const;
  Cell BoardSize() const;

  Framing flight_;
};
