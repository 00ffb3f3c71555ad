// The end cell's stair: built hidden beside the board, raised one step per cell of the walk in
// front of the character, each step dropping away once walked over.
#include "scene/EndObject.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/TimerSystem.h"
#include "engine/tween/TransformTweens.h"
#include "scene/BoardManager.h"
#include "scene/LineDrawer.h"
#include "scene/ThemeManager.h"
#include "services/Config.h"

namespace {
constexpr float kStepHidden = -1.0f;        // local height of a step waiting below the stair
constexpr float kSideTopShown = -0.05f;     // the end's top bridge, drawn toward the stair
constexpr float kLineDuration = 0.2f;       // s a step takes to draw its line and glow
constexpr float kStepFallDelay = 1.5f;      // s a risen step stays before it drops
constexpr float kStepDestroyDelay = 3.0f;   // s a dropped step falls before it is gone
}  // namespace

void EndObject::Awake() {
  BoardBlock::Awake();  // the bottom and top faces
  LineDrawer::PaintPart(innerPointHole.get(), ThemeManager::GetTopBlockColor());
}

void EndObject::Start() { CreateSteps(); }

const std::vector<engine::Ref<engine::GameObject>>& EndObject::CreateSteps() {
  steps.clear();
  toRight = false;
  if (!BoardManager::instance) {
    engine::Log::Warning("EndObject::CreateSteps: no board manager to size the stair by; \"" +
                         name() + "\" gets no stair");
    return steps;
  }
  const Cell board = BoardManager::instance->boardSize;
  const int alongX = board.x - positionOnBoard.x;
  const int alongZ = board.y - positionOnBoard.y;
  // The stair leaves over the nearer board edge; a tie goes along +X below the diagonal.
  toRight = alongX < alongZ || (alongX == alongZ && positionOnBoard.x > positionOnBoard.y);
  const glm::vec3 direction = toRight ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
  const int e = toRight ? board.x : board.y;
  const int count = 3 * e + 10;
  for (int n = 1; n <= count; ++n) {
    engine::GameObject& step = engine().Instantiate(stepPrefap, &transform());
    step.transform().SetLocalPosition(direction * float(n) + glm::vec3(0.0f, kStepHidden, 0.0f));
    step.SetActive(false);
    // A step's bridge toward the next one is always drawn.
    if (LineDrawer* lines = step.GetComponent<LineDrawer>(); lines && lines->sideTop) {
      lines->sideTop->SetActive(true);
    }
    if (toRight) step.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    steps.emplace_back(&step);
  }
  if (finishPoint) {
    finishPoint->SetLocalPosition(direction * float(count));
  } else {
    engine::Log::Warning("EndObject::CreateSteps: \"" + name() + "\" has no finish point");
  }
  return steps;
}

void EndObject::stepsMoveUpAndDown() {
  const float s = Config::playerMovementSpeed;
  const float u = Config::endStepMoveUpDuration;
  LineDrawer* own = GetComponent<LineDrawer>();
  if (own) own->GlowColorOn(0.2f, 0.0f);

  const int count = static_cast<int>(steps.size());
  const engine::Ref<EndObject> self(this);
  for (int n = 0; n < count; ++n) {
    if (n == 0 && own && own->sideTop) {
      own->sideTop->SetActive(true);
      engine::TweenLocalMoveY(own->sideTop->transform(), kSideTopShown, u)
          .SetEase(engine::Ease::InOutQuad);
    }
    if (n == count - 1 && BoardManager::instance && BoardManager::instance->startObject) {
      // The next board's entry lights up as the character reaches the stair's far end.
      if (auto* next = BoardManager::instance->startObject->GetComponent<LineDrawer>()) {
        next->GlowEnergyPointOn(0.2f, float(count) * s + u);
      }
    }
    engine::GameObject* step = steps[std::size_t(n)].get();
    if (!step) continue;
    const engine::Ref<engine::GameObject> stepRef(step);
    const bool isFirst = n == 0;
    engine::TweenLocalMoveY(step->transform(), 0.0f, u)
        .SetDelay(float(n) * s)
        .SetEase(engine::Ease::InOutQuad)
        .OnStart([stepRef] {
          if (stepRef) stepRef->SetActive(true);
        })
        .OnComplete([self, stepRef, isFirst] {
          if (self) self->StepArrived(stepRef, isFirst);
        });
  }
}

void EndObject::StepArrived(const engine::Ref<engine::GameObject>& step, bool isFirst) {
  if (!step) return;
  if (LineDrawer* lines = step->GetComponent<LineDrawer>()) {
    lines->DrawLineOneWay(kLineDuration);
    lines->GlowColorOn(kLineDuration, 0.0f);
  }
  const engine::Ref<EndObject> self(this);
  engine::Invoke(*this, "stepFall", kStepFallDelay, [self, step, isFirst] {
    if (!self || !step) return;
    if (isFirst) {
      // The bridge into the stair goes with the first step.
      LineDrawer* own = self->GetComponent<LineDrawer>();
      if (own && own->sideTop && !own->sideTop->GetComponent<engine::Rigidbody>()) {
        own->sideTop->AddComponent<engine::Rigidbody>();
      }
    }
    auto* body = step->GetComponent<engine::Rigidbody>();
    if (!body) body = &step->AddComponent<engine::Rigidbody>();
    body->isKinematic = false;
    engine::Destroy(*step, kStepDestroyDelay);
  });
}
