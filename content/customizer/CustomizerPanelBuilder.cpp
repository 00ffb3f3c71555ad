// The customizer's layout: gold and the close button at the top, the character free in the
// middle (where a finger turns it), and low on the screen the sheet of tabs and cards.
#include "content/customizer/CustomizerPanelBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "content/customizer/ClothesCatalogue.h"
#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/CustomizerItem.h"
#include "ui/GoldManager.h"
#include "ui/PlayerCustomizer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

// The sheet's height is fully spoken for: 20 above the tabs, two rows of 104 with a gap of 10
// (218), the page's 640 and 20 below it come to 898 of 900. A taller tab or page needs a taller
// sheet.
constexpr glm::vec2 kSheetSize{1040.0f, 900.0f};
constexpr float kSheetBottom = 24.0f;
// Five tabs and four gaps are 5 * 192 + 4 * 10 = 1000 wide, the same as the page under them, which
// leaves 20 on each side of the sheet.
constexpr glm::vec2 kTabSize{192.0f, 104.0f};
constexpr float kTabGap = 10.0f;
constexpr glm::vec2 kPanelSize{1000.0f, 640.0f};
// Two rows of cards fit the page's view whole (12 + 290 + 20 + 290 of its 624), so a tab's
// cards all show at once, though its grid is a row taller than them.
constexpr glm::vec2 kCardSize{306.0f, 290.0f};
// Used both across and down. Three cards take 3 * 306 + 2 * 20 = 958 of the page's 1000, so a
// wider card or gap soon costs the third column.
constexpr float kCardGap = 20.0f;

// Also the colour of the pages, so the open tab and its cards read as one surface.
const glm::vec4 kActiveTab = Hex(0x2C3656);
const glm::vec4 kPassiveTab = Hex(0x161C2E);
const glm::vec4 kPlateColour = Hex(0x1B2238);
const glm::vec4 kShortOfGold = Hex(0xFF6B5B);

// Draws a sprite on first use and afterwards finds it in the UI's registry by name. The name is
// the whole key: a second call with another size or drawing under the same name gets the first
// sprite back and `draw` doesn't run, so each distinct picture needs its own name.
std::shared_ptr<const engine::Sprite> Drawn(const std::string& name, int w, int h, float unit,
                                            const std::function<void(engine::SpriteShapes::Drawing&)>& draw) {
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  if (auto found = sprites.Find(name)) return found;
  engine::SpriteShapes::Drawing d(w, h, unit);
  draw(d);
  auto made = d.ToSprite(name);
  sprites.Add(made);
  return made;
}

// The card's frame: a rounded outline at half resolution.
constexpr float kFrameInset = 3.0f;   // the outline's middle, in from the card's edge
// In the half-size drawing's units, like the inset: stretched over the card, the corner radius is
// 40 and the inset 6.
constexpr float kFrameRadius = 20.0f;
// The drawing is 153 by 145 for a card of 306 by 290. Both halves are whole numbers, so the casts
// lose nothing; an odd card size would be cut down here.
std::shared_ptr<const engine::Sprite> FrameSprite() {
  const glm::vec2 half = kCardSize * 0.5f;
  return Drawn("customizer.frame", static_cast<int>(half.x), static_cast<int>(half.y), 1.0f,
               [half](engine::SpriteShapes::Drawing& d) {
                 d.BoxOutline({kFrameInset, kFrameInset},
                              {half.x - kFrameInset, half.y - kFrameInset}, kFrameRadius, 4.0f);
               });
}

// The card's background: the frame's own shape filled, so it ends under the outline and no
// corner of it shows outside the rounded frame.
std::shared_ptr<const engine::Sprite> CardSprite() {
  // Has to stay the same size as in FrameSprite, because the two sprites are laid over each other
  // at the full card size.
  const glm::vec2 half = kCardSize * 0.5f;
  return Drawn("customizer.card", static_cast<int>(half.x), static_cast<int>(half.y), 1.0f,
               [half](engine::SpriteShapes::Drawing& d) {
                 d.Box({kFrameInset, kFrameInset}, {half.x - kFrameInset, half.y - kFrameInset},
                       kFrameRadius);
               });
}

