// The logo's opening and closing chains and its subtitle.
#include "ui/LogoPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "services/Config.h"

// Animates a logo's frame open and closed as chains of tweens, each step started by a callback of
// the one before, and fills and fades the subtitle. Awake finds the frame's rect; Start then opens
// it or, when logoOpened is already set, leaves it as designed. That flag is static, so every
// LogoPopup of the run shares it, while isLogoOpened follows one instance's frame. Opening and
// closing both clear the frame's running tweens before they start their own.
bool LogoPopup::logoOpened = false;

namespace {

using engine::Ease;

constexpr glm::vec2 kLogoSquare{100.0f, 100.0f};
constexpr glm::vec2 kStrip{520.0f, 100.0f};  // the subtitle's band
constexpr glm::vec2 kOpen{520.0f, 300.0f};   // the frame fully open
constexpr float kStep = 0.5f;                // s of each step of the chains
constexpr float kFirstDelay = 0.3f;          // s before the first home screen's logo opens

engine::CanvasGroup* LogoGroupOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

void LogoPopup::Awake() {
  if (line) lineRect = line->GetComponent<engine::RectTransform>();
  if (!lineRect) engine::Log::Warning("LogoPopup: \"" + name() + "\" has no frame to animate");
}

void LogoPopup::Start() {
  if (engine::CanvasGroup* group = LogoGroupOf(subTitleObj)) {
    group->SetAlpha(logoOpened ? 1.0f : 0.0f);
  }
  if (logoOpened) {
    isLogoOpened = true;  // the frame keeps its designed size
  } else {
    OpenPopup(kFirstDelay);
  }
  const auto subtitle = Config::world_subtitles.find(Config::WorldID());
  if (subtitle == Config::world_subtitles.end()) {
    engine::Log::Warning("LogoPopup: no subtitle for world " + std::to_string(Config::WorldID()));
    SetSubTitleText("");
  } else {
    SetSubTitleText(subtitle->second);
  }
}

void LogoPopup::SetSubTitleText(const std::string& text) {
  if (subTitleText) subTitleText->SetText(text);
}

void LogoPopup::FadeInSubtitle(float duration, float delay) {
  engine::CanvasGroup* group = LogoGroupOf(subTitleObj);
  if (!group) return;
  // An older fade left running would go on writing the alpha against this one.
  engine::Tween::KillAll(*group);
  group->SetAlpha(0.0f);
  engine::TweenFade(*group, 1.0f, duration).SetDelay(delay);
}

void LogoPopup::FadeOutSubtitle(float duration, float delay) {
  engine::CanvasGroup* group = LogoGroupOf(subTitleObj);
  if (!group) return;
  engine::Tween::KillAll(*group);
  engine::TweenFade(*group, 0.0f, duration).SetDelay(delay);
}

// Needs lineRect set, which both callers check first. Size tweens run on the rect and the turn on
// its transform, so both targets are cleared.
void LogoPopup::StopFrameTweens() {
  // An open and a close never run on the frame at once: the later one takes over.
  engine::Tween::KillAll(*lineRect);
  engine::Tween::KillAll(lineRect->transform());
}

// ---------------------------------------------------------------------------------------------
// opening and closing

void LogoPopup::OpenPopup(float delay) {
  if (!lineRect) {
    engine::Log::Error("LogoPopup: OpenPopup without its frame");
    return;
  }
  // Read before the flag is set on the next line; after it, this would be false every time and the
  // subtitle would never fade in. The flag goes up as the opening starts, so a scene left halfway
  // through still counts as opened.
  const bool firstOpening = !logoOpened;
  logoOpened = true;
  StopFrameTweens();
  lineRect->SetSizeDelta({0.0f, 0.0f});
  lineRect->transform().SetLocalEulerAngles({0.0f, 0.0f, -180.0f});
  engine::Ref<LogoPopup> self(this);
  // Counted from the end of the delay, the square grows for 0.5 s while the turn takes 1 s, then
  // the strip and the full height take 0.5 s each: open after 2 s, or 2.3 s with kFirstDelay.
  engine::TweenSizeDelta(*lineRect, kLogoSquare, kStep)
      .SetDelay(delay)
      .SetEase(Ease::InOutCubic)
      .OnStart([self, firstOpening] {
        // The callbacks run after this method has returned, so each checks that the popup is still
        // there.
        if (!self || !self->lineRect) return;
        engine::TweenLocalRotate(self->lineRect->transform(), {0.0f, 0.0f, 0.0f}, 2.0f * kStep,
                                 engine::RotateMode::FastBeyond360)
            .SetEase(Ease::InOutCubic)
            .OnComplete([self, firstOpening] {
              if (!self || !self->lineRect) return;
              if (firstOpening) self->FadeInSubtitle(kStep, 0.0f);
              engine::TweenSizeDelta(*self->lineRect, kStrip, kStep)
                  .SetEase(Ease::InOutCubic)
                  .OnComplete([self] {
                    if (!self || !self->lineRect) return;
                    engine::TweenSizeDelta(*self->lineRect, kOpen, kStep)
                        .SetEase(Ease::InOutCubic)
                        .OnComplete([self] {
                          if (self) self->isLogoOpened = true;
                        });
                  });
            });
      });
}

// Runs back from the frame's present size: strip at 0.5 s, square at 1 s, then turning and
// shrinking to nothing by 1.5 s, all after the delay. logoOpened stays set.
void LogoPopup::ClosePopup(float delay) {
  if (!lineRect) {
    engine::Log::Error("LogoPopup: ClosePopup without its frame");
    return;
  }
  StopFrameTweens();
  engine::Ref<LogoPopup> self(this);
  // Copied into the last callback, since this local is gone by the time the square step ends.
  auto turnAway = [self] {
    if (!self || !self->lineRect) return;
    self->FadeOutSubtitle(kStep, 0.0f);
    engine::TweenLocalRotate(self->lineRect->transform(), {0.0f, 0.0f, 270.0f}, kStep,
                             engine::RotateMode::FastBeyond360)
        .SetEase(Ease::InOutCubic)
        .OnStart([self] {
          if (!self || !self->lineRect) return;
          engine::TweenSizeDelta(*self->lineRect, {0.0f, 0.0f}, kStep).SetEase(Ease::InOutCubic);
        })
        .OnComplete([self] {
          if (self) self->isLogoOpened = false;
        });
  };
  engine::TweenSizeDelta(*lineRect, kStrip, kStep)
      .SetDelay(delay)
      .SetEase(Ease::InOutCubic)
      .OnComplete([self, turnAway] {
        if (!self || !self->lineRect) return;
        engine::TweenSizeDelta(*self->lineRect, kLogoSquare, kStep)
            .SetEase(Ease::InOutCubic)
            .OnComplete(turnAway);
      });
}
