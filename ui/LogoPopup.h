// The world's logo on its home screen: a frame that turns open round the title and the world's
// subtitle, once per run; later home screens of the run show it open at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class LogoPopup : public engine::Component {
 public:
  engine::Ref<engine::GameObject> line;         // the animated frame
  engine::Ref<engine::GameObject> subTitleObj;  // with a CanvasGroup
  engine::Ref<engine::Text> subTitleText;
  // The logo has turned open once in this run: later home screens show it open at once.
  static bool logoOpened;
  engine::Ref<engine::RectTransform> lineRect;
  bool isLogoOpened = false;  // fully open now

  void Awake() override;
  void Start() override;
  void OpenPopup(float delay);
  void ClosePopup(float delay);
  void SetSubTitleText(const std::string& text);
  void FadeInSubtitle(float duration, float delay);
  void FadeOutSubtitle(float duration, float delay);

 private:
  void StopFrameTweens();
};
