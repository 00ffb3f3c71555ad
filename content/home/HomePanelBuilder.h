// Builds the world's home panel under a world canvas and wires its component's parts.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

// "HomePanel" (holding the HomePanel and the alpha group the customizer fades) with
// "BackgroundPanel": the tint over the home board, the world's logo "LogoPopup", the hidden
// "TestSceneTrigger" (over the logo) and "TestPanelTrigger" (top right), "WorldChangeButtons"
// with "PreviousWorldButton" and "NextWorldButton", and "Buttons": "SubButtons" ("SoundButton"
// with its "On" and "Off" marks, "CustomizeButton") over "PlayButton" (its "Label" reads
// "LEVEL n"), and in Play's place "ContinueButton" (over a running level), "LockedButton" and
// "ComingSoonButton". Build the locked world's popup and the customizer after it: they find
// the panel by name.
engine::GameObject& BuildHomePanel(engine::Engine& e, engine::Transform& canvas);
engine::GameObject& BuildHomePanel(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
