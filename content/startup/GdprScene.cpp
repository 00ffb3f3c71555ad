// The consent screen's panels, texts and buttons.
#include "content/startup/GdprScene.h"

#include <functional>
#include <string>

#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "content/startup/StartupLook.h"
#include "content/startup/StartupManagers.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GDPR.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

// Assembles the consent question and its two thank-you panels, and wires their buttons to one GDPR
// component. Build prepares the kept managers and the canvas, then instantiates a root under that
// canvas, which FillGdprScene fills. The component receives the panels, the text and the privacy
// button through its fields, and the buttons reach it through a checked reference. What an answer
// does is decided in GDPR; only layout and wiring are done here.
constexpr float kPanelWidth = 920.0f;
constexpr glm::vec2 kAnswer{760.0f, 130.0f};

// The size goes to both the element and its sprite, so the rounded corners are drawn at the scale
// they are shown at and do not stretch.
RectTransform& Panel(const std::string& name, RectTransform& parent, glm::vec2 position,
                     glm::vec2 size) {
  RectTransform& panel = Element(name, parent, position, size);
  auto& image = panel.gameObject().AddComponent<engine::Image>();
  image.SetSprite(RoundedSprite(size, 56.0f));
  image.SetColor(kPanelSolid);
  return panel;
}

// Starts in the light text colour; the returned label lets a caller change that, as AnswerPanel
// does for its softer line.
engine::Text& Body(RectTransform& element, const std::string& text, float size) {
  engine::Text& body = Label(element, text, size, kLight);
  body.SetWordWrap(true);
  body.SetLineSpacing(1.15f);
  return body;
}

// The thanks after an answer: a round badge with the icon, a title, a line and the way on.
GameObject& AnswerPanel(const std::string& name, RectTransform& parent, const char* icon,
                        const std::string& title, const std::string& text,
                        std::function<void()> close) {
  RectTransform& panel = Panel(name, parent, {0.0f, -110.0f}, {kPanelWidth, 760.0f});
  RectTransform& badge = Element("Badge", panel, {0.0f, 250.0f}, {160.0f, 160.0f});
  auto& disc = badge.gameObject().AddComponent<engine::Image>();
  // A radius of 80 is half of 160, which turns the rounded square into a circle.
  disc.SetSprite(RoundedSprite({160.0f, 160.0f}, 80.0f));
  disc.SetColor(kAccent);
  disc.raycastTarget = false;
  auto& mark = Element("Icon", badge, {0.0f, 0.0f}, {100.0f, 100.0f})
                   .gameObject()
                   .AddComponent<engine::Image>();
  mark.SetSprite(Icon(icon));
  mark.SetColor(kInk);
  mark.raycastTarget = false;
  TitleLabel(Element("Title", panel, {0.0f, 100.0f}, {800.0f, 90.0f}), title, 64.0f, kLight);
  Body(Element("Text", panel, {0.0f, -40.0f}, {780.0f, 180.0f}), text, 40.0f).SetColor(kSoft);
  RoundButton("CloseButton", panel, {0.0f, -250.0f}, kAnswer, "CONTINUE", 48.0f, kAccent, kInk,
              std::move(close));
  // Hidden once its children are in place. The returned object is the handle for showing it later.
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

void FillGdprScene(GameObject& root, RectTransform& rect) {
  rect.Stretch();
  auto& gdpr = root.AddComponent<GDPR>();
  engine::Ref<GDPR> self(&gdpr);
  // Turns a GDPR method into a callback without arguments for a button. Each callback holds its
  // own copy of the reference, because self and call are locals that end with this function.
  auto call = [self](void (GDPR::*action)()) {
    return [self, action] {
      // A press that comes when the reference no longer holds a component does nothing, rather
      // than calling through a dead pointer.
      if (self) (self.get()->*action)();
    };
  };

  RectTransform& main = Panel("MainPanel", rect, {0.0f, -110.0f}, {kPanelWidth, 1040.0f});
  TitleLabel(Element("Title", main, {0.0f, 430.0f}, {800.0f, 90.0f}), "Your privacy", 64.0f,
             kLight);
  RectTransform& textRect = Element("MainText", main, {0.0f, 130.0f}, {800.0f, 440.0f});
  // Left empty here: the component gets this text and the wording separately, as mainText and
  // mainString below.
  engine::Text& text = Body(textRect, "", 40.0f);
  text.SetAlignment(engine::TextAlignment::Top);
  RoundButton("YesButton", main, {0.0f, -180.0f}, kAnswer, "YES, I AGREE", 48.0f, kAccent, kInk,
              call(&GDPR::YesButton));
  RoundButton("NoButton", main, {0.0f, -320.0f}, {kAnswer.x, 110.0f}, "NO, THANKS", 44.0f,
              kPanelRaised, kLight, call(&GDPR::NoButton));
  // The fill has zero alpha, so the button looks like a plain text link while keeping a press area
  // of 500 by 80.
  gdpr.privacyButton =
      &RoundButton("PrivacyButton", main, {0.0f, -435.0f}, {500.0f, 80.0f}, "Privacy Policy",
                   38.0f, Hex(0x000000, 0.0f), kAccent, call(&GDPR::PrivacyPolicyButton));

  // These fields point at parts made under the same root. They are filled before the template's
  // function returns, so the component has them when it wakes.
  gdpr.mainPanel = &main.gameObject();
  gdpr.mainText = &text;
  gdpr.mainString = GdprScene::MainString();
  // Both answer panels close through the same method, so the way on does not differ by answer.
  gdpr.yesPanel = &AnswerPanel("YesPanel", rect, "tick", "Thank you!",
                               "Your adverts will be picked for you. Enjoy the game!",
                               call(&GDPR::CloseButton));
  gdpr.noPanel = &AnswerPanel("NoPanel", rect, "tick", "Choice saved",
                              "You will still see adverts, just not picked for you. Enjoy the "
                              "game!",
                              call(&GDPR::CloseButton));
}

}  // namespace

// Begins with a space because the app's name goes directly in front. The result is a string
// literal, so the pointer stays valid for the whole run and must not be freed.
const char* GdprScene::MainString() {
  return " and its advertising partners show the adverts that keep Trail Maze free. With your "
         "consent they may use your device's advertising ID to pick adverts that suit you and "
         "to measure how they do.\n\nMay we personalise your adverts? You can play either way.";
}

// The managers are ensured before any of the screen is built. The canvas is asked for without its
// board, which the question panel would cover.
void GdprScene::Build() {
  engine::Engine& e = engine::Engine::Current();
  EnsureStartupManagers(e);
  RectTransform& canvas = startup::BuildStartupCanvas(e, false);
  // The question sits on the backdrop; the instantiated panel wakes once it is whole.
  e.Instantiate(engine::Template{"GDPR",
                                 [](GameObject& root) {
                                   // The rectangle is added first because FillGdprScene stretches
                                   // it before building anything inside.
                                   FillGdprScene(root, root.AddComponent<RectTransform>());
                                 }},
                &canvas.transform());
}

}  // namespace content
