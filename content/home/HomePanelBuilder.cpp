// The home panel's layout: the world's logo at the top, and in thumb reach the main button
// group (the sound switch and the customizer over Play, or the locked and coming-soon
// states in Play's place) between the two world arrows. Two clear touch areas hide the test
// triggers: the logo and the top right corner.
#include "content/home/HomePanelBuilder.h"

#include <memory>
#include <string>

#include "content/icons/Icons.h"
#include "content/popups/LogoPopupBuilder.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

constexpr glm::vec2 kMainSize{620.0f, 170.0f};   // Play and what takes its place
constexpr glm::vec2 kRoundSize{136.0f, 136.0f};  // the round buttons
constexpr float kMainY = -80.0f;                 // Play's middle in the button group
constexpr float kSubY = 115.0f;                  // the row of round buttons above it
constexpr glm::vec2 kGroupSize{700.0f, 420.0f};
constexpr float kGroupBottom = 190.0f;           // the group's bottom edge over the screen's
constexpr glm::vec4 kPauseShade{0.05f, 0.07f, 0.13f, 0.62f};  // the menus' dark navy

// The customizer's mark: a T-shirt outline in the icon set's grid and stroke.
std::shared_ptr<const engine::Sprite> ShirtSprite() {
  const std::string name = "home.shirt";
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  if (auto found = sprites.Find(name)) return found;
  engine::SpriteShapes::Drawing d(kIconPixels, kIconPixels, kIconPixels / 24.0f);
  d.Polyline({{8.5f, 3.5f},
              {3.0f, 6.5f},
              {1.5f, 11.0f},
              {5.5f, 12.5f},
              {6.5f, 10.0f},
              {6.5f, 20.5f},
              {17.5f, 20.5f},
              {17.5f, 10.0f},
              {18.5f, 12.5f},
              {22.5f, 11.0f},
              {21.0f, 6.5f},
              {15.5f, 3.5f}},
             2.0f);
  d.Arc({12.0f, 3.5f}, 3.5f, 0.0f, 180.0f, 2.0f);
  auto made = d.ToSprite(name);
  sprites.Add(made);
  return made;
}

