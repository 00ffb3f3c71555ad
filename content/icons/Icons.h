// The menus' icon set: line icons of one stroke weight (home, restart, hint bulb, video, hand,
// lock, tick, arrows, speaker on and off) and filled marks (play, gem, star), drawn from shapes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {

// Every icon's name, as the UI system's sprite registry knows it: "home", "restart", "hint",
// "video", "hand", "lock", "tick", "arrowLeft", "arrowRight", "soundOn", "soundOff", "play",
// "gem", "Star". Rich text shows them inline: <sprite="gem" index=0>.
const std::vector<std::string_view>& IconNames();

// Pixels a side the registered icons are drawn at: sharp on buttons of the 1080 x 1920 screen.
inline constexpr int kIconPixels = 128;

// Registers every icon in the current engine's UI system once (a name already there is kept).
void EnsureIcons();

// The registered icon of that name (registering the set first), or null with a log line for a
// name the set does not hold.
std::shared_ptr<const engine::Sprite> Icon(std::string_view name);

// A new drawing of the icon at `pixels` a side (white ink, tinted by the image showing it), or
// null with a log line for an unknown name.
std::shared_ptr<engine::Sprite> DrawIcon(std::string_view name, int pixels = kIconPixels);

}  // namespace content
