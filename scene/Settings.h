// The graphics and test switches of a scene: shadows, vertical sync, frame rate, time speed,
// rain and the test panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class Settings : public engine::Component {
 public:
  static engine::Ref<Settings> instance;

  int vsyc = 0;  // vertical sync switch, 0 or 1
  // not owned: designer objects of the scene
  engine::Ref<engine::Text> vsycText;
  engine::Ref<engine::GameObject> testPanel;
  // The rain effect, hidden until RainOnOff shows it. A scene that does not set it gets its
  // root object tagged kRainTag.
  engine::Ref<engine::GameObject> rainObject;

  static constexpr const char* kRainTag = "Rain";

  // Shadows are the scene's engine setting, so the world managers switch them before any
  // settings object exists.
  static void ShadowOn();
  static void ShadowOff();
  static void ShadowOnOff();
  void VsycOnOff();
  void SetTargetFPS(int fps);
  void ChangeTimeSpeed();
  void RainOnOff();
  void TestModeOnOff();

  void Awake() override;
};