engine::Image& IconImage(const std::string& name, RectTransform& parent, glm::vec2 position,
                         float size, std::shared_ptr<const engine::Sprite> sprite,
                         const glm::vec4& color) {
  auto& image =
      Element(name, parent, position, {size, size}).gameObject().AddComponent<engine::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

// A round button showing an icon instead of a label.
GameObject& RoundIconButton(const std::string& name, RectTransform& parent, glm::vec2 position,
                            std::function<void()> onClick) {
  GameObject& button =
      RoundButton(name, parent, position, kRoundSize, "", 40.0f, kPanelRaised, kLight,
                  std::move(onClick));
  button.GetComponent<engine::Image>()->SetSprite(RoundedSprite(kRoundSize, kRoundSize.x * 0.5f));
  return button;
}

// The label RoundButton puts on a button, in the bold face of titles.
engine::Text& BoldLabelOf(GameObject& button) {
  auto* label = button.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  label->SetFontStyle(engine::FontStyle::Bold);
  return *label;
}

// A clear area that takes taps and shows nothing.
void HiddenTrigger(const std::string& name, RectTransform& parent, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, std::function<void()> onTap) {
  RectTransform& area = Element(name, parent, position, size);
  area.SetAnchors(anchor, anchor);
  // A corner's trigger stays in reach below a notch's status bar.
  if (anchor.y == 1.0f) area.KeepInsideSafeArea(RectTransform::kSafeTop | RectTransform::kSafeRight);
  auto& image = area.gameObject().AddComponent<engine::Image>();
  image.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  area.gameObject().AddComponent<engine::Button>().onClick.AddListener(std::move(onTap));
}

void FillHomePanel(GameObject& root) {
  EnsureIconSprites();
  RectTransform& rect = root.AddComponent<RectTransform>();
  rect.Stretch();
  root.AddComponent<engine::CanvasGroup>();  // the customizer fades the whole panel with it
  auto& home = root.AddComponent<HomePanel>();
  engine::Ref<HomePanel> self(&home);
  auto call = [self](void (HomePanel::*action)()) {
    return [self, action] {
      if (self) (self.get()->*action)();
    };
  };

  RectTransform& background = Stretched("BackgroundPanel", rect);
  background.gameObject().AddComponent<engine::CanvasGroup>();
  auto& tint = background.gameObject().AddComponent<engine::Image>();
  tint.SetColor({1.0f, 1.0f, 1.0f, 80.0f / 255.0f});  // the board manager sets it again
  // Over a running level the panel's backdrop darkens the paused board: what lies under the
  // buttons reads as waiting, not as a level still to be played around them.
  RectTransform& shade = Stretched("PauseShade", background);
  shade.gameObject().AddComponent<engine::Image>().SetColor(kPauseShade);
  shade.gameObject().SetActive(false);
  home.pauseShade = &shade.gameObject();

  // The world's logo at the top, with its subtitle; ten taps on it open the test world.
  auto* logo = BuildLogoPopup(root.engine(), background).GetComponent<LogoPopup>();
  HiddenTrigger("TestSceneTrigger", background, {0.5f, 1.0f}, {0.0f, -380.0f}, {520.0f, 300.0f},
                call(&HomePanel::TestActivation));
  // Ten taps in the top right corner show the in-game test button.
  HiddenTrigger("TestPanelTrigger", background, {1.0f, 1.0f}, {-90.0f, -90.0f},
                {180.0f, 180.0f}, call(&HomePanel::TestPanelActivation));

  // The world arrows on both sides of Play; they fade in on their own.
  RectTransform& arrows = Stretched("WorldChangeButtons", background);
  arrows.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  const float arrowY = kGroupBottom + kGroupSize.y * 0.5f + kMainY;
  for (const bool next : {false, true}) {
    GameObject& arrow = RoundIconButton(next ? "NextWorldButton" : "PreviousWorldButton", arrows,
                                        {next ? -95.0f : 95.0f, arrowY},
                                        call(next ? &HomePanel::LoadNextScene
                                                  : &HomePanel::LoadPreviousScene));
    auto& arrowRect = *arrow.GetComponent<RectTransform>();
    const glm::vec2 anchor{next ? 1.0f : 0.0f, 0.0f};
    arrowRect.SetAnchors(anchor, anchor);
    IconImage("Icon", arrowRect, {0.0f, 0.0f}, 84.0f, Icon(next ? "arrowRight" : "arrowLeft"),
              kLight);
  }

  // The main group sits in the lower third, where a thumb reaches it.
  RectTransform& buttons = Element("Buttons", background, {0.0f, kGroupBottom}, kGroupSize);
  buttons.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttons.SetPivot({0.5f, 0.0f});
  buttons.gameObject().AddComponent<engine::CanvasGroup>();

  // Sound and the customizer, for a world the player can play.
  RectTransform& sub = Element("SubButtons", buttons, {0.0f, kSubY}, {kGroupSize.x, 150.0f});
  GameObject& sound = RoundIconButton("SoundButton", sub, {-100.0f, 0.0f},
                                      call(&HomePanel::SoundToggle));
  auto& soundRect = *sound.GetComponent<RectTransform>();
  IconImage("On", soundRect, {0.0f, 0.0f}, 84.0f, Icon("soundOn"), kLight);
  IconImage("Off", soundRect, {0.0f, 0.0f}, 84.0f, Icon("soundOff"), kSoft)
      .gameObject()
      .SetActive(false);
  // The customizer's panel, built after this one, takes the button's taps.
  GameObject& customize = RoundIconButton("CustomizeButton", sub, {100.0f, 0.0f}, {});
  IconImage("Icon", *customize.GetComponent<RectTransform>(), {0.0f, 0.0f}, 84.0f, ShirtSprite(),
            kLight);

  // Play, labelled with the saved level.
  GameObject& play = RoundButton("PlayButton", buttons, {0.0f, kMainY}, kMainSize, "LEVEL 1",
                                 76.0f, kAccent, kInk, call(&HomePanel::LoadLastLevel));
  auto& playRect = *play.GetComponent<RectTransform>();
  engine::Text& playLabel = BoldLabelOf(play);
  playLabel.rectTransform()->SetAnchoredPosition({36.0f, 0.0f});
  IconImage("PlayMark", playRect, {-220.0f, 0.0f}, 76.0f, PlaySprite(), kInk);

  // Over a running level Continue takes Play's place.
  GameObject& resume = RoundButton("ContinueButton", buttons, {0.0f, kMainY}, kMainSize,
                                   "CONTINUE", 76.0f, kAccent, kInk,
                                   call(&HomePanel::ContinueButton));
  BoldLabelOf(resume);

  // A locked world: the lock in Play's place; a tap tells what opens the world.
  GameObject& locked = RoundButton("LockedButton", buttons, {0.0f, kMainY}, kMainSize, "LOCKED",
                                   72.0f, kPanelSolid, kSoft, call(&HomePanel::OpenLockedPopup));
  auto& lockedRect = *locked.GetComponent<RectTransform>();
  BoldLabelOf(locked).rectTransform()->SetAnchoredPosition({36.0f, 0.0f});
  IconImage("Lock", lockedRect, {-200.0f, 0.0f}, 80.0f, Icon("lock"), kAccent);

  // The last world of the order: a plate that promises more.
  RectTransform& soon = Element("ComingSoonButton", buttons, {0.0f, kMainY + 40.0f},
                                {kMainSize.x, kMainSize.y + 80.0f});
  auto& soonPlate = soon.gameObject().AddComponent<engine::Image>();
  soonPlate.SetSprite(RoundedSprite({kMainSize.x, kMainSize.y + 80.0f}, 44.0f));
  soonPlate.SetColor(kPanelSolid);
  TitleLabel(Element("Title", soon, {0.0f, 34.0f}, {580.0f, 90.0f}), "COMING SOON", 68.0f,
             kAccent);
  Label(Element("Caption", soon, {0.0f, -54.0f}, {580.0f, 60.0f}), "New trails are on the way",
        40.0f, kSoft);

  home.BackgroundPanel = &background.gameObject();
  home.backgroundImage = &tint;
  home.logoPopup = logo;
  home.PlayButtonText = &playLabel;
  home.buttons = &buttons.gameObject();
  home.subButtons = &sub.gameObject();
  home.worldChangeButtons = &arrows.gameObject();
  home.homeSceneButtons = &play;
  home.gameSceneButtons = &resume;
  home.lockSceneButtons = &locked;
  home.comingSoonButtons = &soon.gameObject();
  home.playButton = &play;
  home.customizeButton = &customize;
}

}  // namespace

GameObject& BuildHomePanel(engine::Engine& e, engine::Transform& canvas) {
  return e.Instantiate(engine::Template{"HomePanel", FillHomePanel}, &canvas);
}

GameObject& BuildHomePanel(engine::Engine& e, engine::RectTransform& canvas) {
  return BuildHomePanel(e, canvas.transform());
}

}  // namespace content
