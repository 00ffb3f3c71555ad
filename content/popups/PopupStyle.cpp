// The menus' palette, shared sprites and widget helpers.
#include "content/popups/PopupStyle.h"

#include <algorithm>
#include <utility>

#include "content/icons/Icons.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiSystem.h"
#include "scene/SoundManager.h"

namespace content::popups {

// Supplies the building blocks that the popups are assembled from. Element and Stretched create
// child rectangles, and the box, frame and button helpers add images, masks and text on top of
// them. Rounded backgrounds come from sprites kept in the UI system's registry and keyed by corner
// radius alone, so panels of different sizes share one picture. The helpers return references to
// what they made, so callers can adjust it or attach more children.
std::shared_ptr<const engine::Sprite> RoundedSprite(glm::vec2 size, float radius) {
  // One small nine-slice picture per corner radius serves every size: its corners drawn at
  // half the canvas resolution, two pixels of middle between them. A radius beyond half the
  // panel is the panel's half, as a rounded rectangle of that size would have it.
  const float most = std::min(size.x, size.y) * 0.5f;
  // A 620 x 140 button asking for radius 44 gets r = 22 and a picture 46 pixels square. The floor
  // of 1 keeps a tiny radius from giving an empty corner, and truncation lets radii 44 and 45
  // share a sprite.
  const int r = std::max(1, static_cast<int>(std::min(radius, most) * 0.5f));
  const std::string name = "ui.rounded.r" + std::to_string(r);
  engine::SpriteRegistry& sprites = engine::UiSystem::Get().sprites();
  if (auto found = sprites.Find(name)) return found;
  const int side = 2 * r + 2;
  auto made = engine::SpriteShapes::RoundedRect(name, side, side, static_cast<float>(r));
  // A border of r on all four sides keeps the corners out of the stretching; just the two middle
  // pixels are stretched.
  made->SetBorder(glm::vec4(static_cast<float>(r)), 2.0f);
  sprites.Add(made);
  return made;
}

std::shared_ptr<const engine::Sprite> PlaySprite() { return Icon("play"); }

void EnsureIconSprites() { EnsureIcons(); }

engine::RectTransform& Element(const std::string& name, engine::RectTransform& parent,
                               glm::vec2 position, glm::vec2 size) {
  engine::RectTransform& r = engine::RectTransform::Create(name, parent);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

engine::RectTransform& Stretched(const std::string& name, engine::RectTransform& parent) {
  engine::RectTransform& r = engine::RectTransform::Create(name, parent);
  r.Stretch();
  return r;
}

// Adds the RectTransform itself, so call it on a fresh root before parenting any elements to it.
engine::RectTransform& ModalRoot(engine::GameObject& root, float alpha) {
  engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
  rect.Stretch();
  root.AddComponent<engine::Image>().SetColor(Hex(0x04060C, alpha));
  return rect;
}

engine::RectTransform& ModalBox(engine::RectTransform& parent, glm::vec2 position, glm::vec2 size) {
  engine::RectTransform& box = Element("Holder", parent, position, size);
  auto& panel = box.gameObject().AddComponent<engine::Image>();
  panel.SetSprite(RoundedSprite(size, 56.0f));
  panel.SetColor(kPanelSolid);
  return box;
}

// The outline is not drawn as a line: it is the accent-coloured frame image left uncovered around
// the smaller fill. The mask sits on the frame, so the fill and anything a caller adds later are
// clipped to the frame's shape.
engine::RectTransform& OutlinedFrame(engine::RectTransform& parent, glm::vec2 position,
                                     glm::vec2 size, float radius, float outline) {
  engine::RectTransform& frame = Element("Line", parent, position, size);
  auto& line = frame.gameObject().AddComponent<engine::Image>();
  line.SetSprite(RoundedSprite(size, radius));
  line.SetColor(kAccent);
  frame.gameObject().AddComponent<engine::Mask>();
  engine::RectTransform& inside = Stretched("Fill", frame);
  // On a stretched element the size delta is relative to the parent, so the border keeps its width
  // as the frame resizes. An 880 x 960 frame with outline 8 gets an 864 x 944 fill.
  inside.SetSizeDelta({-2.0f * outline, -2.0f * outline});
  auto& fill = inside.gameObject().AddComponent<engine::Image>();
  // Taking the outline off the radius as well keeps both corners concentric: 56 outside gives 48
  // inside.
  fill.SetSprite(RoundedSprite(size - 2.0f * outline, radius - outline));
  fill.SetColor(kPanelSolid);  // the outline must not show through
  // Touches are left to the frame's own image, so a caller can switch them off there alone.
  fill.raycastTarget = false;
  return frame;
}

engine::Text& Label(engine::RectTransform& element, const std::string& text, float fontSize,
                    const glm::vec4& color) {
  auto& label = element.gameObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(std::max(fontSize, 36.0f));  // never smaller on the reference screen
  label.SetAlignment(engine::TextAlignment::Center);
  label.SetColor(color);
  label.raycastTarget = false;  // presses go to the button or panel beneath
  return label;
}

engine::Text& TitleLabel(engine::RectTransform& element, const std::string& text, float fontSize,
                         const glm::vec4& color) {
  engine::Text& title = Label(element, text, fontSize, color);
  title.SetFontStyle(engine::FontStyle::Bold);
  return title;
}

engine::GameObject& RoundButton(const std::string& name, engine::RectTransform& parent,
                                glm::vec2 position, glm::vec2 size, const std::string& label,
                                float fontSize, const glm::vec4& fill, const glm::vec4& ink,
                                std::function<void()> onClick) {
  engine::RectTransform& r = Element(name, parent, position, size);
  engine::GameObject& object = r.gameObject();
  auto& image = object.AddComponent<engine::Image>();
  // Corners stop growing at 44: a button 140 high gets 44, while one 60 high gets 30 and fully
  // round ends.
  image.SetSprite(RoundedSprite(size, std::min(size.y * 0.5f, 44.0f)));
  image.SetColor(fill);
  object.AddComponent<engine::CanvasGroup>();
  auto& button = object.AddComponent<engine::Button>();
  WithTapSound(button);
  // An empty action is allowed; such a button just plays the tap sound.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  // The text is a child stretched over the button, so it stays centred at any size. Callers find
  // it by the name "Label", so keep that name.
  Label(Stretched("Label", r), label, fontSize, ink);
  return object;
}

void WithTapSound(engine::Button& button) {
  // The manager is looked up at each press, not when the button is built, so a button may exist
  // before it; with no manager the press is silent.
  button.onClick.AddListener([] {
    if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::UiTap);
  });
}

}  // namespace content::popups
