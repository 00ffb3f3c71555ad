// The kept scene changer with its curtain: a black image over the whole screen, above every
// other canvas (the popups' too), inactive until a change fades.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

// Drawn above the popup canvas, so nothing shows through the curtain.
inline constexpr int kCurtainCanvasSortingOrder = 100;

// Makes the "SceneChanger" root; a second one destroys itself (the first stays the instance).
engine::GameObject& BuildSceneChanger(engine::Engine& e);

}  // namespace content
