// The test panel's frame-rate display: frames per second of real time, written to its text
// twice a second while the component is enabled; its text hides while it is disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class FpsCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> fpsText;  // not owned: a text of the canvas
  static constexpr float kInterval = 0.5f;  // s of real time per reading

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float elapsed_ = 0.0f;  // s since the last reading
  int frames_ = 0;        // frames since the last reading
};
