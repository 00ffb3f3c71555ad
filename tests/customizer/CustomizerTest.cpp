// The clothes shop on the real character and the real panel: buying with enough and too little
// gold, trying on, the stored choices put back on close and kept across runs, a damaged store,
// the turn area's degree per pixel through real touches, the gesture hand, the grid's height
// and the gold counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/character/CharacterTemplate.h"
#include "content/customizer/ClothesCatalogue.h"
#include "content/customizer/CustomizerPanelBuilder.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTestFixture.h"
#include "scene/PlayerManager.h"
#include "services/SaveManager.h"
#include "ui/Customizer.h"
#include "ui/CustomizerItem.h"
#include "ui/GoldManager.h"
#include "ui/HomePanel.h"
#include "ui/PlayerCustomizer.h"

using engine::Transform;

namespace {

// Slots are passed around as plain ints. The enum's value is at once the index into the model's
// skin list, the number in the panel's object name and the slot given to SaveManager, so the order
// of Customizer::Type matters to every test here.
constexpr int kTops = static_cast<int>(Customizer::Type::UpperBody);
constexpr int kBags = static_cast<int>(Customizer::Type::BackPack);
constexpr int kHats = static_cast<int>(Customizer::Type::Head);
constexpr int kHoodie = 1;   // 25 gold
constexpr int kJetpack = 3;  // 300 gold

// Builds the character, canvas and shop for each test and keeps raw pointers into that world. They
// belong to the running engine, so after NextRun only the members set again by Build may be used;
// a card or text a test fetched earlier is gone with its engine.
class ShopTest : public GameTest {
 protected:
  void SetUp() override {
    // Input is static and outlives a fixture, so it is cleared before and after each test;
    // otherwise a finger left down in one test could be seen by the next.
    engine::Input::Reset();
    Build();
  }
  void TearDown() override { engine::Input::Reset(); }

  // A world's character and canvas with the shop, started.
  void Build() {
    // Touch points such as (540, 1300) are in pixels of this screen size, so it is set on every
    // build.
    engine::Screen::Set(1080, 1920);
    engine::AddEngineSystems(*engineInstance, nullptr);
    character = &engineInstance->Instantiate(content::CharacterTemplate());
    auto& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    canvas.gameObject().AddComponent<engine::CanvasScaler>();
    content::BuildCustomizerPanel(*engineInstance, canvas);
    // The components get two frames to start before the shop's instance and its model are read.
    Frames(2);
    shop = PlayerCustomizer::instance.get();
    ASSERT_NE(shop, nullptr);
    model = shop->customizer.get();
    ASSERT_NE(model, nullptr);
  }
  // The next run on the same store: a new engine, the scene built again.
  void NextRun() {
    // The old world goes first, then the registered instances are reset, and only then does a new
    // engine appear, so the new scene registers into an empty registry. PlayerPrefs is left alone
    // here, which is what carries gold and clothes from one run into the next.
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    Build();
  }
  // Finds a card by its place in the hierarchy, for example Panel7 and Card2 for the third hat.
  // Callers open the slot's tab with OpenOn first, so that the card has started and its state can
  // be read.
  CustomizerItem& Card(int slot, int item) {
    const std::string path = "Canvas/PlayerCustomizer/CustomizerPanel/Sheet/Panel" +
                             std::to_string(slot) + "/Scroll/Content/Card" + std::to_string(item);
    engine::GameObject* card = engine::GameObject::Find(path);
    EXPECT_NE(card, nullptr) << path;
    return *card->GetComponent<CustomizerItem>();
  }
  // Opens the panel on a slot's tab and lets its cards start.
  void OpenOn(int slot) {
    // The panel is opened before the tab is picked, as a player would do it, and the frames
    // afterwards let the cards of the newly shown tab start.
    shop->OpenPanel();
    shop->OpenTab(slot);
    Frames(2);
  }
  int Worn(int slot) const { return model->skin[static_cast<std::size_t>(slot)].currentIndex; }
  // Parts hung on a slot's points now.
  int WornParts(int slot) const {
    int parts = 0;
    for (const auto& copy : model->skin[static_cast<std::size_t>(slot)].worn) {
      // A copy may already be destroyed or may be hidden; neither is visible on the character, so
      // neither counts.
      if (copy && copy->activeInHierarchy()) ++parts;
    }
    return parts;
  }
  // An empty saved state, as on a fresh install.
  static void FreshStore() { engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>()); }
  bool Logged(const std::string& part) const {
    for (const auto& line : log.lines) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  float Heading() const { return character->transform().localEulerAngles().y; }

  engine::GameObject* character = nullptr;
  PlayerCustomizer* shop = nullptr;
  Customizer* model = nullptr;
};

// Brings an angle into the range above -180 up to and including 180, so that equal headings
// written differently compare equal: 225 becomes -135, and -180 becomes 180.
float Wrapped(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees <= -180.0f) degrees += 360.0f;
  return degrees;
}

}  // namespace

