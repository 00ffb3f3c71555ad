// Builds the locked world's popup and wires the lockedPopup's text.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// "LockedPopup" (a dimmer over the screen, holding the lockedPopup) with its box "Holder": the
// lock, the title, "UnlockText" and "OKButton" and the corner cross "CloseButton", both of
// which hide the popup again. Built hidden, after the canvas's "HomePanel", which it is handed
// to (HomePanel::lockedPopup): the panel opens it.
engine::GameObject& BuildLockedPopup(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
