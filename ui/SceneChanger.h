// The black curtain around every world change: fades the screen out, loads the world's scene,
// and fades the new scene in. One for the whole run; it survives scene loads.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class SceneChanger : public engine::Component {
 public:
  static engine::Ref<SceneChanger> instance;
  static constexpr float kFadeDuration = 0.5f;  // s of each half of the curtain

  // Designer-set: the full-screen black image; inactive except while it fades.
  engine::Ref<engine::Image> background;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fades to black, then loads the scene with the build index of a world ID (1 to 6). Any other
  // ID is refused with a log line and nothing fades, so the screen never stays black. A change
  // asked for while the curtain moves waits for it: it starts once the current one has faded
  // in, and a later ask replaces one still waiting, so the last world asked for is the one shown.
  void LoadScene(int sceneID);
  // True from a LoadScene until the new scene has faded in, and while any scene load fades in.
  bool IsBusy() const;

 private:
  enum class Phase { Idle, FadingOut, Loading, FadingIn };

  void StartFadeOut(int sceneID);
  void FadeOutEnded();
  void OnSceneLoaded(const engine::SceneInfo& scene);
  void FadeInEnded();

  Phase phase_ = Phase::Idle;
  int loadingID_ = 0;                 // the scene faded out for
  std::optional<int> waitingID_;      // asked for while the curtain moved
  int listenerID_ = 0;                // the scene-loaded listener while enabled; 0 none
  engine::Engine* listenedEngine_ = nullptr;  // not owned: the engine that has the listener
};
