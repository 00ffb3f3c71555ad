// The kept scene changer: fade out, load, fade in, one change at a time.
#include "ui/SceneChanger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "services/Config.h"

engine::Ref<SceneChanger> SceneChanger::instance;

namespace {

bool IsWorldID(int id) { return Config::world_scenes.contains(id); }

}  // namespace

void SceneChanger::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
  if (background) background->gameObject().SetActive(false);
}

void SceneChanger::OnEnable() {
  if (instance.get() != this || listenerID_ != 0) return;
  engine::Ref<SceneChanger> self(this);
  listenedEngine_ = &engine();
  listenerID_ = engine().AddSceneLoadedListener([self](const engine::SceneInfo& scene) {
    if (self) self->OnSceneLoaded(scene);
  });
}

void SceneChanger::OnDisable() {
  if (listenerID_ == 0) return;
  listenedEngine_->RemoveSceneLoadedListener(listenerID_);
  listenerID_ = 0;
  listenedEngine_ = nullptr;
}

void SceneChanger::OnDestroy() { OnDisable(); }

bool SceneChanger::IsBusy() const { return phase_ != Phase::Idle; }

void SceneChanger::LoadScene(int sceneID) {
  if (!IsWorldID(sceneID)) {
    // A world order holding a number that names no world: fading out for it would leave the
    // screen black with nothing to load.
    engine::Log::Error("SceneChanger: " + std::to_string(sceneID) +
                       " is no world ID (1 to 6); the scene stays");
    return;
  }
  if (IsBusy()) {
    if (waitingID_) {
      engine::Log::Info("SceneChanger: world " + std::to_string(sceneID) + " replaces world " +
                        std::to_string(*waitingID_) + " waiting for the curtain");
    }
    waitingID_ = sceneID;
    return;
  }
  StartFadeOut(sceneID);
}

void SceneChanger::StartFadeOut(int sceneID) {
  loadingID_ = sceneID;
  phase_ = Phase::FadingOut;
  if (!background) {
    engine::Log::Warning("SceneChanger: no curtain; the scene changes without a fade");
    FadeOutEnded();
    return;
  }
  engine::Image& curtain = *background;
  engine::Tween::KillAll(curtain);
  curtain.SetAlpha(0.0f);
  curtain.gameObject().SetActive(true);
  engine::Ref<SceneChanger> self(this);
  engine::TweenFade(curtain, 1.0f, kFadeDuration).OnComplete([self] {
    if (self) self->FadeOutEnded();
  });
}

void SceneChanger::FadeOutEnded() {
  phase_ = Phase::Loading;
  if (!engine().LoadScene(loadingID_)) {
    // Registered world IDs all have scenes; should one not, the old scene comes back into view.
    engine::Log::Error("SceneChanger: world " + std::to_string(loadingID_) +
                       " has no scene; the curtain lifts on the scene that was");
    OnSceneLoaded(engine().activeScene());
  }
}

void SceneChanger::OnSceneLoaded(const engine::SceneInfo&) {
  // A scene loaded by someone else while the curtain fell: the change still asked for follows.
  if (phase_ == Phase::FadingOut && !waitingID_) waitingID_ = loadingID_;
  phase_ = Phase::FadingIn;
  if (!background) {
    FadeInEnded();
    return;
  }
  engine::Image& curtain = *background;
  engine::Tween::KillAll(curtain);
  curtain.SetAlpha(1.0f);
  curtain.gameObject().SetActive(true);
  engine::Ref<SceneChanger> self(this);
  engine::TweenFade(curtain, 0.0f, kFadeDuration).OnComplete([self] {
    if (self) self->FadeInEnded();
  });
}

void SceneChanger::FadeInEnded() {
  if (background) background->gameObject().SetActive(false);
  phase_ = Phase::Idle;
  if (waitingID_) {
    const int next = *waitingID_;
    waitingID_.reset();
    StartFadeOut(next);
  }
}
