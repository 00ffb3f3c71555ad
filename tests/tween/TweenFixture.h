// A small engine with one object for the tween tests, stepped in quarter seconds.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace tweentest {

// Quarter-second frames keep every expected value exact in binary.
constexpr float kStep = 0.25f;

class TweenTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject& box = engine.CreateGameObject("Box");
  engine::Transform& t = box.transform();

  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  float X() const { return t.localPosition().x; }
};

}  // namespace tweentest
