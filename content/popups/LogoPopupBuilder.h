// Builds the world's logo for its home screen and wires the LogoPopup's parts.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// "LogoPopup" (holding the LogoPopup) near the top of `canvas`, with its frame "Line": the
// title "Title", the world's subtitle "SubTitle" in the frame's middle band, and the trail
// mark "Trail" below it.
engine::GameObject& BuildLogoPopup(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
