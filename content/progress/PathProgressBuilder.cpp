// The path progress bar's artwork: a soft plate at the top of the screen with "LEVEL n" over a
// thin bar between a start ring and an end marker; points and segments come from templates the
// bar fills in per level, in the world's colours.
#include "content/progress/PathProgressBuilder.h"

#include <memory>
#include <string>

#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/PathProgress.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using namespace popups;

constexpr glm::vec2 kPlateSize{960.0f, 230.0f};
constexpr float kPlateTop = -70.0f;  // below a phone's status bar and notch
constexpr glm::vec2 kBarSize{760.0f, 64.0f};  // the holder; its width is the bar's
constexpr float kBarY = -45.0f;
constexpr float kLineHeight = 16.0f;
constexpr float kPointSize = 44.0f;  // well inside the fill's cover past a point's centre
constexpr float kStartSize = 72.0f;
constexpr float kStartInner = 42.0f;
constexpr float kEndSize = 100.0f;
constexpr float kEndInner = 68.0f;
constexpr float kMarkSize = 44.0f;

std::shared_ptr<const engine::Sprite> CircleSprite() {
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  if (auto found = sprites.Find("ui.circle")) return found;
  auto made = engine::SpriteShapes::Circle("ui.circle", 128);
  sprites.Add(made);
  return made;
}

Image& Picture(RectTransform& element, std::shared_ptr<const engine::Sprite> sprite,
               const glm::vec4& colour) {
  auto& image = element.gameObject().AddComponent<Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(colour);
  image.raycastTarget = false;  // the bar never stops a finger on its way to the board
  return image;
}

// An element anchored at the left middle of its parent, so an anchored x is a distance from
// the bar's start.
void FromTheLeft(RectTransform& r, glm::vec2 size) {
  r.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  r.SetSizeDelta(size);
}

engine::Template LineTemplate() {
  return {"Line", [](GameObject& root) {
            RectTransform& r = root.AddComponent<RectTransform>();
            FromTheLeft(r, {100.0f, kLineHeight});
            Picture(r, nullptr, glm::vec4(1.0f));
          }};
}

engine::Template PointTemplate() {
  return {"Point", [](GameObject& root) {
            RectTransform& r = root.AddComponent<RectTransform>();
            FromTheLeft(r, glm::vec2(kPointSize));
            Picture(r, CircleSprite(), glm::vec4(1.0f));
          }};
}

// A Filled image that cuts what lies below it to the part it has filled, from the left.
Image& FillMask(RectTransform& element) {
  Image& image = Picture(element, nullptr, glm::vec4(1.0f));
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Horizontal;
  image.fillOrigin = Image::FillOrigin::LeftOrBottom;
  image.SetFillAmount(0.0f);
  element.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
  return image;
}

// The end marker's mark: a tick, faint until the route is done.
std::shared_ptr<const engine::Sprite> GoalSprite() { return Icon("tick"); }

void FillPathProgress(GameObject& root) {
  RectTransform& rect = root.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetAnchoredPosition({0.0f, kPlateTop});
  rect.SetSizeDelta(kPlateSize);
  rect.KeepInsideSafeArea(RectTransform::kSafeTop);  // below a notch's status bar
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.0f);  // shown when a level's board has risen
  group.blocksRaycasts = false;
  group.interactable = false;
  auto& progress = root.AddComponent<PathProgress>();

  RectTransform& shadow = Stretched("TopShadow", rect);
  Picture(shadow, RoundedSprite(kPlateSize, 64.0f), Hex(0x04060C, 0.38f));

  RectTransform& textRect = Element("LevelText", rect, {0.0f, 58.0f}, {720.0f, 80.0f});
  engine::Text& text = Label(textRect, "LEVEL 1", 54.0f, kLight);
  text.SetWordWrap(false);
  text.SetFontStyle(engine::FontStyle::Bold);

  RectTransform& holder = Element("PathProgressHolder", rect, {0.0f, kBarY}, kBarSize);
  RectTransform& inner = Stretched("InnerHolder", holder);
  RectTransform& maskRect = Stretched("Mask", holder);
  FillMask(maskRect);

  RectTransform& start = RectTransform::Create("StartPoint", holder);
  FromTheLeft(start, glm::vec2(kStartSize));
  Image& startBorder = Picture(Stretched("StartPointBorder", start), CircleSprite(), kLight);
  Image& startInner =
      Picture(Element("StartPointInner", start, {0.0f, 0.0f}, glm::vec2(kStartInner)),
              CircleSprite(), kAccent);

  RectTransform& end = RectTransform::Create("EndPoint", holder);
  end.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  end.SetSizeDelta(glm::vec2(kEndSize));
  Image& backBorder = Picture(Stretched("EndPointBackgroundBorder", end), CircleSprite(), kSoft);
  RectTransform& backInnerRect =
      Element("EndPointBackgroundInner", end, {0.0f, 0.0f}, glm::vec2(kEndInner));
  Image& backInner = Picture(backInnerRect, CircleSprite(), kSoft);
  // The goal shows faintly until the route reaches it.
  Picture(Element("EndMark", backInnerRect, {0.0f, 0.0f}, glm::vec2(kMarkSize)), GoalSprite(),
          Hex(0xFFFFFF, 0.35f));
  RectTransform& endMaskRect = Stretched("EndPointMask", end);
  Image& endMask = FillMask(endMaskRect);
  Image& endBorder = Picture(Stretched("EndBorderImage", endMaskRect), CircleSprite(), kLight);
  RectTransform& endInnerRect =
      Element("EndInnerImage", endMaskRect, {0.0f, 0.0f}, glm::vec2(kEndInner));
  Image& endInner = Picture(endInnerRect, CircleSprite(), kAccent);
  Picture(Element("EndMark", endInnerRect, {0.0f, 0.0f}, glm::vec2(kMarkSize)), GoalSprite(),
          Hex(0x121829));

  progress.levelText = &text;
  progress.pointPrefap = PointTemplate();
  progress.linePrefap = LineTemplate();
  progress.pathProgressHolder = &holder;
  progress.topShadow = &shadow.gameObject();
  progress.mask = &maskRect.gameObject();
  progress.innerHolder = &inner.gameObject();
  progress.startPoint = &start.gameObject();
  progress.endPoint = &end.gameObject();
  progress.endPointMask = &endMask;
  progress.endPointBackgroundInner = &backInner;
  progress.endPointBackgroundBorder = &backBorder;
  progress.endBorderImage = &endBorder;
  progress.endInnerImage = &endInner;
  progress.startPointBorder = &startBorder;
  progress.startPointInner = &startInner;
}

}  // namespace

GameObject& BuildPathProgress(engine::Engine& e, engine::RectTransform& canvas) {
  return e.Instantiate(engine::Template{"PathProgress", FillPathProgress}, &canvas.transform());
}

}  // namespace content
