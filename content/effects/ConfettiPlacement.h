// Keeps the confetti at the top of the main camera's view: the effect lives on a kept object
// while cameras come and go with their scenes, so it finds the camera each time it shows.
#pragma once

#include "engine/core/Component.h"

namespace content {

class ConfettiPlacement : public engine::Cloneable<ConfettiPlacement> {
 public:
  float distance = 10.0f;      // world units in front of the camera, clear of the board
  float height = 0.55f;        // share of the view's half height above its centre
  float referenceSize = 5.0f;  // camera orthographic size the effects below are tuned for

  // Places the effect at the camera and sizes its particles to the view.
  void Place();

  void OnEnable() override;  // before the bursts below play, so the first one starts here
  void LateUpdate() override;  // the second burst follows a moving camera

 private:
  float scale_ = 1.0f;  // view size the particle settings were last scaled to, in references
};

}  // namespace content
