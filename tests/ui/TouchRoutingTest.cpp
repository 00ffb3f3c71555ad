// Which touches the UI takes and which reach the game, and when a button counts a click.
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Plays pointer phases into UiSystem by hand and checks whether the UI claims a pointer and
// whether a Button raises onClick. The tests put images and buttons on a canvas, shift canvas
// positions to screen points with At, and then read click counters, tints and Raycast results. The
// click counter gives its own address to the listener it adds, so it must stay in place for as
// long as the button can fire. Most tests use the fixture's engine and canvas, while the
// pass-through cases build a scene of their own per row.
struct Clicks {
  int count = 0;
  void Watch(Button& b) {
    b.onClick.AddListener([this] { ++count; });
  }
};

}  // namespace

TEST_F(UiTest, TouchOnAButtonIsTakenAndATouchBesideItReachesTheGame) {
  Image& image = ImageAt("Play", {0, 0}, {200, 100});
  Button& button = image.gameObject().AddComponent<Button>();
  Clicks clicks;
  clicks.Watch(button);

  // Two fingers are down at once, and each id must keep its own answer: (50, 20) lies inside the
  // button, which reaches 100 to each side and 50 up and down, while (300, 300) lies outside it.
  ui->ProcessPointer(1, TouchPhase::Began, At({50, 20}));
  ui->ProcessPointer(2, TouchPhase::Began, At({300, 300}));
  EXPECT_TRUE(ui->IsPointerOverUI(1));
  EXPECT_FALSE(ui->IsPointerOverUI(2));
  ui->ProcessPointer(1, TouchPhase::Ended, At({50, 20}));
  ui->ProcessPointer(2, TouchPhase::Ended, At({300, 300}));
  EXPECT_EQ(clicks.count, 1);
  // The ended touch still counts as the UI's for the rest of its frame.
  EXPECT_TRUE(ui->IsPointerOverUI(1));
  engineInstance.Frame(1.0f / 60);
  EXPECT_FALSE(ui->IsPointerOverUI(1));
  // Asked with a screen point in place of a pointer id, the answer needs no touch in progress. The
  // second point is 150 above the button's top edge at y = 50.
  EXPECT_TRUE(ui->IsPointerOverUI(At({0, 0})));
  EXPECT_FALSE(ui->IsPointerOverUI(At({0, 200})));
}

TEST_F(UiTest, TouchesPassThroughWhatDoesNotStopThem) {
  // The first row is the baseline with everything on; each later row turns off one of the three
  // flags, so a failure points at that flag alone.
  struct Case {
    const char* label;
    bool raycastTarget;
    bool groupBlocks;
    bool active;
    bool takenByOverlay;  // whether the overlay, not the button below, gets the touch
  };
  const Case cases[] = {
      {"an overlay image stops the touch", true, true, true, true},
      {"raycastTarget off lets it through", false, true, true, false},
      {"a group that blocks no raycasts lets it through", true, false, true, false},
      {"an inactive overlay is not there", true, true, false, false},
  };
  for (const Case& c : cases) {
    // A new engine and scene for each row keep one row's overlay out of the next. The screen is
    // set to 1080 x 1920 because At adds the centre (540, 960) of that size.
    Engine e;
    Screen::Set(1080, 1920);
    UiSystem& u = UiSystem::Get();
    RectTransform& root = RectTransform::Create("Canvas");
    root.gameObject().AddComponent<Canvas>();
    RectTransform& below = RectTransform::Create("Button", root);
    below.SetSizeDelta({200, 100});
    below.gameObject().AddComponent<Image>();
    Button& button = below.gameObject().AddComponent<Button>();
    Clicks clicks;
    clicks.Watch(button);
    // The group comes after the button among the canvas's children, so what it holds lies above
    // the button. The 400 x 400 overlay covers the whole 200 x 100 button, and a tap at the centre
    // can reach the button only through it.
    RectTransform& group = RectTransform::Create("Group", root);
    group.Stretch();
    group.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
    RectTransform& overlay = RectTransform::Create("Overlay", group);
    overlay.SetSizeDelta({400, 400});
    overlay.gameObject().AddComponent<Image>().raycastTarget = c.raycastTarget;
    overlay.gameObject().SetActive(c.active);

    u.ProcessPointer(0, TouchPhase::Began, At({0, 0}));
    u.ProcessPointer(0, TouchPhase::Ended, At({0, 0}));
    EXPECT_TRUE(u.IsPointerOverUI(0)) << c.label;  // one or the other takes it
    EXPECT_EQ(clicks.count, c.takenByOverlay ? 0 : 1) << c.label;
    // Reading the name straight from the result relies on every row leaving something to hit: the
    // button is there even when the overlay is passed over.
    EXPECT_EQ(u.Raycast(At({0, 0}))->gameObject().name, c.takenByOverlay ? "Overlay" : "Button")
        << c.label;
  }
}

