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
// the world's logo "LogoPopup", and "Buttons" with the level label, "PlayButton" and
// "ContinueButton" (in Play's place over a running level).
engine::GameObject& BuildHomePanel(engine::Engine& e, engine::Transform& canvas);
engine::GameObject& BuildHomePanel(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
