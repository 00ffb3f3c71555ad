// A board cell object: painted in the world's colours, rising into view in a diagonal wave and
// falling away when the board no longer needs it.
#include "scene/BoardBlock.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/TimerSystem.h"
#include "engine/tween/TransformTweens.h"
#include "puzzle/BoardTypes.h"
#include "scene/BoardManager.h"
#include "scene/NecessaryObject.h"
#include "scene/ThemeManager.h"

namespace {

// Gives a cell object its colours, its timed rise and fall, and the hand-over of its collectible.
// The first helper paints all renderers under one part and accepts a missing part; Awake uses it
// for both faces. Rise and fall are scheduled, so their callbacks hold references they test before
// use.
void PaintCellPart(engine::GameObject* object, const glm::vec4& colour) {
  if (!object) return;
  for (auto* renderer : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->material().color = colour;
  }
}

}  // namespace

void BoardBlock::Awake() {
  PaintCellPart(bottomObject.get(), ThemeManager::GetBottomBlockColor());
  PaintCellPart(topObject.get(), ThemeManager::GetTopBlockColor());
}

void BoardBlock::FadeIn() {
  engine::Ref<engine::GameObject> self(&gameObject());
  // Cells on one diagonal share a delay, which makes the wave: (2, 3) and (4, 1) both start after
  // 0.5 s.
  const float delay = static_cast<float>(positionOnBoard.x + positionOnBoard.y) * 0.1f;
  engine::TweenLocalMoveY(transform(), 0.0f, 1.0f)
      .SetDelay(delay)
      .SetEase(engine::Ease::InOutQuad)
      .OnStart([self] {
        if (self) self->SetActive(true);
      });
}

void BoardBlock::FadeOutAndDestroy(float durationMax) {
  // The colliders go off at once, before the random delay, so a cell waiting to fall no longer
  // takes part in collisions.
  for (auto* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  const float delay = engine().random().Range(0.0f, durationMax);
  engine::Ref<engine::Rigidbody> body(GetComponent<engine::Rigidbody>());
  engine::Invoke(*this, "fall", delay, [body] {
    if (body) body->isKinematic = false;
  });
  // The extra second is the time the body has to fall: with a delay of 0.4 s the object is gone at
  // 1.4 s.
  engine().Destroy(gameObject(), delay + 1.0f);
}

void BoardBlock::TakeNecessaryObject() {
  if (BoardManager* board = BoardManager::instance.get()) {
    // The position may lie outside the board's current matrix, for instance after a reset, so it
    // is checked before the write.
    if (board->boardTypeMatrix.Contains(positionOnBoard)) {
      board->boardTypeMatrix[positionOnBoard] = BoardTypes::standart;
    }
  }
  if (auto* collectible = gameObject().GetComponentInChildren<NecessaryObject>(true)) {
    collectible->Take();
  }
}
