// The glint's cycle, on the game clock: nothing most of the time, then a quick swell and fade.
#include "scene/Twinkle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void Twinkle::Start() { size_ = transform().localScale(); }

void Twinkle::Update() {
  if (period <= 0.0f) return;
  const double t = engine().time().time / static_cast<double>(period) + phase;
  const float within = static_cast<float>(t - std::floor(t));  // 0 to 1 through the cycle
  float grow = 0.0f;
  if (within < shown) grow = std::sin(within / shown * 3.14159265f);
  transform().SetLocalScale(size_ * grow);
}
