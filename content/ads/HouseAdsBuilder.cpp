// The house adverts' look: a world's promotion, the rewarded video's card and the banner strip,
// on a kept canvas sorted over every other.
//
// Sections: options | interstitial | rewarded video | banner | the canvas
#include "content/ads/HouseAdsBuilder.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/GameCanvasScaler.h"
#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "content/world/WorldLook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scene/ThemeManager.h"
#include "services/Config.h"
#include "ui/HouseAds.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using popups::Element;
using popups::kAccent;
using popups::kInk;
using popups::kLight;
using popups::kSoft;
using popups::Label;
using popups::RoundButton;
using popups::RoundedSprite;
using popups::Stretched;
using popups::TitleLabel;

// Shared by the closing cross and the countdown disc that holds its place, so both look alike when
// one follows the other.
const glm::vec4 kCloseFill = Hex(0x121829, 0.55f);
const glm::vec4 kVideoScreen = Hex(0x1C2745);
const glm::vec4 kGold = Hex(0xFFD23F);

// ---------------------------------------------------------------------------------------------
// options

// A number from the environment within [low, high], or `fallback` with a log line.
float EnvNumber(const char* name, float fallback, float low, float high) {
  // An unset or empty variable is the normal case and gives the fallback silently; only a value
  // that was written and can't be used is logged.
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  const std::string_view value(text);
  float parsed = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The end check refuses trailing text such as "0.5s", which from_chars would otherwise read as
  // 0.5. The finite check is needed because from_chars also accepts "nan", and a NaN passes both
  // range comparisons. Values out of range aren't clamped: with limits 0 and 600, "700" gives the
  // fallback, not 600.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed) ||
      parsed < low || parsed > high) {
    engine::Log::Warning(std::string("House adverts: ") + name + "=\"" + std::string(value) +
                         "\" is no number from " + std::to_string(low) + " to " +
                         std::to_string(high) + "; keeping " + std::to_string(fallback));
    return fallback;
  }
  return parsed;
}

// The diameter is part of the name, so each size is drawn once and later calls get the registered
// sprite. The diameter is that of the sprite, not of the element showing it, which may stretch it.
std::shared_ptr<const engine::Sprite> CircleSprite(int diameter) {
  const std::string name = "ads.circle." + std::to_string(diameter);
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  if (auto found = sprites.Find(name)) return found;
  auto made = engine::SpriteShapes::Circle(name, diameter);
  sprites.Add(made);
  return made;
}

// The sprite is cut to the rect's size delta, so the size must be set before this call and the
// rect must not be stretched, where the size delta is no longer the full size. The image still
// takes touches; callers that only want decoration turn that off on the returned image.
Image& Panel(RectTransform& r, const glm::vec4& color, float radius) {
  auto& image = r.gameObject().AddComponent<Image>();
  image.SetSprite(RoundedSprite(r.sizeDelta(), radius));
  image.SetColor(color);
  return image;
}

