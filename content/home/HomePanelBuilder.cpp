// The home panel's layout: the world's logo at the top, and the saved level with a wide Play
// button in thumb reach.
#include "content/home/HomePanelBuilder.h"

#include <string>

#include "content/popups/LogoPopupBuilder.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

void Fill(GameObject& root) {
  EnsureIconSprites();
  RectTransform& rect = root.AddComponent<RectTransform>();
  rect.Stretch();
  auto& home = root.AddComponent<HomePanel>();
  engine::Ref<HomePanel> self(&home);

  RectTransform& background = Stretched("BackgroundPanel", rect);
  background.gameObject().AddComponent<engine::CanvasGroup>();
  auto& tint = background.gameObject().AddComponent<engine::Image>();
  tint.SetColor({1.0f, 1.0f, 1.0f, 80.0f / 255.0f});  // the board manager sets it again

  // The world's logo at the top, with its subtitle.
  auto* logo = BuildLogoPopup(root.engine(), background).GetComponent<LogoPopup>();

  // The buttons sit in the lower third, where a thumb reaches them.
  const glm::vec2 groupSize{760.0f, 420.0f};
  RectTransform& buttons = Element("Buttons", background, {0.0f, 0.0f}, groupSize);
  buttons.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttons.SetPivot({0.5f, 0.0f});
  buttons.SetAnchoredPosition({0.0f, 200.0f});
  buttons.gameObject().AddComponent<engine::CanvasGroup>();
  auto& plate = buttons.gameObject().AddComponent<engine::Image>();
  plate.SetSprite(RoundedSprite(groupSize, 56.0f));
  plate.SetColor(kPanel);
  auto& level = TitleLabel(Element("LevelText", buttons, {0.0f, 120.0f}, {700.0f, 110.0f}),
                           "LEVEL 1", 72.0f, kAccent);
  GameObject& play = RoundButton("PlayButton", buttons, {0.0f, -70.0f}, {640.0f, 180.0f}, "PLAY",
                                 80.0f, kAccent, kInk, [self] {
                                   if (self) self->PlayButton();
                                 });
  auto& mark = Element("PlayMark", *play.GetComponent<RectTransform>(), {-200.0f, 0.0f},
                       {72.0f, 72.0f})
                   .gameObject()
                   .AddComponent<engine::Image>();
  mark.SetSprite(PlaySprite());
  mark.SetColor(kInk);
  mark.raycastTarget = false;
  // Over a running level Continue takes Play's place.
  GameObject& resume = RoundButton("ContinueButton", buttons, {0.0f, -70.0f}, {640.0f, 180.0f},
                                   "CONTINUE", 80.0f, kAccent, kInk, [self] {
                                     if (self) self->ContinueButton();
                                   });

  home.BackgroundPanel = &background.gameObject();
  home.backgroundImage = &tint;
  home.buttons = &buttons.gameObject();
  home.levelText = &level;
  home.playButton = &play;
  home.homeSceneButtons = &play;
  home.gameSceneButtons = &resume;
  home.logoPopup = logo;
}

}  // namespace

GameObject& BuildHomePanel(engine::Engine& e, engine::Transform& canvas) {
  return e.Instantiate(engine::Template{"HomePanel", Fill}, &canvas);
}

GameObject& BuildHomePanel(engine::Engine& e, engine::RectTransform& canvas) {
  return BuildHomePanel(e, canvas.transform());
}

}  // namespace content
