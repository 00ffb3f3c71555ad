// The drag tutorial: once a level of the first ones, the first hint and a hand that moves from
// the first waiting slot to the first piece's anchor cell, again and again, until a drag.
#include "ui/TutorialManager.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/HintManager.h"

engine::Ref<TutorialManager> TutorialManager::instance;

namespace {

const glm::vec4 kHandColor{224.0f / 255.0f, 117.0f / 255.0f, 50.0f / 255.0f, 1.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void TutorialManager::Awake() { engine::ClaimInstance(instance, this); }

void TutorialManager::ShowTutorial(float delay) {
  if (isTutorialShowed) return;
  isTutorialShowed = true;
  StopCoroutine(waiting_);
  handPending_ = true;
  waiting_ = StartCoroutine(waitShowTutorial(delay));
}

void TutorialManager::StopTutorial() {
  // Only a live hand goes: a drag before the hand shows leaves it to come.
  if (!handObject) return;
  engine::Tween::KillAll(handObject->transform());
  engine().Destroy(*handObject);
  handObject = {};
}

engine::Routine TutorialManager::waitShowTutorial(float delay) {
  co_await engine::WaitForSeconds(delay + 1.0f);
  waiting_ = {};
  handPending_ = false;
  if (HintManager::instance) HintManager::instance->ShowHint();
  CreateHand();
}

void TutorialManager::CreateHand() {
  if (handObject) {
    engine::Tween::KillAll(handObject->transform());
    engine().Destroy(*handObject);
    handObject = {};
  }
  const LevelManager* levels = LevelManager::instance.get();
  const BoardManager* board = BoardManager::instance.get();
  const BlockGroupsManager* pieces = BlockGroupsManager::instance.get();
  if (!levels || !board || !board->levelHolder || !pieces) return;
  const int levelID = levels->levelID;
  // The hand shows the first piece's place: a level without one (the home board, a record
  // without "path") gets no hand.
  const std::vector<Cell>& paths = levels->GetLevelPaths(levelID);
  if (paths.empty()) {
    if (levelID > 0) {
      engine::Log::Warning("TutorialManager: level " + std::to_string(levelID) +
                           " has no solution anchor to point the hand at");
    }
    return;
  }
  const Cell anchor = paths.front();
  if (!board->boardObjectMatrix.At(anchor)) {
    engine::Log::Warning("TutorialManager: level " + std::to_string(levelID) +
                         " puts its first piece off the board at " + std::to_string(anchor.x) +
                         "x" + std::to_string(anchor.y));
    return;
  }
  if (pieces->waitPoints.empty() || !pieces->waitPoints.front()) return;
  if (!handPrefap.build) {
    engine::Log::Warning("TutorialManager: no hand template to show the drag with");
    return;
  }

  // From above the first slot to above the first piece's anchor cell, where the cell lies once
  // risen even while it is still on its way up.
  const glm::vec3 from = pieces->waitPoints.front()->position() + kUp * kLift;
  const glm::vec3 to = board->levelHolder->transform().TransformPoint(
                           {static_cast<float>(anchor.x), 0.0f, static_cast<float>(anchor.y)}) +
                       kUp * kLift;
  engine::GameObject& hand = engine().Instantiate(handPrefap);
  hand.transform().SetPosition(from);
  for (engine::MeshRenderer* renderer : hand.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->material().color = kHandColor;
  }
  handObject = &hand;
  engine::TweenMove(hand.transform(), to, kMoveSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetDelay(kMoveDelay);
}
