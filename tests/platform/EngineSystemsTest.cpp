// The standard set of systems takes its turns in the order a frame needs: in the Tweens phase
// the tweens move things first and the animators pose after them, so LateUpdate sees the pose;
// a system made earlier by a setting is kept rather than doubled.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Animator.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

// Notes the height its object stands at when LateUpdate runs.
class LateHeight : public Cloneable<LateHeight> {
 public:
  float y = 0.0f;
  void LateUpdate() override { y = transform().localPosition().y; }
};

TEST(EngineSystems, AnimatorsPoseAfterTheTweensOfTheFrame) {
  Engine world;
  AddEngineSystems(world, nullptr);
  GameObject& hero = world.CreateGameObject("Hero");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Crouch", {"crouch", 1.0f, true, [](Transform& t, float) {
                                    t.SetLocalPosition({0.0f, -0.5f, 0.0f});
                                  }});
  hero.AddComponent<Animator>(controller);
  LateHeight& late = hero.AddComponent<LateHeight>();
  TweenLocalMoveY(hero.transform(), 3.0f, 1.0f);  // both set the height: the clip has the last word
  for (int i = 0; i < 3; ++i) {
    world.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(late.y, -0.5f) << "frame " << i;
  }
}

TEST(EngineSystems, ASettingMadeBeforeTheSetIsKept) {
  Engine world;
  QualitySettings::SetShadows(ShadowQuality::Disable);  // makes the renderer on first use
  RenderSystem* early = world.GetSystem<RenderSystem>();
  ASSERT_NE(early, nullptr);
  AddEngineSystems(world, nullptr);
  EXPECT_EQ(world.GetSystem<RenderSystem>(), early) << "a second renderer would draw the frame twice";
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

}  // namespace
