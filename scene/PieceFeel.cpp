// The settle and the shake of a piece let go, played on its holder.
#include "scene/PieceFeel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "scene/BlockGroup.h"

// Watches the piece's drag flag from frame to frame, and on release plays a timed offset on its
// holder, measured from a stored rest position so that nothing accumulates.
void PieceFeel::Update() {
  const BlockGroup* piece = GetComponent<BlockGroup>();
  engine::Transform* holder = piece ? piece->holder.get() : nullptr;
  if (!piece || !holder || piece->isFake) return;
  if (!restKnown_) {
    rest_ = holder->localPosition();
    restKnown_ = true;
  }
  const bool dragging = piece->isThisDragging;
  if (wasDragging_ && !dragging) {
    motion_ = piece->onBoard ? Motion::Settle : Motion::Shake;
    elapsed_ = 0.0f;
  }
  // Stored only after the comparison above, so one release starts one motion.
  wasDragging_ = dragging;
  if (motion_ == Motion::None) return;

  elapsed_ += engine().time().deltaTime;
  const float length = motion_ == Motion::Settle ? kSettleSeconds : kShakeSeconds;
  const float t = elapsed_ / length;
  // Grabbing the piece again mid-motion also ends it, putting the holder exactly at rest.
  if (t >= 1.0f || dragging) {
    holder->SetLocalPosition(rest_);
    motion_ = Motion::None;
    return;
  }
  constexpr float kPi = 3.14159265f;
  glm::vec3 offset(0.0f);
  if (motion_ == Motion::Settle) {
    offset.y = -kSettleDepth * std::sin(t * kPi);  // down and back up, once
  } else {
    // Five half swings: at t = 0.1 the sine is 1, giving 0.06 * 0.9 = 0.054 units.
    offset.x = kShakeWidth * (1.0f - t) * std::sin(t * 5.0f * kPi);  // swings that die away
  }
  holder->SetLocalPosition(rest_ + offset);
}
