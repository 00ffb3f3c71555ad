// The loading screen's bar: a rounded track, its accent fill and a line about the game.
#include "content/startup/VelloadDemoScene.h"

#include "content/ads/AdSystemBuilder.h"
#include "content/popups/PopupStyle.h"
#include "content/startup/StartupLook.h"
#include "content/startup/StartupManagers.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/LoadingBar.h"

namespace content {
namespace {

using engine::RectTransform;
using namespace popups;

constexpr glm::vec2 kTrack{760.0f, 56.0f};
constexpr float kInset = 8.0f;

}  // namespace

void VelloadDemoScene::Build() {
  engine::Engine& e = engine::Engine::Current();
  EnsureStartupManagers(e);
  EnsureAdSystem(e);  // the consent answer is in by now
  RectTransform& canvas = startup::BuildStartupCanvas(e, true);

  RectTransform& holder = Element("LoadingBar", canvas, {0.0f, -560.0f}, {kTrack.x, 260.0f});
  RectTransform& label = Element("LoadingText", holder, {0.0f, 90.0f}, {kTrack.x, 70.0f});
  TitleLabel(label, "LOADING", 48.0f, kLight);
  // Breathes while the remote values come, so the wait never looks stuck.
  auto& breath = label.gameObject().AddComponent<engine::CanvasGroup>();
  engine::TweenFade(breath, 0.45f, 0.8f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);

  RectTransform& track = Element("Track", holder, {0.0f, 0.0f}, kTrack);
  auto& trackImage = track.gameObject().AddComponent<engine::Image>();
  trackImage.SetSprite(RoundedSprite(kTrack, kTrack.y * 0.5f));
  trackImage.SetColor(kPanelSolid);
  trackImage.raycastTarget = false;
  const glm::vec2 fillSize = kTrack - 2.0f * kInset;
  // A soft light runs along the empty track while the remote values are on their way, so a
  // slow service still shows the game at work; it goes once the bar starts to fill.
  const glm::vec2 glintSize{170.0f, fillSize.y};
  const float glintTravel = (fillSize.x - glintSize.x) * 0.5f;
  RectTransform& glint = Element("Glint", track, {-glintTravel, 0.0f}, glintSize);
  auto& glintImage = glint.gameObject().AddComponent<engine::Image>();
  glintImage.SetSprite(RoundedSprite(glintSize, glintSize.y * 0.5f));
  glintImage.SetColor({kAccent.x, kAccent.y, kAccent.z, 0.3f});
  glintImage.raycastTarget = false;
  engine::TweenAnchorPos(glint, {glintTravel, 0.0f}, 1.1f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  RectTransform& fill = Element("Fill", track, {0.0f, 0.0f}, fillSize);
  auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
  fillImage.SetSprite(RoundedSprite(fillSize, fillSize.y * 0.5f));
  fillImage.SetColor(kAccent);
  fillImage.raycastTarget = false;
  fillImage.type = engine::Image::Type::Filled;
  fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
  // The bar takes the fill image as its own.
  fill.gameObject().AddComponent<LoadingBar>().waitingMotion = &glint.gameObject();

  RectTransform& tip = Element("Tip", holder, {0.0f, -100.0f}, {900.0f, 70.0f});
  Label(tip, "Join the start to the end through every gem", 38.0f, kSoft);
}

}  // namespace content