// Each case starts from an empty store and a new run, then buys through the card itself. The panel
// is closed at the end because only that shows the difference between an item bought and one
// merely tried on: both are worn until then.
TEST_F(ShopTest, GoldBuysAnItemWithEnoughAndOnlyTriesItOnWithTooLittle) {
  struct Case {
    const char* label;
    int slot, item, gold;
    bool bought;
  };
  const Case cases[] = {
      {"exactly the price leaves no gold", kTops, kHoodie, 25, true},
      {"more than the price", kTops, kHoodie, 40, true},
      {"one short of the price", kTops, kHoodie, 24, false},
      {"the dearest item with 299", kBags, kJetpack, 299, false},
      {"no gold at all", kBags, kJetpack, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    FreshStore();
    // Gold is written to the new store before the scene is built, since the counter reads the
    // stored amount when a scene starts.
    SaveManager::SetGoldCount(k.gold);
    NextRun();
    OpenOn(k.slot);
    CustomizerItem& card = Card(k.slot, k.item);
    ASSERT_EQ(card.statu, Statu::Locked);
    card.BuyItem();
    EXPECT_EQ(Worn(k.slot), k.item) << "bought or not, the item is tried on";
    EXPECT_GT(WornParts(k.slot), 0);
    EXPECT_TRUE(card.selected);
    // With a price of 25, 25 gold leaves 0 and 40 leaves 15, while 24 stays 24 because a refused
    // purchase takes nothing.
    EXPECT_EQ(GoldManager::GoldCount(), k.bought ? k.gold - card.priceCount : k.gold);
    // Ownership is saved as a price of 0, so a later run can tell a bought item from one that
    // still has its full price.
    EXPECT_EQ(SaveManager::GetCustomizerItemPrice(k.slot, k.item), k.bought ? 0 : card.priceCount);
    EXPECT_EQ(card.statu, k.bought ? Statu::Unlocked : Statu::Locked);
    EXPECT_EQ(card.BuyButton->activeSelf(), !k.bought);
    EXPECT_EQ(card.info->sprite(), card.tickIcon);
    auto* goldText = engine::GameObject::Find(
        "Canvas/PlayerCustomizer/CustomizerPanel/Gold/GoldText")->GetComponent<engine::Text>();
    EXPECT_EQ(goldText->text(), std::to_string(GoldManager::GoldCount()));

    shop->ClosePanel(true);
    EXPECT_EQ(Worn(k.slot), k.bought ? k.item : 0) << "closing puts the stored choice back";
    // An unbought item leaves 0 rather than -1 in the store, because opening the tab has already
    // saved the slot's default.
    EXPECT_EQ(SaveManager::GetPlayerClothes(k.slot), k.bought ? k.item : 0);
  }
}

// Unlike the test above, this one sends a real press and release to the price button, then watches
// the feedback while it plays and again after it has ended.
TEST_F(ShopTest, ATapOnAPriceTooDearChangesNoSavedKeyAndSaysHowMuchIsMissing) {
  struct Case {
    const char* label;
    int slot, item, gold;
    const char* need;
  };
  const Case cases[] = {{"one short", kTops, kHoodie, 24, "1 more"},
                        {"no gold for the dearest", kBags, kJetpack, 0, "300 more"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    FreshStore();
    SaveManager::SetGoldCount(k.gold);
    NextRun();
    OpenOn(k.slot);
    // Half a second lets the opening finish, so the button's resting place, the counter's colour
    // and the keys saved on opening are all settled before they are recorded.
    Frames(30);
    // Every saved key and its value before the tap.
    const auto snapshot = [this] {
      std::vector<std::pair<std::string, std::string>> all;
      for (const std::string& key : store().Keys()) {
        const auto i = store().GetInt(key);
        // A key is read as an int first and as a string if that gives nothing; a value that is
        // neither shows as "?".
        all.emplace_back(key, i ? std::to_string(*i) : store().GetString(key).value_or("?"));
      }
      // Sorting makes two snapshots equal whatever order the store lists its keys in.
      std::sort(all.begin(), all.end());
      return all;
    };
    const auto before = snapshot();
    CustomizerItem& card = Card(k.slot, k.item);
    auto* button = card.BuyButton->GetComponent<engine::RectTransform>();
    const glm::vec2 rest = button->anchoredPosition();
    const engine::Rect r = button->screenRect();
    // The middle of the button in screen pixels, the same space pointer events use.
    const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    auto* gold = GoldManager::instance->goldText.get();
    const glm::vec4 goldColour = gold->color();
    engine::Input::QueuePointerDown(0, at);
    Frames(1);
    engine::Input::QueuePointerUp(0, at);
    Frames(1);
    EXPECT_EQ(Worn(k.slot), k.item) << "tried on";
    EXPECT_EQ(card.statu, Statu::Locked);
    // Looks in the middle of the feedback: a few frames in, the button must be off its resting
    // place and the counter off its usual colour. The missing amount is the price less the gold,
    // 25 - 24 = 1 or 300 - 0 = 300.
    Frames(6);
    EXPECT_EQ(snapshot(), before) << "nothing bought, nothing stored";
    ASSERT_TRUE(card.needText);
    EXPECT_TRUE(card.needText->gameObject().activeInHierarchy());
    EXPECT_EQ(card.needText->text(), k.need);
    EXPECT_GT(std::abs(button->anchoredPosition().x - rest.x), 1.0f) << "the price shakes";
    EXPECT_GT(glm::distance(gold->color(), goldColour), 0.1f) << "the counter flashes";
    // Two seconds later the effects are over. The button must be back exactly where it was, so
    // repeated taps can't make it drift, while the colour is allowed a tiny rounding error.
    Frames(120);
    EXPECT_FALSE(card.needText->gameObject().activeInHierarchy());
    EXPECT_EQ(button->anchoredPosition(), rest);
    EXPECT_LT(glm::distance(gold->color(), goldColour), 1e-3f);
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(ShopTest, TheChoiceIsKeptAcrossRunsAndTheCharacterWearsItFromTheStart) {
  SaveManager::SetGoldCount(100);
  OpenOn(kTops);
  Card(kTops, kHoodie).BuyItem();
  shop->ClosePanel(true);

  NextRun();
  // Checked before any panel is opened, so the hoodie has to come from the scene's own start and
  // not from the shop. The gold left is 100 - 25 = 75.
  EXPECT_EQ(Worn(kTops), kHoodie);
  EXPECT_GT(WornParts(kTops), 0);
  EXPECT_EQ(GoldManager::GoldCount(), 75);
  OpenOn(kTops);
  EXPECT_EQ(Card(kTops, kHoodie).statu, Statu::Unlocked) << "an item once bought stays owned";
  EXPECT_TRUE(Card(kTops, kHoodie).selected);
  EXPECT_FALSE(Card(kTops, 0).selected);
}

// Covers both ways to try something on, tapping the card and pressing its buy button, and both
// ways to drop it again. In each case the store keeps the default throughout, and that is what the
// character returns to.
TEST_F(ShopTest, AnItemOnlyTriedOnIsWornUntilThePanelClosesOrTheTabChanges) {
  struct Case {
    const char* label;
    PriceType priceType;
    bool viaBuyButton;
    bool closeByTab;  // else the close button
  };
  const Case cases[] = {
      {"a locked gold card tapped, then closed", PriceType::Gold, false, false},
      {"a rewarded item's buy button, then another tab", PriceType::Rewarded, true, true},
      {"a level item's buy button, then closed", PriceType::Level, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    FreshStore();
    NextRun();
    OpenOn(kHats);
    CustomizerItem& card = Card(kHats, 2);
    // The type is changed on the card that has already started and is locked, so one hat can stand
    // in for every kind of price without a catalogue entry for each.
    card.priceType = k.priceType;
    if (k.viaBuyButton) card.BuyItem();
    else card.ChangeItem();
    EXPECT_EQ(Worn(kHats), 2);
    EXPECT_EQ(card.statu, Statu::Locked);
    EXPECT_EQ(SaveManager::GetPlayerClothes(kHats), 0) << "the stored choice is still the default";
    if (k.closeByTab) shop->OpenTab(kTops);
    else shop->ClosePanel(true);
    EXPECT_EQ(Worn(kHats), 0);
    EXPECT_EQ(WornParts(kHats), 0) << "the default hat is none";
  }
}

TEST_F(ShopTest, OpeningATabSelectsAndStoresItsSlotsDefaultOnTheFirstRun) {
  // -1 is what SaveManager returns for a slot with no saved choice, which is distinct from 0, the
  // first item.
  EXPECT_EQ(SaveManager::GetPlayerClothes(kHats), -1) << "nothing stored before the hats tab opens";
  OpenOn(kHats);
  EXPECT_EQ(SaveManager::GetPlayerClothes(kHats), 0);
  EXPECT_TRUE(Card(kHats, 0).selected);
  EXPECT_FALSE(Card(kHats, 1).selected);
  EXPECT_EQ(Card(kHats, 0).statu, Statu::Unlocked) << "free items are owned on sight";
}

// The hats have items 0 to 4, so 5 is the nearest index that is too large. The bad value must be
// reported at start, replaced by the default when worn, and overwritten in the store once the tab
// opens.
TEST_F(ShopTest, ADamagedStoredItemMeansTheSlotsDefault) {
  struct Case {
    const char* label;
    int stored;
  };
  const Case cases[] = {
      {"negative", -7},
      {"one past the catalogue", 5},
      {"far past it", 100000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    FreshStore();
    SaveManager::SetPlayerClothes(kHats, k.stored);
    // Cleared so that the message looked for below can only come from this case's run.
    log.lines.clear();
    NextRun();
    EXPECT_TRUE(Logged("is not in the catalogue"));
    // Puts on a hat other than the default first. Were the bad index simply ignored, hat 2 would
    // stay on and the next check would fail.
    model->ChangeClothes(kHats, 2);  // tried on
    shop->WearLastClothes();
    EXPECT_EQ(Worn(kHats), 0) << "the default is worn, not what the slot wore before";
    OpenOn(kHats);
    EXPECT_TRUE(Card(kHats, 0).selected);
    EXPECT_EQ(SaveManager::GetPlayerClothes(kHats), 0) << "the store is mended";
  }
  // An item the slot does not have changes nothing.
  model->ChangeClothes(kHats, 1);
  for (int bad : {-1, 5}) {
    model->ChangeClothes(kHats, bad);
    EXPECT_EQ(Worn(kHats), 1);
  }
}

// Dragging right lowers the heading and dragging left raises it. The steps build on each other:
// -135 + 90 = -45, then -45 - 30 = -75, then -75 - 200 = -275.
TEST_F(ShopTest, ThroughTheTurnAreaOnePixelTurnsTheCharacterOneDegree) {
  OpenOn(kTops);
  Frames(40);  // the opening turn to the viewer is done
  EXPECT_NEAR(Wrapped(Heading()), -135.0f, 0.5f);
  struct Step {
    float dx;        // screen pixels, right is positive
    float expected;  // heading afterwards
  };
  // A finger in the open middle of the screen, over the character.
  const glm::vec2 from{540.0f, 1300.0f};
  for (const Step s : {Step{-90.0f, -45.0f}, Step{30.0f, -75.0f}, Step{200.0f, -275.0f}}) {
    SCOPED_TRACE(s.dx);
    engine::Input::QueuePointerDown(0, from);
    Frames(1);
    // Past the drag threshold first: the turn counts from where the drag began.
    const glm::vec2 begin = from + glm::vec2(s.dx > 0 ? 12.0f : -12.0f, 0.0f);
    engine::Input::QueuePointerMove(0, begin);
    Frames(1);
    engine::Input::QueuePointerMove(0, begin + glm::vec2(s.dx * 0.5f, 0.0f));
    Frames(1);
    engine::Input::QueuePointerMove(0, begin + glm::vec2(s.dx, 0.0f));
    Frames(1);
    engine::Input::QueuePointerUp(0, begin + glm::vec2(s.dx, 0.0f));
    Frames(1);
    // The difference is wrapped, not the heading alone, because a heading of -275 may just as well
    // be reported as 85.
    EXPECT_NEAR(Wrapped(Heading() - s.expected), 0.0f, 0.5f);
  }
  EXPECT_TRUE(shop->isTouched);
}

TEST_F(ShopTest, TheGestureHandShowsOncePerPanelAndADragPutsItAway) {
  engine::GameObject& hand = *shop->tutorialHand;
  auto& rect = *hand.GetComponent<engine::RectTransform>();
  EXPECT_FALSE(hand.activeSelf());
  shop->OpenPanel();
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-300.0f, 400.0f));
  Frames(30 + 45);  // the 0.5 s delay, then half of the 1.5 s sweep
  EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 30.0f);
  EXPECT_EQ(rect.anchoredPosition().y, 400.0f);
  // Starting from the middle, 45 frames reach the far end and 90 more return to the start at x =
  // -300, which a hand that jumped back or stopped would miss.
  Frames(45 + 90);  // the far end, then all the way back
  EXPECT_NEAR(rect.anchoredPosition().x, -300.0f, 15.0f) << "it sweeps back and forth";
  shop->ClosePanel(true);
  EXPECT_FALSE(hand.activeSelf());
  shop->OpenPanel();
  EXPECT_FALSE(hand.activeSelf()) << "shown once per panel";

  NextRun();
  shop->OpenPanel();
  ASSERT_TRUE(shop->tutorialHand->activeSelf()) << "a new scene's panel shows it again";
  // Drag is called directly here, after BeginDrag and with a finger already down, to show that the
  // drag itself hides the hand.
  shop->BeginDrag();
  engine::Input::QueuePointerDown(0, {540.0f, 1300.0f});
  Frames(1);
  shop->Drag();
  EXPECT_FALSE(shop->tutorialHand->activeSelf());
  engine::Input::QueuePointerUp(0, {540.0f, 1300.0f});
  Frames(1);
}

TEST_F(ShopTest, EachTabsGridIsOneRowTallerThanItsCards) {
  // Seven cards in three columns: rows of 3, 3 and 1.
  auto& root = engine::RectTransform::Create("Grid", *engine::GameObject::Find("Canvas")->GetComponent<engine::RectTransform>());
  root.SetSizeDelta({1000.0f, 100.0f});
  auto& grid = root.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {300.0f, 280.0f};
  grid.spacing = {20.0f, 24.0f};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  // A grid without cards reports no columns and no rows.
  EXPECT_EQ(PlayerCustomizer::GetColumnAndRow(grid), std::make_pair(0, 0));
  for (int i = 0; i < 7; ++i) engine::RectTransform::Create("Card" + std::to_string(i), root);
  grid.SetLayout();
  EXPECT_EQ(PlayerCustomizer::GetColumnAndRow(grid), std::make_pair(3, 3));
  shop->SetSize(grid);
  // Three rows plus one spare make 4 * 304 = 1216. Only the height is set; the width given above
  // has to survive.
  EXPECT_FLOAT_EQ(root.sizeDelta().y, 4.0f * (280.0f + 24.0f));
  EXPECT_FLOAT_EQ(root.sizeDelta().x, 1000.0f);

  // The shop's own tabs are sized once they first show.
  OpenOn(kHats);
  Frames(1);
  auto* hats = engine::GameObject::Find(
      "Canvas/PlayerCustomizer/CustomizerPanel/Sheet/Panel7/Scroll/Content");
  const auto& tabGrid = *hats->GetComponent<engine::GridLayoutGroup>();
  // Adding 2 before dividing by 3 rounds up, so five hats need (5 + 2) / 3 = 2 rows and the
  // content is three rows tall.
  const int rows = (static_cast<int>(content::ClothesCatalogue()[kHats].items.size()) + 2) / 3;
  EXPECT_FLOAT_EQ(hats->GetComponent<engine::RectTransform>()->sizeDelta().y,
                  static_cast<float>(rows + 1) * (tabGrid.cellSize.y + tabGrid.spacing.y));
}

// Each card's screen rectangle must lie inside its tab's scroll view without scrolling, at both
// sizes. Half a pixel of slack allows for rounding when the canvas is scaled.
TEST_F(ShopTest, EveryTabShowsAllItsCardsWholeInItsViewOnAPhoneAndInTheBrowser) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1080, 1920}, Size{360, 640}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine::Screen::Set(size.width, size.height);
    const auto& catalogue = content::ClothesCatalogue();
    for (std::size_t slot = 0; slot < catalogue.size(); ++slot) {
      SCOPED_TRACE(catalogue[slot].name);
      OpenOn(static_cast<int>(slot));
      const std::string page =
          "Canvas/PlayerCustomizer/CustomizerPanel/Sheet/Panel" + std::to_string(slot);
      const engine::Rect view =
          engine::GameObject::Find(page + "/Scroll")->GetComponent<engine::RectTransform>()
              ->screenRect();
      for (std::size_t item = 0; item < catalogue[slot].items.size(); ++item) {
        const engine::Rect card = Card(static_cast<int>(slot), static_cast<int>(item))
                                      .GetComponent<engine::RectTransform>()
                                      ->screenRect();
        EXPECT_GE(card.x, view.x - 0.5f) << "card " << item;
        EXPECT_GE(card.y, view.y - 0.5f) << "card " << item << " cut at the bottom";
        EXPECT_LE(card.x + card.width, view.x + view.width + 0.5f) << "card " << item;
        EXPECT_LE(card.y + card.height, view.y + view.height + 0.5f) << "card " << item;
      }
      shop->ClosePanel(false);
      Frames(2);
    }
  }
  // The screen size is static like the input, so it is put back for whatever runs next.
  engine::Screen::Set(1080, 1920);
}

