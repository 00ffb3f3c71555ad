// The in-game buttons' layout: translucent rounded squares in the bottom corners within a
// thumb's reach, light line icons on them, the hint bulb in the accent with a video badge.
#include "content/ingame/ButtonsPanelBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ButtonsPanel.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

constexpr float kButton = 124.0f;      // home and restart, one above the other 140 apart
constexpr float kHintButton = 136.0f;  // the hint button stands out a little
// From the bottom corner, inwards and up: home's lower edge 48 units (16 CSS px on a 360 px
// phone) above the banner strip's 112, so a thumb aiming at home does not open the advert.
constexpr glm::vec2 kGroupCentre{110.0f, 362.0f};
// The hand icon's fingertip as a fraction of the icon (from the bottom left): the hand is
// placed, pulsed and turned about it.
constexpr glm::vec2 kFingertip{0.42f, 0.93f};

RectTransform& Group(const std::string& name, RectTransform& panel, float side) {
  RectTransform& group =
      Element(name, panel, {side * kGroupCentre.x, kGroupCentre.y}, {kHintButton, kHintButton});
  const float anchorX = side > 0.0f ? 0.0f : 1.0f;
  group.SetAnchors({anchorX, 0.0f}, {anchorX, 0.0f});
  // Above the home indicator, as the banner below them is.
  group.KeepInsideSafeArea(RectTransform::kSafeBottom);
  return group;
}

engine::Image& IconImage(const std::string& name, RectTransform& parent, glm::vec2 position,
                         float size, const char* icon, const glm::vec4& color) {
  auto& image =
      Element(name, parent, position, glm::vec2(size)).gameObject().AddComponent<engine::Image>();
  image.SetSprite(Icon(icon));
  image.SetColor(color);
  image.raycastTarget = false;  // the button beneath takes the tap
  return image;
}

// A rounded square button with its icon as the first child. The panel colours the square.
GameObject& IconButton(const std::string& name, RectTransform& group, glm::vec2 position,
                       float size, const char* icon, const glm::vec4& iconColor,
                       std::function<void()> onClick) {
  RectTransform& rect = Element(name, group, position, glm::vec2(size));
  GameObject& object = rect.gameObject();
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(RoundedSprite(glm::vec2(size), 36.0f));
  image.SetColor(kPanel);
  auto& button = object.AddComponent<engine::Button>();
  popups::WithTapSound(button);
  button.onClick.AddListener(std::move(onClick));
  IconImage("Icon", rect, {0.0f, 0.0f}, size * 0.62f, icon, iconColor);
  return object;
}

void FillButtonsPanel(GameObject& root) {
  EnsureIcons();
  RectTransform& panelRect = root.AddComponent<RectTransform>();
  panelRect.Stretch();
  root.AddComponent<engine::CanvasGroup>();
  auto& panel = root.AddComponent<ButtonsPanel>();
  const engine::Ref<ButtonsPanel> self(&panel);
  auto call = [self](void (ButtonsPanel::*action)()) {
    return [self, action] {
      if (self) (self.get()->*action)();
    };
  };

  // Home and restart on the right, one above the other, with the block over both.
  RectTransform& right = Group("ButtonGroup2", panelRect, -1.0f);
  GameObject& restart = IconButton("RestartButton", right, {0.0f, 0.0f}, kButton, "restart", kLight,
                                   call(&ButtonsPanel::Restart));
  GameObject& home = IconButton("HomeButton", right, {0.0f, -140.0f}, kButton, "home", kLight,
                                call(&ButtonsPanel::ShowHomePanel));
  RectTransform& block = Element("ButtonBlock", right, {0.0f, -60.0f}, {kButton + 24.0f, 320.0f});
  block.gameObject().AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));

  // The hint tutorial darkens everything of the panel but the hint button.
  RectTransform& darkening = Stretched("TutorialBackground", panelRect);
  darkening.gameObject().AddComponent<engine::Image>().SetColor(Hex(0x04060C, 0.62f));

  // The hint button on the left, its bulb in the accent and a video badge at its corner.
  RectTransform& left = Group("ButtonGroup1", panelRect, 1.0f);
  GameObject& hint = IconButton("HintButton", left, {0.0f, 0.0f}, kHintButton, "hint",
                                ButtonsPanel::kHintIconColor, call(&ButtonsPanel::HintButtonClick));
  RectTransform& hintRect = *hint.GetComponent<RectTransform>();
  auto& badge = Element("VideoMark", hintRect, {52.0f, 52.0f}, {60.0f, 60.0f})
                    .gameObject()
                    .AddComponent<engine::Image>();
  badge.SetSprite(RoundedSprite({60.0f, 60.0f}, 30.0f));
  badge.SetColor(kAccent);
  badge.raycastTarget = false;
  IconImage("Icon", *badge.rectTransform(), {0.0f, 0.0f}, 40.0f, "video", kInk);

  engine::Image& hand = IconImage("TutorialHand", left, {40.0f, -30.0f}, 120.0f, "hand", kLight);
  hand.rectTransform()->SetPivot(kFingertip);
  hand.transform().SetLocalEulerAngles({0.0f, 0.0f, 50.0f});

  // The test switches, out of the way at the top left until unlocked from the home panel.
  RectTransform& tests = Element("TestButtons", panelRect, {150.0f, -330.0f}, {220.0f, 220.0f});
  tests.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  GameObject& speedUp = RoundButton("SpeedUpButton", tests, {0.0f, 55.0f}, {200.0f, 96.0f}, "x10",
                                    40.0f, kPanelRaised, kLight, call(&ButtonsPanel::SpeedUp));
  GameObject& testMode =
      RoundButton("TestOnOffButton", tests, {0.0f, -55.0f}, {200.0f, 96.0f}, "TEST", 40.0f,
                  kPanelRaised, kLight, call(&ButtonsPanel::TestModeOnOff));

  panel.homeButton = &home;
  panel.restartButton = &restart;
  panel.hintButton = &hint;
  panel.buttonBlock = &block.gameObject();
  panel.TutorialBackground = &darkening.gameObject();
  panel.TutorialHand = &hand.gameObject();
  panel.buttonGroup1 = &left.gameObject();
  panel.buttonGroup2 = &right.gameObject();
  panel.testButtons = &tests.gameObject();
  panel.speedUpButton = &speedUp;
  panel.testOnOffButton = &testMode;
}

}  // namespace

GameObject& BuildButtonsPanel(engine::Engine& e, engine::RectTransform& canvas) {
  return e.Instantiate(engine::Template{"ButtonsPanel", FillButtonsPanel}, &canvas.transform());
}

}  // namespace content
