// The drag tutorial's manager, wired with the hand it moves.
#include "content/ingame/TutorialManagerBuilder.h"

#include "content/ingame/TutorialHand.h"
#include "engine/core/Engine.h"
#include "ui/TutorialManager.h"

namespace content {

engine::GameObject& BuildTutorialManager(engine::Engine& e) {
  engine::GameObject& object = e.CreateGameObject("TutorialManager");
  object.AddComponent<TutorialManager>().handPrefap = TutorialHandTemplate();
  return object;
}

}  // namespace content
