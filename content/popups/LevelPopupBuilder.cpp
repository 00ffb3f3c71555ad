// The level-complete popup's layout: a dark frame with accent edges that the popup animates,
// the level's title and stars inside it, the rating, and the Next buttons in thumb reach.
#include "content/popups/LevelPopupBuilder.h"

#include <string>

#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/RateLevelPanel.h"
#include "ui/levelPopup.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

// Builds the level-complete popup as one object tree, filled in when its template is instantiated.
// A full-screen root carries the levelPopup component. The masked frame under it holds the texts,
// stars and rating panel, while the Next buttons and waiting text are the frame's siblings, so its
// mask can't clip them. Presses travel from a button's handler through a checked Ref to the
// component. The component gets its parts last, once they all exist.
constexpr glm::vec2 kLevelFrameSize{880.0f, 960.0f};  // the frame's designed size (lineSize)
// Raised 200 units, the 960-high frame spans y -280 to 680 and leaves the space below it to the
// buttons.
constexpr glm::vec2 kFramePosition{0.0f, 200.0f};
constexpr float kLevelOutline = 8.0f;

void AddStars(RectTransform& frame) {
  struct Star {
    const char* name;
    glm::vec2 position;
    float size;
  };
  // Clear of the frame's middle, which shows alone while the frame turns as a small square
  // (its mask clips square to the screen, so what lies in a turned corner would peek out).
  const Star stars[] = {{"Star1", {-180.0f, 125.0f}, 120.0f},
                        {"Star2", {0.0f, 160.0f}, 160.0f},
                        {"Star3", {180.0f, 125.0f}, 120.0f}};
  // One sprite serves all three stars; the lowest of them, Star1 and Star3, end at 125 - 60 = 65
  // units above the frame's centre.
  auto sprite = Icon("Star");
  for (const Star& star : stars) {
    auto& image = Element(star.name, frame, star.position, glm::vec2(star.size))
                      .gameObject()
                      .AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(kAccent);
    image.raycastTarget = false;
  }
}

GameObject& AddRatePanel(RectTransform& frame) {
  RectTransform& panel = Element("RatePanel", frame, {0.0f, -225.0f}, {820.0f, 290.0f});
  panel.gameObject().AddComponent<engine::CanvasGroup>();
  auto& rating = panel.gameObject().AddComponent<RateLevelPanel>();
  Label(Element("RateTitle", panel, {0.0f, 85.0f}, {820.0f, 70.0f}), "How hard was it?", 44.0f,
        kSoft);
  const char* labels[] = {"Easy", "Medium", "Hard"};
  // The handlers keep a Ref and test it at each press instead of holding the component itself;
  // rate is captured by value, so each button keeps its own number.
  engine::Ref<RateLevelPanel> rater(&rating);
  for (int rate = 1; rate <= 3; ++rate) {
    // Centres fall at -265, 0 and 265 for rates 1 to 3. Buttons 245 wide leave gaps of 20, and the
    // outer edges at 387.5 stay inside the panel's half width of 410.
    const float x = 265.0f * static_cast<float>(rate - 2);
    RoundButton("Rate" + std::to_string(rate), panel, {x, -45.0f}, {245.0f, 120.0f},
                labels[rate - 1], 44.0f, kPanelRaised, kLight, [rater, rate] {
                  if (rater) rater->RateLevel(rate);
                });
  }
  return panel.gameObject();
}

void FillLevelPopup(GameObject& root) {
  // Comes first because the star and video images and the gem tag in the button text all name
  // icons from this set.
  EnsureIconSprites();
  // Alpha 0 makes the dimmer start out fully transparent. The call also adds the rectangle that
  // everything below is parented to.
  RectTransform& rect = ModalRoot(root, 0.0f);
  auto& popup = root.AddComponent<levelPopup>();
  engine::Ref<levelPopup> self(&popup);

  // The content shows only as far as the frame has opened.
  RectTransform& frame = OutlinedFrame(rect, kFramePosition, kLevelFrameSize, 56.0f, kLevelOutline);

  auto& title = Label(Element("LevelText", frame, {0.0f, 375.0f}, {820.0f, 130.0f}), "LEVEL 1",
                      96.0f, kLight);
  title.SetFontStyle(engine::FontStyle::Bold);
  auto& subtitle = Label(Element("CompletedText", frame, {0.0f, 290.0f}, {820.0f, 80.0f}),
                         "COMPLETED!", 54.0f, kAccent);
  subtitle.SetFontStyle(engine::FontStyle::Bold);
  AddStars(frame);
  GameObject& rating = AddRatePanel(frame);

  // Its top edge, -520 + 80 = -440, lies 160 units under the frame's bottom at -280.
  GameObject& next = RoundButton("NextButton", rect, {0.0f, -520.0f}, {620.0f, 160.0f}, "NEXT",
                                 68.0f, kAccent, kInk, [self] {
                                   if (self) self->NextButton();
                                 });
  GameObject& rewarded = RoundButton(
      "NextRewardedButton", rect, {0.0f, -710.0f}, {620.0f, 130.0f},
      "NEXT   +1 <sprite=\"gem\" index=0>", 48.0f, kPanelRaised, kAccent, [self] {
        if (self) self->NextRewardedButton();
      });
  // The video mark at the rewarded button's left.
  auto& mark = Element("VideoMark", *rewarded.GetComponent<RectTransform>(), {-230.0f, 0.0f},
                       {64.0f, 64.0f})
                   .gameObject()
                   .AddComponent<engine::Image>();
  mark.SetSprite(Icon("video"));
  mark.SetColor(kAccent);
  // Otherwise the mark could take presses meant for the button beneath it.
  mark.raycastTarget = false;

  // Centred on the same point as NextButton, so the two overlap whenever both are visible.
  auto& waiting = Label(Element("WaitingText", rect, {0.0f, -520.0f}, {960.0f, 120.0f}),
                        "<color=#D9CA1C>Next level</color> is on its way...", 46.0f, kLight);
  waiting.SetWordWrap(false);

  popup.BackgroundPanel = &root;
  popup.line = &frame.gameObject();
  popup.levelNumber1 = &title.gameObject();
  popup.levelNumber2 = &subtitle.gameObject();
  popup.levelNumber1Rect = title.gameObject().GetComponent<RectTransform>();
  popup.levelNumber2Rect = subtitle.gameObject().GetComponent<RectTransform>();
  popup.LevelText = &title;
  // The same object as BackgroundPanel: deactivating this holder hides the frame and the waiting
  // text too, not just the buttons.
  popup.nextButtonsHolder = &root;
  popup.nextButton = &next;
  popup.nextRewardedButton = &rewarded;
  popup.waitingInfoText = &waiting;
  popup.ratePanel = &rating;
}

}  // namespace

GameObject& BuildLevelPopup(engine::Engine& e, engine::Transform& canvas) {
  return e.Instantiate(engine::Template{"LevelPopup", FillLevelPopup}, &canvas);
}

// Passes the plain Transform on, which selects the overload above, so both entry points build the
// same tree.
GameObject& BuildLevelPopup(engine::Engine& e, engine::RectTransform& canvas) {
  return BuildLevelPopup(e, canvas.transform());
}

}  // namespace content