// Icons never take touches, so a tap on one reaches whatever lies beneath, such as the banner's
// button.
Image& IconImage(const std::string& name, RectTransform& parent, glm::vec2 position, float size,
                 std::string_view icon, const glm::vec4& color) {
  auto& image = Element(name, parent, position, {size, size}).gameObject().AddComponent<Image>();
  image.SetSprite(Icon(icon));
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

// The small "AD" mark every advert carries, in the top left corner.
void AdBadge(RectTransform& parent) {
  RectTransform& badge = Element("AdBadge", parent, {0.0f, 0.0f}, {104.0f, 60.0f});
  // Element centres what it makes, so anchors and pivot both move to the corner; the offset then
  // counts from there, 40 units right and 40 down, whatever the screen's shape.
  badge.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  badge.SetPivot({0.0f, 1.0f});
  badge.SetAnchoredPosition({40.0f, -40.0f});
  Panel(badge, Hex(0x000000, 0.45f), 16.0f).raycastTarget = false;
  TitleLabel(Stretched("Label", badge), "AD", 36.0f, kLight);
}

// A round cross in the top right corner.
GameObject& CornerClose(RectTransform& parent, std::function<void()> onClick) {
  // The button is returned so that each advert can hand it to HouseAds. Its size and offset are
  // repeated by the interstitial's countdown disc, so a change here must be made there too.
  GameObject& close = RoundButton("CloseButton", parent, {0.0f, 0.0f}, {110.0f, 110.0f},
                                  "\xC3\x97", 72.0f, kCloseFill, kLight, std::move(onClick));
  auto& r = *close.GetComponent<RectTransform>();
  r.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  r.SetPivot({1.0f, 1.0f});
  r.SetAnchoredPosition({-36.0f, -36.0f});
  return close;
}

// ---------------------------------------------------------------------------------------------
// interstitial

const char* Pitch(int worldID) {
  switch (worldID) {
    case 1: return "Trails over the open sea";
    case 2: return "Paths between the pines";
    case 3: return "Bridges over glowing rock";
    case 4: return "Crystal roads in the dark";
    case 5: return "Boardwalks through the mist";
    default: return "A new trail to walk";
  }
}

std::string WorldName(int worldID) {
  // Uses find, since indexing the map would add an entry for an unknown world. A missing world and
  // an empty subtitle both end as "A NEW WORLD".
  const auto found = Config::world_subtitles.find(worldID);
  std::string name = found == Config::world_subtitles.end() ? "" : found->second;
  if (name.empty()) name = "A new world";
  // Goes through unsigned char because toupper is undefined for negative values, which a plain
  // char holds for bytes above 127.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Colours of a world: its own entry of each theme table (Swamp and others share the first).
glm::vec4 ThemeOf(const ThemeManager::Table& table, int worldID) {
  // Entry 0 doubles as the fallback, so a table must never be empty. With five entries, worlds 1
  // to 4 use their own and world 5 gets entry 0.
  return worldID >= 1 && worldID < static_cast<int>(table.size())
             ? table[static_cast<std::size_t>(worldID)]
             : table[0];
}

// The widgets are built once, with the changing texts empty and the world's colours unset. The
// promote function stored at the end fills them in, so advertising another world only recolours
// and rewords this same tree.
void BuildInterstitial(HouseAds& ads, RectTransform& canvas) {
  RectTransform& root = Stretched("Interstitial", canvas);
  Image& sky = root.gameObject().AddComponent<Image>();  // takes every touch under the advert

  // The world's island: a disc of its ground with a small board of its cells and a gem.
  RectTransform& island = Element("Island", root, {0.0f, 330.0f}, {820.0f, 820.0f});
  Image& ground = island.gameObject().AddComponent<Image>();
  // The 410 sprite is drawn 820 units wide, so the disc is stretched to twice its own size.
  ground.SetSprite(CircleSprite(410));
  ground.raycastTarget = false;
  RectTransform& board = Element("Board", island, {0.0f, 0.0f}, {480.0f, 480.0f});
  // Filled row by row; promote relies on that order to lay out its checker.
  std::vector<Image*> cells;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Columns and rows sit at -160, 0 and 160 around the board's centre. Cells of 144 leave gaps
      // of 16, and the outer edges reach 232, inside the board's half width of 240.
      RectTransform& cell =
          Element("Cell_" + std::to_string(x) + "_" + std::to_string(y), board,
                  {(static_cast<float>(x) - 1.0f) * 160.0f, (static_cast<float>(y) - 1.0f) * 160.0f},
                  {144.0f, 144.0f});
      Image& image = Panel(cell, kLight, 26.0f);
      image.raycastTarget = false;
      cells.push_back(&image);
    }
  }
  Image& gem = IconImage("Gem", board, {0.0f, 0.0f}, 120.0f, "gem", kGold);
  // An endless swing to 1.15 and back, 0.8 seconds each way.
  engine::TweenScale(gem.transform(), 1.15f, 0.8f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);

  // The words sit on a dark plate: every world's sky stays readable under them.
  Panel(Element("Plate", root, {0.0f, -445.0f}, {1000.0f, 700.0f}), popups::kPanel, 44.0f)
      .raycastTarget = false;
  // The words come after the plate so that they draw over it. The plate spans y -95 to -795, and
  // everything from this tag (top at -140) to the last line (bottom at -750) has to stay in that
  // range.
  Text& tag = TitleLabel(Element("Tag", root, {0.0f, -170.0f}, {900.0f, 60.0f}), "OPEN WORLD",
                         44.0f, kAccent);
  Text& name = TitleLabel(Element("WorldName", root, {0.0f, -285.0f}, {1000.0f, 150.0f}), "",
                          128.0f, kLight);
  Text& pitch = Label(Element("Pitch", root, {0.0f, -400.0f}, {960.0f, 70.0f}), "", 48.0f, kLight);
  // The buttons keep a plain pointer to the component. It sits on the root object that this canvas
  // hangs under, so both belong to one tree.
  HouseAds* self = &ads;
  GameObject& play = RoundButton("PlayButton", root, {0.0f, -590.0f}, {640.0f, 150.0f},
                                 "PLAY NOW", 56.0f, kAccent, kInk,
                                 [self] { self->ClickInterstitial(); });
  // Relies on RoundButton naming its text child "Label". The text is looked up because the
  // button's words change between a world and the wardrobe.
  Text* playLabel = play.transform().Find("Label")->gameObject().GetComponent<Text>();
  Text& where = Label(Element("Where", root, {0.0f, -720.0f}, {960.0f, 60.0f}), "", 36.0f, kSoft);

  AdBadge(root);
  GameObject& close = CornerClose(root, [self] { self->CloseInterstitial(); });
  // The seconds until the cross, where the cross will be.
  RectTransform& wait = Element("Wait", root, {0.0f, 0.0f}, {110.0f, 110.0f});
  // The same corner, pivot, offset and size as CornerClose gives the cross, so the two cover each
  // other exactly.
  wait.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  wait.SetPivot({1.0f, 1.0f});
  wait.SetAnchoredPosition({-36.0f, -36.0f});
  Image& ring = wait.gameObject().AddComponent<Image>();
  ring.SetSprite(CircleSprite(110));
  ring.SetColor(kCloseFill);
  ring.raycastTarget = false;
  Text& waitText = TitleLabel(Stretched("Label", wait), "2", 52.0f, kLight);

  // HouseAds reaches the advert only through these pointers, so a widget rebuilt or replaced here
  // must be stored again.
  ads.interstitial = &root.gameObject();
  ads.interstitialClose = &close;
  ads.interstitialWait = &waitText;
  // Pointers are taken because a by-value capture of a reference would copy the component itself,
  // and promote would then change the copy instead of what is on screen.
  Image* skyImage = &sky;
  Image* groundImage = &ground;
  Text* nameText = &name;
  Text* pitchText = &pitch;
  Text* tagText = &tag;
  Text* whereText = &where;
  // World 0 stands for the wardrobe, any other value for a world. Every text and colour that
  // differs between the two is set on each call, so nothing remains from the previous promotion.
  ads.promote = [=](int worldID) {
    // The wardrobe is shown in the colours of the world the player is in.
    const bool wardrobe = worldID == 0;
    const int colours = wardrobe ? Config::WorldID() : worldID;
    const WorldLook look = WorldLookFor(colours);
    skyImage->SetColor(look.sky);
    groundImage->SetColor(look.ground);
    // A checker of the world's block tops and cells, as its boards look.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Alternating by plain index gives a checker only because a row holds an odd number of
      // cells: 0, 2, 4, 6 and 8 are the corners and the centre, the rest the edges. A board four
      // cells wide would come out in stripes.
      cells[i]->SetColor(i % 2 == 0 ? ThemeOf(ThemeManager::TopBlockColor, colours)
                                    : ThemeOf(ThemeManager::InnerBaseColor, colours));
    }
    tagText->SetText(wardrobe ? "NEW LOOKS" : "OPEN WORLD");
    nameText->SetText(wardrobe ? "WARDROBE" : WorldName(worldID));
    pitchText->SetText(wardrobe ? "Hats, hair and more for your walker" : Pitch(worldID));
    // The lookup of the button's text may have found no Text component, in which case the button
    // keeps its first words.
    if (playLabel) playLabel->SetText(wardrobe ? "DRESS UP" : "PLAY NOW");
    whereText->SetText(wardrobe ? "Spend the gold you collect on the trails"
                                : "Takes you to its home screen");
  };
  // Called once now so that the advert has its words and colours before it is first shown.
  ads.promote(ads.nextPromotedWorld());
}