TEST_F(UiTest, ANonInteractableButtonStillTakesTheTouchButDoesNotClick) {
  Image& image = ImageAt("Hint", {0, 0}, {200, 100});
  Button& button = image.gameObject().AddComponent<Button>();
  Clicks clicks;
  clicks.Watch(button);

  // Being non-interactable stops the click but not the raycast, otherwise a tap on a greyed button
  // would fall through to the game behind it.
  button.SetInteractable(false);
  Tap(At({0, 0}));
  EXPECT_TRUE(ui->IsPointerOverUI(0));
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(image.stateTint(), button.disabledColor);

  // A group above that is not interactable does the same to an interactable button.
  button.SetInteractable(true);
  // The group sits on the canvas, an ancestor of the button, so the button's own flag stays true
  // and only the inherited state can refuse the tap.
  CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap(At({0, 0}));
  EXPECT_EQ(clicks.count, 0);
  // A direct Press is refused as well, so the check does not rest on pointer routing alone.
  EXPECT_FALSE(button.Press());
  group.interactable = true;
  // The same tap now counts, which shows that the zero before came from the group and not from a
  // tap that missed.
  Tap(At({0, 0}));
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  Image& playImage = ImageAt("Play", {0, 0}, {200, 100});
  Button& play = playImage.gameObject().AddComponent<Button>();
  // Shop spans y from 250 to 350 and Play from -50 to 50, so the point (0, 500) used below is over
  // neither of them.
  Image& shopImage = ImageAt("Shop", {0, 300}, {200, 100});
  Button& shop = shopImage.gameObject().AddComponent<Button>();
  Clicks playClicks, shopClicks;
  playClicks.Watch(play);
  shopClicks.Watch(shop);

  // Press tints the button and leaving it lifts the tint.
  ui->ProcessPointer(0, TouchPhase::Began, At({0, 0}));
  EXPECT_EQ(playImage.stateTint(), play.pressedColor);
  ui->ProcessPointer(0, TouchPhase::Moved, At({0, 500}));
  EXPECT_EQ(playImage.stateTint(), play.normalColor);
  ui->ProcessPointer(0, TouchPhase::Ended, At({0, 500}));
  EXPECT_EQ(playClicks.count, 0) << "released outside";

  ui->ProcessPointer(0, TouchPhase::Began, At({0, 0}));
  // No Moved phase comes before this release, so the release position itself has to be tested
  // against the pressed button.
  ui->ProcessPointer(0, TouchPhase::Ended, At({0, 300}));
  EXPECT_EQ(playClicks.count, 0) << "released over another button";
  EXPECT_EQ(shopClicks.count, 0) << "pressed elsewhere";

  ui->ProcessPointer(0, TouchPhase::Began, At({0, 0}));
  ui->ProcessPointer(0, TouchPhase::Moved, At({0, 500}));
  // Coming back at another point than the press is enough, as (60, 10) is still within the
  // button's 100 by 50 half size.
  ui->ProcessPointer(0, TouchPhase::Moved, At({60, 10}));
  EXPECT_EQ(playImage.stateTint(), play.pressedColor) << "back over it";
  ui->ProcessPointer(0, TouchPhase::Ended, At({60, 10}));
  EXPECT_EQ(playClicks.count, 1) << "left and came back before release";

  ui->ProcessPointer(0, TouchPhase::Began, At({0, 0}));
  // Cancelled right where a release would have clicked, so only the phase can make the difference.
  ui->ProcessPointer(0, TouchPhase::Canceled, At({0, 0}));
  EXPECT_EQ(playClicks.count, 1) << "cancelled";
  EXPECT_EQ(playImage.stateTint(), play.normalColor);

  // A child graphic without a handler of its own presses the button it sits in.
  ImageAt("Icon", {0, 0}, {40, 40}, playImage.rectTransform());
  // The icon covers the centre and is hit first; the press has to climb to its parent for the
  // count to go from 1 to 2.
  Tap(At({0, 0}));
  EXPECT_EQ(playClicks.count, 2);
}

