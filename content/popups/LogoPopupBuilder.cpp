// The logo's layout: an accent-edged frame that turns open round the world's subtitle in its
// middle band (what the frame shows first), with the game's name above and a little trail of
// tiles below.
#include "content/popups/LogoPopupBuilder.h"

#include <string>

#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LogoPopup.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

constexpr glm::vec2 kLogoFrameSize{520.0f, 300.0f};  // the open logo; LogoPopup grows it to this
constexpr float kLogoOutline = 8.0f;
constexpr float kRadius = 40.0f;

// Five tiles joined by a line, the trail a solved board shows; the end tile in the accent.
void AddTrail(RectTransform& frame) {
  RectTransform& trail = Element("Trail", frame, {0.0f, -120.0f}, {300.0f, 32.0f});
  RectTransform& link = Element("Link", trail, {0.0f, 0.0f}, {240.0f, 8.0f});
  auto& linkImage = link.gameObject().AddComponent<engine::Image>();
  linkImage.SetSprite(RoundedSprite({240.0f, 8.0f}, 4.0f));
  linkImage.SetColor(kSoft);
  linkImage.raycastTarget = false;
  for (int i = 0; i < 5; ++i) {
    const float x = 60.0f * static_cast<float>(i - 2);
    auto& tile = Element("Tile" + std::to_string(i), trail, {x, 0.0f}, {30.0f, 30.0f})
                     .gameObject()
                     .AddComponent<engine::Image>();
    tile.SetSprite(RoundedSprite({30.0f, 30.0f}, 8.0f));
    tile.SetColor(i == 4 ? kAccent : kLight);
    tile.raycastTarget = false;
  }
}

void FillLogoPopup(GameObject& root) {
  EnsureIconSprites();
  RectTransform& rect = root.AddComponent<RectTransform>();
  // Near the top of the screen, clear of the home board.
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetAnchoredPosition({0.0f, -380.0f});
  rect.SetSizeDelta(kLogoFrameSize);
  auto& logo = root.AddComponent<LogoPopup>();

  // What lies in the frame shows only as far as it has opened.
  RectTransform& frame = OutlinedFrame(rect, {0.0f, 0.0f}, kLogoFrameSize, kRadius, kLogoOutline);
  // The home board's touches pass by the logo.
  frame.gameObject().GetComponent<engine::Image>()->raycastTarget = false;

  // The title and the trail keep 100 units from the middle: what the frame shows while it
  // turns as a 100 x 100 square is clipped square to the screen, so nearer content would peek
  // out of its corners.
  TitleLabel(Element("Title", frame, {0.0f, 118.0f}, {500.0f, 56.0f}), "TRAIL MAZE", 44.0f,
             kLight);
  // The middle band: the first thing the opening frame shows.
  RectTransform& subtitle = Element("SubTitle", frame, {0.0f, 0.0f}, {500.0f, 96.0f});
  subtitle.gameObject().AddComponent<engine::CanvasGroup>();
  auto& subtitleText = TitleLabel(subtitle, "", 76.0f, kAccent);
  subtitleText.SetWordWrap(false);
  AddTrail(frame);

  logo.line = &frame.gameObject();
  logo.subTitleObj = &subtitle.gameObject();
  logo.subTitleText = &subtitleText;
}

}  // namespace

GameObject& BuildLogoPopup(engine::Engine& e, engine::RectTransform& canvas) {
  return e.Instantiate(engine::Template{"LogoPopup", FillLogoPopup}, &canvas.transform());
}

}  // namespace content