// ---------------------------------------------------------------------------------------------
// rewarded video

void BuildRewarded(HouseAds& ads, RectTransform& canvas) {
  // Lays out the card and hands HouseAds the parts that change while the video plays: the title,
  // bar, countdown and the two ways to close. The title and countdown are left empty here.
  RectTransform& root = Stretched("Rewarded", canvas);
  // Nearly opaque, and left taking touches, so the game underneath is dimmed and can't be tapped
  // around the card.
  root.gameObject().AddComponent<Image>().SetColor(Hex(0x04060C, 0.94f));
  HouseAds* self = &ads;

  RectTransform& card = Element("Card", root, {0.0f, 0.0f}, {920.0f, 1180.0f});
  Panel(card, popups::kPanelSolid, 44.0f).raycastTarget = false;
  Text& title = TitleLabel(Element("Title", card, {0.0f, 480.0f}, {860.0f, 90.0f}), "", 56.0f,
                           kLight);

  // The video: a gem turning on a dark screen, the game's name under it.
  RectTransform& screen = Element("Screen", card, {0.0f, 90.0f}, {800.0f, 600.0f});
  Panel(screen, kVideoScreen, 32.0f).raycastTarget = false;
  // Made before the gem, so it draws behind it. At its largest it is 360 * 1.25 = 450 units wide
  // and reaches y 275 on a screen whose top edge is at 300.
  Image& halo = Element("Halo", screen, {0.0f, 50.0f}, {360.0f, 360.0f})
                    .gameObject()
                    .AddComponent<Image>();
  halo.SetSprite(CircleSprite(180));
  halo.SetColor(Hex(0x2E3D66));
  halo.raycastTarget = false;
  Image& gem = IconImage("Gem", screen, {0.0f, 50.0f}, 220.0f, "gem", kGold);
  // The gem swings there and back in 1.2 seconds and the halo in 2.4, so the gem pulses twice for
  // each pulse of the halo. At 1.2 times its size the gem is 264 units wide and stays within the
  // halo.
  engine::TweenScale(gem.transform(), 1.2f, 0.6f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);
  engine::TweenScale(halo.transform(), 1.25f, 1.2f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);
  for (int i = 0; i < 3; ++i) {
    // The stars stand in a row at x -90, 0 and 90, just above the name.
    IconImage("Star" + std::to_string(i), screen,
              {(static_cast<float>(i) - 1.0f) * 90.0f, -200.0f}, 64.0f, "Star", kAccent);
  }
  TitleLabel(Element("Brand", screen, {0.0f, -258.0f}, {760.0f, 60.0f}), "TRAIL MAZE", 40.0f,
             kSoft);

  // The countdown bar and its words.
  RectTransform& bar = Element("Bar", card, {0.0f, -290.0f}, {800.0f, 36.0f});
  Panel(bar, popups::kPanelRaised, 18.0f).raycastTarget = false;
  RectTransform& fillRect = Stretched("Fill", bar);
  Image& fill = fillRect.gameObject().AddComponent<Image>();
  // The size is written out because the fill is stretched over the bar, so Panel can't read it
  // from the size delta. It must match the bar's 800 by 36 and its radius of 18, or the rounded
  // ends won't line up.
  fill.SetSprite(RoundedSprite({800.0f, 36.0f}, 18.0f));
  fill.SetColor(kAccent);
  // A filled image reveals part of the sprite instead of squeezing it: an amount of 0.5 shows 400
  // of the 800 units. It starts at 0, an empty bar.
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  fill.raycastTarget = false;
  Text& countdown =
      Label(Element("Countdown", card, {0.0f, -365.0f}, {800.0f, 60.0f}), "", 40.0f, kSoft);
  // This button and the corner cross both call CloseRewarded, so the builder makes no difference
  // between collecting and leaving; HouseAds has to tell them apart by its own state.
  GameObject& collect = RoundButton("CollectButton", card, {0.0f, -480.0f}, {560.0f, 140.0f},
                                    "COLLECT", 56.0f, kAccent, kInk,
                                    [self] { self->CloseRewarded(); });

  AdBadge(root);
  GameObject& close = CornerClose(root, [self] { self->CloseRewarded(); });

  ads.rewarded = &root.gameObject();
  ads.rewardedBar = &fill;
  ads.rewardedTitle = &title;
  ads.rewardedCountdown = &countdown;
  ads.rewardedClose = &close;
  ads.rewardedCollect = &collect;
}

