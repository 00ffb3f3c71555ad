// The start-up tests' run of the game: the headless backend (whose links are only logged), the
// engine's systems, every scene registered, the remote-configuration service and the
// installation's settings fresh, and fingers through engine::Input as a player's would go.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "services/InstallSettings.h"
#include "services/NimbrelManager.h"
#include "services/RemoteConfig.h"

namespace startup {

// A remote-configuration service that holds the fetched flag down until told: it reports itself
// unavailable and its repair ends only on Release, after which the game goes on as with a
// service that could not start.
class HeldBackService : public RemoteConfig {
 public:
  DependencyStatus CheckDependencies() const override { return DependencyStatus::UnavailableOther; }
  std::shared_ptr<Task> FixDependenciesAsync() override { return fix; }
  void Release() { fix->Complete(true); }

  std::shared_ptr<Task> fix = std::make_shared<Task>();
};

class StartupScene : public GameTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  explicit StartupScene(bool drawn = false) {
    RemoteConfig::DefaultInstance().Reset();
    InstallSettings::Set(InstallSettings::Defaults());
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.graphics = drawn;
    platform = engine::CreateHeadlessPlatform(config);
    graphics = platform->Init() && platform->hasGraphics();
    engine::AddEngineSystems(world(), graphics ? platform.get() : nullptr);
    if (auto* renderer = world().GetSystem<engine::RenderSystem>()) renderer->SetDrawEvery(0);
    content::RegisterScenes(world());
    world().AddSceneLoadedListener(
        [this](const engine::SceneInfo& scene) { loaded.push_back(scene.name); });
  }
  ~StartupScene() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
    RemoteConfig::DefaultInstance().Reset();
    InstallSettings::Set(InstallSettings::Defaults());
  }

  engine::Engine& world() { return *engineInstance; }
  std::string sceneName() { return world().activeScene().name; }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  // The kept remote-configuration manager on a service of the test's own, made before the
  // start-up scene would make one on the real service.
  NimbrelManager& HoldBackRemoteValues() {
    engine::GameObject& made = world().Instantiate(engine::Template{
        "NimbrelManager", [this](engine::GameObject& root) {
          root.AddComponent<NimbrelManager>().remoteConfig = &held;
        }});
    return *made.GetComponent<NimbrelManager>();
  }

  // Frames until `done` holds, at most `seconds` of them; whether it came.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60.0f)); ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool UntilScene(const std::string& name, float seconds = 5.0f) {
    return Until([this, name] { return sceneName() == name; }, seconds);
  }

  // A finger's tap on the middle of an active element: down in one frame, up in the next.
  bool Tap(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect r = rect->screenRect();
    const glm::vec2 point{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::QueuePointerDown(0, point);
    Frames(1);
    engine::Input::QueuePointerUp(0, point);
    Frames(1);
    return true;
  }
  bool Active(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    return object && object->activeInHierarchy();
  }
  bool Logged(engine::LogType type, const std::string& part) const {
    for (const std::string& line : log.Texts(type)) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<engine::Platform> platform;  // outlives the engine
  bool graphics = false;
  HeldBackService held;
  std::vector<std::string> loaded;  // scene names in the order their loads finished
};

}  // namespace startup
