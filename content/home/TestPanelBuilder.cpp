// The test panel's layout: a dark box in the middle of the screen with the level jump on top
// and two rows of switches, and the frame-rate reading in the top left corner.
#include "content/home/TestPanelBuilder.h"

#include <functional>
#include <string>

#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Settings.h"
#include "ui/FpsCounter.h"
#include "ui/HomePanel.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

constexpr glm::vec2 kToolsBoxSize{1000.0f, 560.0f};
constexpr glm::vec2 kSwitchSize{220.0f, 110.0f};

// The scene's home panel does what the test buttons ask, when there is one.
std::function<void()> Home(void (HomePanel::*action)()) {
  return [action] {
    if (HomePanel::instance) (HomePanel::instance.get()->*action)();
  };
}

void FillTestTools(GameObject& root) {
  EnsureIconSprites();
  RectTransform& rect = root.AddComponent<RectTransform>();
  rect.Stretch();

  RectTransform& box = Element("TestPanel", rect, {0.0f, 200.0f}, kToolsBoxSize);
  auto& plate = box.gameObject().AddComponent<engine::Image>();
  plate.SetSprite(RoundedSprite(kToolsBoxSize, 48.0f));
  plate.SetColor(kPanelSolid);
  TitleLabel(Element("Title", box, {0.0f, 220.0f}, {900.0f, 70.0f}), "TEST", 52.0f, kAccent);

  // The level jump: a remote id and GO, or one level on or back.
  RectTransform& fieldRect = Element("LevelIdField", box, {-210.0f, 100.0f}, {400.0f, 110.0f});
  auto& fieldPlate = fieldRect.gameObject().AddComponent<engine::Image>();
  fieldPlate.SetSprite(RoundedSprite({400.0f, 110.0f}, 30.0f));
  fieldPlate.SetColor(kLight);
  auto& field = fieldRect.gameObject().AddComponent<engine::InputField>();
  field.contentType = engine::InputField::ContentType::DecimalDigits;
  field.characterLimit = 7;
  field.caretColor = kInk;
  field.textComponent = &Label(Stretched("Text", fieldRect), "", 52.0f, kInk);
  field.placeholder = &Label(Stretched("Placeholder", fieldRect), "remote id", 44.0f, kSoft);
  RoundButton("GotoLevelButton", box, {90.0f, 100.0f}, {160.0f, 110.0f}, "GO", 48.0f, kAccent,
              kInk, Home(&HomePanel::GotoLevel));
  RoundButton("PreviousLevelButton", box, {260.0f, 100.0f}, {140.0f, 110.0f}, "<", 56.0f,
              kPanelRaised, kLight, Home(&HomePanel::GotoPreviousLevel));
  RoundButton("NextLevelButton", box, {410.0f, 100.0f}, {140.0f, 110.0f}, ">", 56.0f,
              kPanelRaised, kLight, Home(&HomePanel::GotoNextLevel));

  // Two rows of switches.
  struct Switch {
    const char* name;
    const char* label;
    std::function<void()> action;
  };
  GameObject* vsync = nullptr;
  const Switch rows[2][4] = {
      {{"ShadowButton", "SHADOW", Home(&HomePanel::ShadowOnOff)},
       {"VsycButton", "Vscy Off", Home(&HomePanel::VsycOnOff)},
       {"RainButton", "RAIN", Home(&HomePanel::RainOnOff)},
       {"TimeSpeedButton", "x10", Home(&HomePanel::ChangeTimeSpeed)}},
      {{"Fps30Button", "30 FPS",
        [] {
          if (HomePanel::instance) HomePanel::instance->SetTargetFPS(30);
        }},
       {"Fps60Button", "60 FPS",
        [] {
          if (HomePanel::instance) HomePanel::instance->SetTargetFPS(60);
        }},
       {"FpsCounterButton", "FPS", Home(&HomePanel::FpsCounterOnOff)},
       {"CloseButton", "CLOSE", Home(&HomePanel::TestModeOnOff)}}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      const Switch& s = rows[row][column];
      const glm::vec2 at{-360.0f + 240.0f * static_cast<float>(column),
                         -40.0f - 140.0f * static_cast<float>(row)};
      GameObject& made = RoundButton(s.name, box, at, kSwitchSize, s.label, 40.0f, kPanelRaised,
                                     kLight, s.action);
      if (row == 0 && column == 1) vsync = &made;
    }
  }

  // The frame-rate reading, clear of the in-game buttons.
  RectTransform& fpsRect = Element("FpsText", rect, {170.0f, -150.0f}, {300.0f, 70.0f});
  fpsRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  auto& fpsText = TitleLabel(fpsRect, "-- FPS", 44.0f, kAccent);
  fpsRect.gameObject().SetActive(false);

  // The scene's switches and home panel, found by name: while a scene is built, nothing has
  // woken yet to claim its instance.
  Settings* settings = nullptr;
  if (GameObject* object = root.engine().Find("Settings")) settings = object->GetComponent<Settings>();
  HomePanel* home = nullptr;
  if (engine::Transform* panel = rect.transform().parent()
                                     ? rect.transform().parent()->Find("HomePanel")
                                     : nullptr) {
    home = panel->gameObject().GetComponent<HomePanel>();
  }
  if (settings) {
    settings->testPanel = &box.gameObject();
    settings->vsycText = vsync->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    auto& counter = settings->gameObject().AddComponent<FpsCounter>();
    counter.fpsText = &fpsText;
    counter.SetEnabled(false);
  }
  if (home) home->inputField = &field;
  box.gameObject().SetActive(false);
}

}  // namespace

GameObject& BuildTestPanel(engine::Engine& e, engine::RectTransform& canvas) {
  return e.Instantiate(engine::Template{"TestTools", FillTestTools}, &canvas.transform());
}

}  // namespace content