// ---------------------------------------------------------------------------------------------
// banner

void BuildBanner(HouseAds& ads, RectTransform& canvas) {
  RectTransform& strip = RectTransform::Create("Banner", canvas);
  // Anchored along the whole bottom edge, so the 0 in the size delta means the full canvas width
  // and 112 is the height. With the pivot at the bottom the strip grows upwards.
  strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  strip.SetPivot({0.5f, 0.0f});
  strip.SetSizeDelta({0.0f, 112.0f});
  strip.SetAnchoredPosition({0.0f, 0.0f});
  strip.KeepInsideSafeArea(RectTransform::kSafeBottom);  // above the home indicator
  // Left taking touches because it is the target for the button on this same object. The icon and
  // the pill turn theirs off, so a tap on them still counts as one on the strip.
  Image& back = strip.gameObject().AddComponent<Image>();
  back.SetColor(Hex(0x0E1424, 0.96f));
  HouseAds* self = &ads;
  strip.gameObject().AddComponent<engine::Button>().onClick.AddListener(
      [self] { self->ClickBanner(); });

  RectTransform& icon = Element("Icon", strip, {0.0f, 0.0f}, {84.0f, 84.0f});
  icon.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  // Centred 70 units from the left edge, the icon covers 28 to 112, which leaves 18 units before
  // the words start at 130.
  icon.SetAnchoredPosition({70.0f, 0.0f});
  Panel(icon, kAccent, 20.0f).raycastTarget = false;
  IconImage("Gem", icon, {0.0f, 0.0f}, 60.0f, "gem", kInk);

  RectTransform& words = Element("Text", strip, {0.0f, 0.0f}, {720.0f, 100.0f});
  words.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  words.SetPivot({0.0f, 0.5f});
  words.SetAnchoredPosition({130.0f, 0.0f});
  Text& line = Label(words, "", 36.0f, kLight);
  line.SetAlignment(engine::TextAlignment::Left);
  // Rich text is needed for the colour tag below; without it the tag would be shown as plain
  // characters.
  line.SetRichText(true);
  line.SetText("<color=#D9CA1C>WARDROBE</color>  New looks for your walker");

  // Only a picture of a button, with no click handler of its own: the whole strip opens the same
  // thing.
  RectTransform& play = Element("Play", strip, {0.0f, 0.0f}, {170.0f, 76.0f});
  play.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  play.SetPivot({1.0f, 0.5f});
  play.SetAnchoredPosition({-28.0f, 0.0f});
  Panel(play, kAccent, 38.0f).raycastTarget = false;
  TitleLabel(Stretched("Label", play), "SHOP", 36.0f, kInk);

  RectTransform& badge = Element("AdBadge", strip, {0.0f, 0.0f}, {64.0f, 40.0f});
  badge.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  badge.SetPivot({1.0f, 1.0f});
  // The pill ends 28 + 170 = 198 units from the right edge, so an offset of 210 keeps the mark 12
  // units clear of it.
  badge.SetAnchoredPosition({-210.0f, -6.0f});
  Label(Stretched("Label", badge), "AD", 36.0f, kSoft);

  ads.banner = &strip.gameObject();
}

