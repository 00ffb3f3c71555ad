// Builds the world's home panel under a world canvas and wires its component's parts.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

// "HomePanel" (holding the HomePanel) with "BackgroundPanel": the tint over the home board,
// the title card, and "Buttons" with the level label and "PlayButton".
engine::GameObject& BuildHomePanel(engine::Engine& e, engine::Transform& canvas);
engine::GameObject& BuildHomePanel(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
