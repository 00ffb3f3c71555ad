// The look the start-up screens share: a deep backdrop with a faint board of tiles and a lit
// trail across it, and the game's name above, so consent, loading and the first world follow
// on from one another.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

namespace content::startup {

// The backdrop's colour (also the camera's clear colour behind it).
glm::vec4 BackdropColor();

// A camera that clears to the backdrop and a root "Canvas" scaled as the world's canvas is,
// holding the backdrop, the game's name and, `withBoard`, the board of tiles under it (left
// out where a panel would cover it); what a screen adds goes on top.
engine::RectTransform& BuildStartupCanvas(engine::Engine& e, bool withBoard);

}  // namespace content::startup