std::shared_ptr<const engine::Sprite> CrossSprite() {
  // With this unit the strokes are given on a 24 by 24 grid whatever `kIconPixels` is; the cross
  // is centred on (12, 12).
  return Drawn("customizer.cross", kIconPixels, kIconPixels, kIconPixels / 24.0f,
               [](engine::SpriteShapes::Drawing& d) {
                 d.Line({6.0f, 6.0f}, {18.0f, 18.0f}, 2.4f);
                 d.Line({18.0f, 6.0f}, {6.0f, 18.0f}, 2.4f);
               });
}

// Adds a child with an image on it. It ignores touches unless asked otherwise, so that decoration
// laid over a button doesn't take the button's taps. `sprite` may be null for a picture that is
// filled in later.
engine::Image& Picture(const std::string& name, RectTransform& parent, glm::vec2 position,
                       glm::vec2 size, std::shared_ptr<const engine::Sprite> sprite,
                       const glm::vec4& colour, bool touchable = false) {
  auto& image = Element(name, parent, position, size).gameObject().AddComponent<engine::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(colour);
  image.raycastTarget = touchable;
  return image;
}

// Builds one card and hands its parts to the `CustomizerItem` on it. `itemID` is the index in
// `slot.items` and must be in range, as it isn't checked. The children are made from back to
// front, so moving one of these blocks changes what covers what.
void BuildCard(RectTransform& content, const ClothesSlotOffers& slot, int itemID) {
  const ClothesOffer& offer = slot.items[static_cast<std::size_t>(itemID)];
  // The position is a placeholder, since the page's grid lays out its cards.
  RectTransform& card = Element("Card" + std::to_string(itemID), content, {0.0f, 0.0f}, kCardSize);
  auto& item = card.gameObject().AddComponent<CustomizerItem>();
  item.itemID = itemID;
  item.customizerType = slot.type;
  item.priceType = offer.priceType;
  item.priceCount = offer.price;
  item.isNullItem = offer.nothing;

  auto& background = card.gameObject().AddComponent<engine::Image>();
  background.SetSprite(CardSprite());
  background.SetColor(item.passiveBackgroundColor);
  // The listeners below hold this reference and test it before each use, so a tap that comes after
  // the item is gone does nothing.
  engine::Ref<CustomizerItem> self(&item);
  auto& cardButton = card.gameObject().AddComponent<engine::Button>();
  WithTapSound(cardButton);
  cardButton.onClick.AddListener([self] {
    if (self) self->ChangeItem();
  });
  engine::Image& border = Picture("Border", card, {0.0f, 0.0f}, kCardSize, FrameSprite(),
                                  item.passiveBorderColor);
  Picture("Plate", card, {0.0f, 14.0f}, {190.0f, 190.0f}, RoundedSprite({190.0f, 190.0f}, 95.0f),
          kPlateColour);
  // Starts without a sprite; the item gets hold of the image through `ClothImage` below.
  engine::Image& cloth = Picture("ClothImage", card, {0.0f, 26.0f}, {150.0f, 150.0f}, nullptr,
                                 kLight);
  if (offer.nothing) {
    // "Nothing": a ring with a stroke through it, where an item shows its icon.
    Picture("None", card, {0.0f, 14.0f}, {120.0f, 120.0f},
            Drawn("customizer.none", kIconPixels, kIconPixels, kIconPixels / 24.0f,
                  [](engine::SpriteShapes::Drawing& d) {
                    d.Ring({12.0f, 12.0f}, 8.5f, 2.0f);
                    // The stroke reaches about 8.49 from the centre each way (6 across and 6 up),
                    // so its ends meet the middle of the ring's line at 8.5.
                    d.Line({6.0f, 18.0f}, {18.0f, 6.0f}, 2.0f);
                  }),
            kSoft);
  }
  // The caption lies on the card's own button and must let taps through to it.
  Label(Element("Caption", card, {0.0f, 122.0f}, {290.0f, 46.0f}), offer.caption, 36.0f, kSoft)
      .raycastTarget = false;
  engine::Image& info = Picture("Info", card, {118.0f, 112.0f}, {56.0f, 56.0f}, Icon("lock"),
                                kAccent);

  // A button of its own on top of the card's button: a tap here buys, a tap elsewhere on the card
  // calls ChangeItem. Its text is empty because the icon and the price are separate children,
  // which the item can reach one by one.
  GameObject& buy = RoundButton("BuyButton", card, {0.0f, -98.0f}, {236.0f, 74.0f}, "", 40.0f,
                                kAccent, kInk, [self] {
                                  if (self) self->BuyItem();
                                });
  auto& buyRect = *buy.GetComponent<RectTransform>();
  engine::Image& priceIcon = Picture("PriceTypeImage", buyRect, {-62.0f, 0.0f}, {50.0f, 50.0f},
                                     Icon("gem"), kInk);
  // Icon and number share the button's width of 236: the icon spans -87 to -37 and the text's box
  // -44 to 96, measured from the button's middle.
  engine::Text& price = TitleLabel(Element("PriceText", buyRect, {26.0f, 0.0f}, {140.0f, 60.0f}),
                                   std::to_string(offer.price), 44.0f, kInk);
  // "n more": shown over the price for a moment after a tap with too little gold.
  engine::Text& need = TitleLabel(Element("NeedText", card, {0.0f, -40.0f}, {290.0f, 50.0f}), "",
                                  36.0f, kShortOfGold);
  need.raycastTarget = false;
  need.gameObject().SetActive(false);
  // Otherwise the digits would be a touch target lying over the buy button.
  price.raycastTarget = false;
  buy.SetActive(false);  // the card's status shows it while the item is locked

  // The item works on the parts of its own card through these fields, so a part added to the card
  // that should change with its state needs a field here too.
  item.BuyButton = &buy;
  item.ClothImage = &cloth;
  item.border = &border;
  item.background = &background;
  item.info = &info;
  item.priceTypeImage = &priceIcon;
  item.priceText = &price;
  item.needText = &need;
  item.lockIcon = Icon("lock");
  item.tickIcon = Icon("tick");
  item.GoldSprite = Icon("gem");
  item.RewardedSprite = Icon("video");
  item.LevelSprite = Icon("Star");
}

}  // namespace

