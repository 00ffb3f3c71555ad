// A message popup's texts, its scale-in and its buttons, each closing it before its action.
#include "ui/MessagePopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "scene/SoundManager.h"

namespace {

constexpr float kShowSeconds = 0.4f;
constexpr float kCloseSeconds = 0.25f;

}  // namespace

void MessagePopup::Awake() {
  if (Holder) Holder->transform().SetLocalScale(glm::vec3(0.0f));
  if (NoButtonObject) NoButtonObject->SetActive(false);
}

void MessagePopup::SetMessageText(const std::string& textValue) {
  if (messageText) messageText->SetText(textValue);
}

void MessagePopup::SetOKButtonText(const std::string& text) {
  if (OKButtonText) OKButtonText->SetText(text);
}

void MessagePopup::SetNOButtonText(const std::string& text) {
  if (NoButtonText) NoButtonText->SetText(text);
  if (NoButtonObject) NoButtonObject->SetActive(true);
}

void MessagePopup::SetOKCallback(VoidCallback action) { okCallback = std::move(action); }

void MessagePopup::SetNOCallback(VoidCallback action) {
  noCallback = std::move(action);
  if (NoButtonObject) NoButtonObject->SetActive(true);
}

void MessagePopup::Show(SoundManager::Cue cue) {
  if (!Holder) {
    engine::Log::Error("MessagePopup: Show without its box");
    return;
  }
  engine::TweenScale(Holder->transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutBack);
  if (SoundManager::instance) SoundManager::instance->PlayCue(cue);
  // The dimmer behind the box comes up with it (its designed alpha is where it ends).
  if (auto* dimmer = GetComponent<engine::Image>()) {
    const float alpha = dimmer->color().w;
    dimmer->SetAlpha(0.0f);
    engine::TweenFade(*dimmer, alpha, kShowSeconds).SetEase(engine::Ease::OutQuad);
  }
}

void MessagePopup::OKButton() { Close(okCallback); }
void MessagePopup::NOButton() { Close(noCallback); }
void MessagePopup::XButton() { Close(noCallback); }

void MessagePopup::Close(const VoidCallback& then) {
  if (closing_) return;
  closing_ = true;
  engine::Ref<engine::GameObject> self(&gameObject());
  if (Holder) {
    engine::Tween::KillAll(Holder->transform());
    engine::TweenScale(Holder->transform(), 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
          if (self) self->engine().Destroy(*self);
        });
  } else {
    engine().Destroy(gameObject());
  }
  if (auto* dimmer = GetComponent<engine::Image>()) {
    engine::Tween::KillAll(*dimmer);
    dimmer->raycastTarget = false;  // the game behind takes touches again as the box goes
    engine::TweenFade(*dimmer, 0.0f, kCloseSeconds).SetEase(engine::Ease::InQuad);
  }
  // A copy: the action may create popups or load a scene, and this one is already closing.
  VoidCallback action = then;
  if (action) action();
}
