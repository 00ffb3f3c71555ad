// Builds the level-complete popup under a world canvas and wires its component's parts.
#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

// "LevelPopup" (the dimmer, holding the levelPopup), with its frame "Line" (the level text,
// stars and the rating panel "RatePanel" with "Rate1".."Rate3") and the buttons "NextButton",
// "NextRewardedButton" and the waiting text below it. Hidden until the popup opens.
engine::GameObject& BuildLevelPopup(engine::Engine& e, engine::Transform& canvas);
engine::GameObject& BuildLevelPopup(engine::Engine& e, engine::RectTransform& canvas);

}  // namespace content