// Builds the tree from back to front, then gives the `PlayerCustomizer` on the root its parts. The
// home screen has to be in `canvas` already, because its button is looked up at the end.
GameObject& BuildCustomizerPanel(engine::Engine& e, RectTransform& canvas) {
  EnsureIconSprites();
  RectTransform& root = Stretched("PlayerCustomizer", canvas);
  auto& customizer = root.gameObject().AddComponent<PlayerCustomizer>();
  engine::Ref<PlayerCustomizer> self(&customizer);
  // Turns an action on the customizer into a listener without arguments. The listener keeps its
  // own copies of the reference and the action, so it can outlive this function, and it does
  // nothing once the customizer is gone.
  auto call = [self](const std::function<void(PlayerCustomizer&)>& action) {
    return [self, action] {
      if (self) action(*self);
    };
  };

  // A sibling of the panel rather than its child, so the two can be shown and hidden separately;
  // made first, it lies behind the panel.
  RectTransform& background = Stretched("Background", root);
  background.gameObject().AddComponent<engine::Image>().SetColor(Hex(0x04060C, 0.16f));

  RectTransform& panel = Stretched("CustomizerPanel", root);
  // Behind everything of the panel: the area a finger turns the character on.
  RectTransform& area = Stretched("TouchArea", panel);
  // Fully transparent: the image is there to give the finger something to hit, not to be seen.
  area.gameObject().AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));
  auto& turn = area.gameObject().AddComponent<engine::Button>();
  // The drag listeners pass on no pointer data, so the customizer has to find out for itself where
  // the finger is.
  turn.onBeginDrag.AddListener([self](const engine::PointerEventData&) {
    if (self) self->BeginDrag();
  });
  turn.onDrag.AddListener([self](const engine::PointerEventData&) {
    if (self) self->Drag();
  });

  // The top: gold on the left, the title, and the close button on the right.
  RectTransform& gold = Element("Gold", panel, {190.0f, -120.0f}, {300.0f, 112.0f});
  // Anchored to the top left corner, so the position is counted from there: the middle is 190 in,
  // and half the width of 300 leaves 40 to the screen's edge.
  gold.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  auto& goldPlate = gold.gameObject().AddComponent<engine::Image>();
  goldPlate.SetSprite(RoundedSprite({300.0f, 112.0f}, 56.0f));
  goldPlate.SetColor(kPanel);
  Picture("Gem", gold, {-90.0f, 0.0f}, {76.0f, 76.0f}, Icon("gem"), kAccent);
  engine::Text& goldCount =
      TitleLabel(Element("GoldText", gold, {40.0f, 0.0f}, {180.0f, 80.0f}), "0", 60.0f, kLight);
  auto& counter = gold.gameObject().AddComponent<GoldManager>();
  counter.goldText = &goldCount;
  // Replaces the "0" above with the real amount at once; `goldText` must be set before this.
  counter.WriteGoldText(GoldManager::GoldCount());

  RectTransform& title = Element("Title", panel, {0.0f, -120.0f}, {460.0f, 100.0f});
  title.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  TitleLabel(title, "WARDROBE", 62.0f, kAccent).raycastTarget = false;

  GameObject& close = RoundButton("CloseButton", panel, {-120.0f, -120.0f}, {136.0f, 136.0f}, "",
                                  40.0f, kPanelRaised, kLight,
                                  call([](PlayerCustomizer& c) { c.ClosePanel(true); }));
  auto& closeRect = *close.GetComponent<RectTransform>();
  // The top right corner, which is why both offsets of the position are negative.
  closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  // A radius of half the side makes the button a circle.
  close.GetComponent<engine::Image>()->SetSprite(RoundedSprite({136.0f, 136.0f}, 68.0f));
  Picture("Icon", closeRect, {0.0f, 0.0f}, {80.0f, 80.0f}, CrossSprite(), kLight);

  // The sheet low on the screen: two rows of five tabs over the open tab's cards.
  RectTransform& sheet = Element("Sheet", panel, {0.0f, kSheetBottom}, kSheetSize);
  sheet.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  // With the pivot on the bottom edge, `kSheetBottom` is the gap under the sheet, whatever the
  // sheet's height.
  sheet.SetPivot({0.5f, 0.0f});
  auto& sheetPlate = sheet.gameObject().AddComponent<engine::Image>();
  sheetPlate.SetSprite(RoundedSprite(kSheetSize, 44.0f));
  sheetPlate.SetColor(kPanel);

  const auto& catalogue = ClothesCatalogue();
  // One index ties everything together: tab `t`, page `t` and the argument of OpenTab all mean
  // catalogue slot `t`. Both lists must be filled once per slot and in this order.
  for (std::size_t t = 0; t < catalogue.size(); ++t) {
    const ClothesSlotOffers& slot = catalogue[t];
    const int column = static_cast<int>(t % 5), row = static_cast<int>(t / 5);
    // Measured from the sheet's middle. Tab 0 is at x = -2 * 202 = -404 and y = 450 - 20 - 52 =
    // 378; tab 7 is in column 2 of row 1, at x = 0 and y = 378 - 114 = 264.
    const glm::vec2 at{(static_cast<float>(column) - 2.0f) * (kTabSize.x + kTabGap),
                       kSheetSize.y * 0.5f - 20.0f - kTabSize.y * 0.5f -
                           static_cast<float>(row) * (kTabSize.y + kTabGap)};
    const int index = static_cast<int>(t);
    GameObject& tab = RoundButton("Tab" + std::to_string(t), sheet, at, kTabSize, "", 36.0f,
                                  kPassiveTab, kLight,
                                  call([index](PlayerCustomizer& c) { c.OpenTab(index); }));
    tab.GetComponent<engine::Image>()->SetSprite(RoundedSprite(kTabSize, 26.0f));
    Picture("Icon", *tab.GetComponent<RectTransform>(), {0.0f, 0.0f}, {78.0f, 78.0f},
            ClothesIcon(slot.icon), kLight);
    customizer.tabButtons.emplace_back(&tab);

    // The tab's page: a scroll view of its cards, three a row.
    const float panelY = -kSheetSize.y * 0.5f + 20.0f + kPanelSize.y * 0.5f;
    // Every page gets the same place, y = -450 + 20 + 320 = -110. Its top edge at 210 is just
    // under the second row of tabs, which ends at 212.
    RectTransform& page = Element("Panel" + std::to_string(t), sheet, {0.0f, panelY}, kPanelSize);
    auto& pageImage = page.gameObject().AddComponent<engine::Image>();
    pageImage.SetSprite(RoundedSprite(kPanelSize, 32.0f));
    pageImage.SetColor(kActiveTab);
    // 16 lower than the page, which leaves 8 of the page's plate above and below the view.
    RectTransform& view = Element("Scroll", page, {0.0f, 0.0f}, kPanelSize - glm::vec2(0.0f, 16.0f));
    view.gameObject().AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    RectTransform& content = Element("Content", view, {0.0f, 0.0f}, {0.0f, kPanelSize.y});
    // Stretched across the view, so the width of 0 above means "as wide as the view". Pivot and
    // anchors at the top make the content hang from the view's upper edge.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    scroll.content = &content;
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCardSize;
    grid.spacing = {kCardGap, kCardGap};
    grid.padding.left = grid.padding.right = 0.0f;
    grid.padding.top = 12.0f;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = engine::GridLayoutGroup::Alignment::UpperCenter;
    // Cards are added in item order, so the grid's order matches the item IDs.
    for (int i = 0; i < static_cast<int>(slot.items.size()); ++i) BuildCard(content, slot, i);
    customizer.panels.emplace_back(&page.gameObject());
  }

  // The gesture hand over the character; it sweeps once the panel opens.
  engine::Image& hand = Picture("TutorialHand", panel, {-300.0f, 400.0f}, {170.0f, 170.0f},
                                Icon("hand"), kLight);
  hand.gameObject().SetActive(false);

  customizer.backgroundImage = &background.gameObject();
  customizer.CustomizerPanel = &panel.gameObject();
  customizer.activeTabColor = kActiveTab;
  customizer.passiveTabColor = kPassiveTab;
  customizer.tutorialHand = &hand.gameObject();
  // The home screen's customize button opens the panel.
  if (engine::Transform* open = canvas.transform().Find(
          "HomePanel/BackgroundPanel/Buttons/SubButtons/CustomizeButton")) {
    // If the button isn't found at this path, the panel is still built but nothing here opens it.
    // Renaming any object on the path breaks the link without a message.
    customizer.OpenButton = &open->gameObject();
    if (auto* button = open->gameObject().GetComponent<engine::Button>()) {
      button->onClick.AddListener(call([](PlayerCustomizer& c) { c.OpenPanel(); }));
    }
  }
  (void)e;
  return root.gameObject();
}

}  // namespace content