// ---------------------------------------------------------------------------------------------
// the canvas

void FillHouseAds(engine::GameObject& root) {
  // Must come before the builders, which look icons up by name as they make their images.
  popups::EnsureIconSprites();
  auto& ads = root.AddComponent<HouseAds>();
  // The component's own value is the fallback, so its declared default holds unless the variable
  // gives a usable number. Both options are read once, when the adverts are built.
  ads.loadLatency = EnvNumber("TRAILMAZE_HOUSE_ADS_LATENCY", ads.loadLatency, 0.0f, 600.0f);
  ads.failShare = EnvNumber("TRAILMAZE_HOUSE_ADS_FAIL_SHARE", ads.failShare, 0.0f, 1.0f);
  // The canvas is a child of the object carrying HouseAds, so the adverts and the component that
  // runs them share one root.
  RectTransform& canvas = RectTransform::Create("Canvas", &root.transform());
  canvas.gameObject().AddComponent<engine::Canvas>().sortingOrder = kHouseAdsCanvasSortingOrder;
  // As the world canvas: the adverts keep their proportions on any phone.
  AddGameCanvasScaler(canvas.gameObject());
  // Drawn in this order: the banner under a full-screen advert.
  BuildBanner(ads, canvas);
  // Each builder stores its own part in the component, so all three must run before HouseAds can
  // show every kind of advert.
  BuildInterstitial(ads, canvas);
  BuildRewarded(ads, canvas);
}

}  // namespace

// Instantiate runs FillHouseAds on the new object, which is why the component can be dereferenced
// without a check. Every call builds another set, so callers look at HouseAds::instance first, as
// RegisterHouseAds does.
HouseAds& BuildHouseAds(engine::Engine& e) {
  return *e.Instantiate(engine::Template{"HouseAds", FillHouseAds}).GetComponent<HouseAds>();
}

}  // namespace content
