// How a piece feels as it is let go: a landing drop settles with a short dip, a refused one
// gives a short shake on its way home. Only the piece's holder (what is drawn and grabbed)
// moves, by a few hundredths of a unit, and comes back to rest where it was; where the piece
// lies is the piece's own business.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class BlockGroup;

class PieceFeel : public engine::Component {
 public:
  static constexpr float kSettleSeconds = 0.18f;
  static constexpr float kSettleDepth = 0.06f;   // units down at the dip's deepest
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeWidth = 0.06f;    // units sideways at the first swing

  void Update() override;

  enum class Motion { None, Settle, Shake };
  Motion motion() const { return motion_; }

 private:
  Motion motion_ = Motion::None;
  float elapsed_ = 0.0f;
  bool wasDragging_ = false;
  bool restKnown_ = false;
  glm::vec3 rest_{0.0f};  // the holder's local position at rest
};
