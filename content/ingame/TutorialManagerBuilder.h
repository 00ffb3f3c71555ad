// Makes the drag tutorial's manager with its hand template.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

// A root "TutorialManager" holding the TutorialManager, its hand the game's 3D hand.
engine::GameObject& BuildTutorialManager(engine::Engine& e);

}  // namespace content
