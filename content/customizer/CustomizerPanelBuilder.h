// The clothes shop's panel in a world's canvas: the gold counter, the close button, the turn
// area over the character, the gesture hand, and a sheet of ten tabs of item cards.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// Builds "PlayerCustomizer" under `canvas` (hidden until the home screen's customize button
// opens it) and returns its object.
engine::GameObject& BuildCustomizerPanel(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
