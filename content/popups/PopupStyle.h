// The menus' shared look: palette, rounded panels, labels and buttons; the icons they show
// come from the icon set.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/Hex.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace content::popups {

inline const glm::vec4 kAccent = Hex(0xD9CA1C);         // the texts' colour tag
inline const glm::vec4 kPanel = Hex(0x121829, 0.9f);   // dark translucent panels
// Boxes over a busy screen: nearly opaque, so nothing behind shows through their text.
inline const glm::vec4 kPanelSolid = Hex(0x121829, 0.97f);
inline const glm::vec4 kPanelRaised = Hex(0x262F4A);   // secondary buttons on a panel
inline const glm::vec4 kInk = Hex(0x17161F);           // text on the accent
inline const glm::vec4 kLight = Hex(0xF3F0E4);         // text on dark panels
inline const glm::vec4 kSoft = Hex(0xAEB5C8);          // quieter text on dark panels
inline const glm::vec4 kDimmer = Hex(0x04060C);        // behind popups; alpha set by each

// A rounded-rectangle sprite for an element of `size` canvas units (drawn at half resolution:
// images stretch their sprite, and panels are soft-edged anyway), kept in the UI system's
// registry so every popup of a size shares it.
std::shared_ptr<const engine::Sprite> RoundedSprite(glm::vec2 size, float radius);
// The icon set's "play" (content/icons/Icons.h).
std::shared_ptr<const engine::Sprite> PlaySprite();
// The icon set (with "Star" and "gem" for images and rich text's inline sprites), registered
// once per UI system.
void EnsureIconSprites();

// A child element at `position` (anchors and pivot at the centre) of `size`.
engine::RectTransform& Element(const std::string& name, engine::RectTransform& parent,
                               glm::vec2 position, glm::vec2 size);
// A child stretched over the whole parent.
engine::RectTransform& Stretched(const std::string& name, engine::RectTransform& parent);
engine::Text& Label(engine::RectTransform& element, const std::string& text, float fontSize,
                    const glm::vec4& color);
// A title: as Label, in the bold face.
engine::Text& TitleLabel(engine::RectTransform& element, const std::string& text, float fontSize,
                         const glm::vec4& color);
// A popup's root over the whole screen: stretched, under the dimmer at `alpha`, which also
// stops touches to what lies behind. Returns the root's rectangle.
engine::RectTransform& ModalRoot(engine::GameObject& root, float alpha);
// A popup's dark rounded box, "Holder", at `position` of `size`.
engine::RectTransform& ModalBox(engine::RectTransform& parent, glm::vec2 position, glm::vec2 size);
// The frame a popup opens: "Line", an accent outline of `outline` units masking what it holds,
// round its dark inside "Fill"; both stretch with the frame as a popup turns and widens it.
engine::RectTransform& OutlinedFrame(engine::RectTransform& parent, glm::vec2 position,
                                     glm::vec2 size, float radius, float outline);
// A rounded button with a centred label child named "Label", an alpha group and the click
// action. Returns the button's object.
// A button's press ticks (the UI tap cue); every button a player presses gets it.
void WithTapSound(engine::Button& button);

engine::GameObject& RoundButton(const std::string& name, engine::RectTransform& parent,
                                glm::vec2 position, glm::vec2 size, const std::string& label,
                                float fontSize, const glm::vec4& fill, const glm::vec4& ink,
                                std::function<void()> onClick);

}  // namespace content::popups
