// Builds the world scene's test tools: the test panel (jump to a level by remote id or to the
// next or previous one, shadows, vertical sync, rain, time speed, frame rate) and the
// frame-rate display, and wires them to the scene's Settings and home panel.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// "TestTools" over the whole canvas with "TestPanel" (Settings::testPanel, hidden until the
// in-game test button shows it; its field is HomePanel::inputField) and "FpsText" (the text of
// the FpsCounter it puts, disabled, on the Settings object). Build it after the Settings and
// the home panel of the scene.
engine::GameObject& BuildTestPanel(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