TEST_F(UiTest, TopMostElementGetsTheTouchBySiblingOrderAndCanvasOrder) {
  ImageAt("Back", {0, 0}, {300, 300});
  ImageAt("Front", {0, 0}, {300, 300});
  EXPECT_EQ(ui->Raycast(At({0, 0}))->gameObject().name, "Front");
  GameObject::Find("Canvas/Front")->transform().SetAsFirstSibling();
  EXPECT_EQ(ui->Raycast(At({0, 0}))->gameObject().name, "Back");

  // A second canvas above the first, then below it.
  RectTransform& popup = RectTransform::Create("Popup");
  Canvas& popupCanvas = popup.gameObject().AddComponent<Canvas>();
  // The fixture's canvas keeps its default order, and the test needs that to lie between -1 and 5.
  popupCanvas.sortingOrder = 5;
  RectTransform& dim = RectTransform::Create("Dim", popup);
  dim.Stretch();
  dim.gameObject().AddComponent<Image>();
  EXPECT_EQ(ui->Raycast(At({0, 0}))->gameObject().name, "Dim");
  popupCanvas.sortingOrder = -1;
  EXPECT_EQ(ui->Raycast(At({0, 0}))->gameObject().name, "Back");
  // The 300 x 300 images end at x = 150, so at x = 500 the touch gets past the upper canvas to the
  // full-screen one below.
  EXPECT_EQ(ui->Raycast(At({500, 0}))->gameObject().name, "Dim");

  // Drawing follows the same order: the popup canvas first, then the main one.
  PaintFrame();
  // One quad each for Dim, Back and Front. The first must be Dim, since it reaches the screen edge
  // at 1080 while the others end at 540 + 150 = 690. The size is asserted first because a missing
  // quad would make the index below invalid.
  ASSERT_EQ(painter.quads.size(), 3u);
  EXPECT_NEAR(painter.quads[0].max().x, 1080.0f, 0.01f);
}

TEST_F(UiTest, ACopiedButtonTintsAndClicksItsOwnCopy) {
  RectTransform& card = Element("Card", {-200, 0}, {200, 100});
  card.gameObject().AddComponent<Image>();
  RectTransform& frame = Element("Frame", {0, 0}, {0, 0}, &card);
  frame.Stretch();
  Image& frameImage = frame.gameObject().AddComponent<Image>();
  // The frame only shows the tint; with its raycasts off, the touch lands on the card's own image.
  frameImage.raycastTarget = false;
  Button& button = card.gameObject().AddComponent<Button>();
  button.targetGraphic = &frameImage;
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  GameObject& copy = engineInstance.Instantiate(card.gameObject(), &canvas->transform());
  // The copy spans x from 100 to 300 and the original from -300 to -100, so a touch at 200 can hit
  // only the copy.
  copy.GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
  Image* copyFrame = copy.transform().Find("Frame")->gameObject().GetComponent<Image>();
  ASSERT_NE(copyFrame, nullptr);
  // The reference must follow into the copied hierarchy; if it still named the original's frame,
  // pressing the copy would tint the wrong card.
  EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic.get(), copyFrame);

  ui->ProcessPointer(0, TouchPhase::Began, At({200, 0}));
  EXPECT_EQ(copyFrame->stateTint(), button.pressedColor);
  EXPECT_EQ(frameImage.stateTint(), button.normalColor) << "the original is not touched";
  ui->ProcessPointer(0, TouchPhase::Ended, At({200, 0}));
  EXPECT_EQ(clicks, 1) << "listeners come along with the copy";
}
