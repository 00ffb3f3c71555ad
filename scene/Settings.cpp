// Graphics and test switches: shadows, vertical sync, frame rate, time speed, rain, test panel.
#include "scene/Settings.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tween.h"

engine::Ref<Settings> Settings::instance;

namespace {
// Room for the busiest board's tweens (glow waves, falling cells, popups) without growing.
constexpr int kTweenCapacity = 3000;

void Toggle(const engine::Ref<engine::GameObject>& object, const char* what) {
  if (!object) {
    engine::Log::Warning(std::string("Settings: no ") + what + " to show or hide");
    return;
  }
  object->SetActive(!object->activeInHierarchy());
}

// The scene's rain: a root tagged as rain, shown or hidden.
engine::GameObject* SceneRain(const engine::Engine& engine) {
  for (engine::GameObject* root : engine.roots()) {
    if (root->CompareTag(Settings::kRainTag) && !root->isMarkedForDestroy()) return root;
  }
  return nullptr;
}
}  // namespace

void Settings::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  // Our tween library has no sequences (chains start in completion actions), so only the
  // tweens need room.
  engine::Tween::SetCapacity(kTweenCapacity);
  if (testPanel) testPanel->SetActive(false);
  if (!rainObject) rainObject = SceneRain(engine());
}

void Settings::ShadowOn() { engine::QualitySettings::SetShadows(engine::ShadowQuality::All); }

void Settings::ShadowOff() { engine::QualitySettings::SetShadows(engine::ShadowQuality::Disable); }

void Settings::ShadowOnOff() {
  if (engine::QualitySettings::shadows() == engine::ShadowQuality::Disable) {
    ShadowOn();
  } else {
    ShadowOff();
  }
}

void Settings::VsycOnOff() {
  vsyc = vsyc == 0 ? 1 : 0;
  if (vsycText) vsycText->SetText(vsyc == 1 ? "Vscy On" : "Vscy Off");
  engine::QualitySettings::SetVSyncCount(vsyc);
}

void Settings::SetTargetFPS(int fps) {
  if (fps == 0 || fps < -1) {
    engine::Log::Warning("Settings::SetTargetFPS: " + std::to_string(fps) +
                         " frames per s; letting the platform choose");
    fps = -1;
  }
  engine::QualitySettings::SetTargetFrameRate(fps);
}

void Settings::ChangeTimeSpeed() {
  engine::Time::SetTimeScale(engine::Time::timeScale() == 1.0f ? 10.0f : 1.0f);
}

void Settings::RainOnOff() { Toggle(rainObject, "rain object"); }

void Settings::TestModeOnOff() { Toggle(testPanel, "test panel"); }