TEST_F(ShopTest, TheGoldCounterShowsTheStoredGoldAndEveryChange) {
  ASSERT_TRUE(GoldManager::instance);
  engine::Text* text = GoldManager::instance->goldText.get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "0");
  // No frame runs between these changes and the checks, so both the text and the store have to be
  // updated at once: 0 + 7 - 2 = 5.
  GoldManager::IncreaseGoldCount(7);
  GoldManager::IncreaseGoldCount(-2);
  EXPECT_EQ(text->text(), "5");
  EXPECT_EQ(SaveManager::GetGoldCount(), 5);
  NextRun();
  ASSERT_TRUE(GoldManager::instance);
  // The old text went with the old engine, so it is fetched again from the new counter.
  text = GoldManager::instance->goldText.get();
  EXPECT_EQ(text->text(), "5") << "a new scene's counter reads the store";
}

// The fixture builds no home panel, so this test adds one with its own CanvasGroup, whose alpha
// shows the fade. The refused opening comes first, because the gesture hand must still be unused
// after it.
TEST_F(ShopTest, OpeningFadesTheHomePanelOutClosingBringsItBackAndABusyHomePanelKeepsItShut) {
  engine::GameObject& homeObject = engineInstance->CreateGameObject("HomePanel");
  auto& group = homeObject.AddComponent<engine::CanvasGroup>();
  HomePanel& home = homeObject.AddComponent<HomePanel>();
  Frames(1);
  engine::GameObject& panel = *shop->CustomizerPanel;
  ASSERT_FALSE(panel.activeSelf());

  home.isBusy = true;  // a level is starting
  shop->OpenPanel();
  Frames(30);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(shop->backgroundImage->activeSelf());
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_FALSE(shop->tutorialHand->activeSelf()) << "the refused opening used up no hand";

  home.isBusy = false;
  shop->OpenPanel();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(shop->backgroundImage->activeSelf());
  Frames(20);  // 0.3 s
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  // Together with the 20 frames above this makes 32, just over the half second the turn needs.
  Frames(12);  // the turn takes 0.5 s
  EXPECT_NEAR(Wrapped(Heading()), -135.0f, 1.0f) << "turned to face the viewer";
  shop->ClosePanel(false);
  EXPECT_FALSE(panel.activeSelf());
  Frames(20);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

// Checks the catalogue's data alone, with no engine or scene.
TEST(ClothesCatalogueData, EverySlotHasAFreeDefaultAndThreeOrFourGoldItemsFrom10To300) {
  const auto& catalogue = content::ClothesCatalogue();
  ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(Customizer::kTypeCount));
  for (std::size_t s = 0; s < catalogue.size(); ++s) {
    const auto& slot = catalogue[s];
    SCOPED_TRACE(slot.name);
    // The list's order must match the enum, because the tests and the shop's panels reach a slot
    // by its number.
    EXPECT_EQ(static_cast<std::size_t>(slot.type), s);
    // The default's range is asserted before it is used as an index just below, so a wrong value
    // ends the test instead of reading past the list.
    ASSERT_GE(slot.defaultID, 0);
    ASSERT_LT(slot.defaultID, static_cast<int>(slot.items.size()));
    EXPECT_EQ(slot.items[static_cast<std::size_t>(slot.defaultID)].priceType, PriceType::Free);
    int sold = 0;
    for (const auto& item : slot.items) {
      // Only items sold for gold have their price checked and are counted; the free default and
      // any other kind are passed over.
      if (item.priceType != PriceType::Gold) continue;
      ++sold;
      EXPECT_GE(item.price, 10) << item.name;
      EXPECT_LE(item.price, 300) << item.name;
    }
    EXPECT_GE(sold, 3);
    EXPECT_LE(sold, 4);
  }
}
