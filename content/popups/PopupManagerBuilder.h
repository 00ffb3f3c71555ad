// Builds the kept PopupManager: its own overlay canvas above the world's, and the message
// template.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

// The canvas's sorting order: message popups draw (and take touches) above the world canvas.
inline constexpr int kPopupCanvasSortingOrder = 10;

// "PopupManager" with its child "Canvas", where messages go; kept across scene loads.
engine::GameObject& BuildPopupManager(engine::Engine& e);

}  // namespace content
