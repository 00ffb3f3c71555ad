// Builds the in-game buttons under a world canvas and wires the panel's parts.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// "ButtonsPanel" (holding the ButtonsPanel and its alpha group) over the whole canvas, in the
// "l" layout; the panel regroups itself for "r" when the scene starts:
//   ButtonGroup2 (bottom right): RestartButton, HomeButton, ButtonBlock
//   TutorialBackground (the hint tutorial's darkening)
//   ButtonGroup1 (bottom left): HintButton (its first child "Icon"), TutorialHand
//   TestButtons (top left): SpeedUpButton, TestOnOffButton
// Every button carries an "Icon" child.
engine::GameObject& BuildButtonsPanel(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
