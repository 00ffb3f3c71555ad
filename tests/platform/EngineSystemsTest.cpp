// The standard set of systems takes its turns in the order a frame needs: in the Tweens phase
// the tweens move things first and the animators pose after them, so LateUpdate sees the pose;
// a system made earlier by a setting is kept rather than doubled; two engines alive at once each
// keep their own systems, and what an object starts runs on its own engine.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Animator.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/routine/TimerSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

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

// Counts the frames its routine and its repeating timer saw.
class Ticker : public Cloneable<Ticker> {
 public:
  int routineTicks = 0;
  int timerTicks = 0;
  void Start() override {
    StartCoroutine(Tick());
    InvokeRepeating(*this, "tick", 0.0f, 1.0f / 60.0f, [this] { ++timerTicks; });
  }

 private:
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++routineTicks;
    }
  }
};

TEST(EngineSystems, EachEngineKeepsItsOwnSystemsAndItsObjectsRunOnIt) {
  Screen::Set(1080, 1920);
  Engine older;
  Engine newer;  // the current engine from here on
  AddEngineSystems(older, nullptr);
  EXPECT_NE(older.GetSystem<UiSystem>(), nullptr);
  EXPECT_NE(older.GetSystem<PhysicsWorld>(), nullptr);
  EXPECT_NE(older.GetSystem<TweenSystem>(), nullptr);
  EXPECT_EQ(newer.GetSystem<UiSystem>(), nullptr) << "the older engine's set went to the newer";
  EXPECT_EQ(newer.GetSystem<TweenSystem>(), nullptr);
  AddEngineSystems(newer, nullptr);
  EXPECT_NE(newer.GetSystem<UiSystem>(), older.GetSystem<UiSystem>());
  EXPECT_EQ(&older.System<UiSystem>().engine(), &older);

  // A tween, a routine, a timer, a UI element and a collider, all made on the older engine.
  GameObject& piece = older.CreateGameObject("Piece");
  EXPECT_EQ(&piece.engine(), &older);
  TweenLocalMoveY(piece.transform(), 1.0f, 0.1f).SetEase(Ease::Linear);
  Ticker& ticker = piece.AddComponent<Ticker>();
  piece.AddComponent<BoxCollider>();
  piece.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& ui = older.CreateGameObject("UI");
  RectTransform& canvas = RectTransform::Create("Canvas", &ui.transform());
  canvas.gameObject().AddComponent<Canvas>();
  RectTransform& button = RectTransform::Create("Button", canvas);
  button.SetSizeDelta({200, 100});
  button.gameObject().AddComponent<Image>();
  EXPECT_EQ(&canvas.gameObject().engine(), &older);

  // The newer engine's frames move none of it.
  for (int i = 0; i < 3; ++i) newer.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(piece.transform().localPosition().y, 0.0f);
  EXPECT_EQ(ticker.routineTicks, 0);
  EXPECT_EQ(ticker.timerTicks, 0);
  EXPECT_EQ(newer.System<UiSystem>().Raycast({540, 960}), nullptr);

  for (int i = 0; i < 3; ++i) older.Frame(1.0f / 60.0f);
  EXPECT_NEAR(piece.transform().localPosition().y, 0.5f, 1e-4f) << "3 of 6 frames of the tween";
  // Both started in the first frame's Start and go on in the next two.
  EXPECT_EQ(ticker.routineTicks, 2);
  EXPECT_EQ(ticker.timerTicks, 2);
  Graphic* hit = older.System<UiSystem>().Raycast({540, 960});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name, "Button");
  EXPECT_NE(older.GetSystem<RoutineSystem>(), nullptr);
  EXPECT_NE(older.GetSystem<TimerSystem>(), nullptr);
  EXPECT_EQ(newer.GetSystem<RoutineSystem>(), nullptr);
  EXPECT_EQ(newer.GetSystem<TimerSystem>(), nullptr);

  // Destroying through the shortcut goes to the object's own engine, which frees it.
  const std::size_t before = older.objectCount();
  Destroy(piece);
  newer.Frame(1.0f / 60.0f);
  EXPECT_EQ(older.objectCount(), before);
  older.Frame(1.0f / 60.0f);
  EXPECT_EQ(older.objectCount(), before - 1);
}

TEST(EngineSystems, AnObjectCannotBePlacedUnderAnotherEnginesObject) {
  Engine older;
  Engine newer;
  GameObject& a = older.CreateGameObject("A");
  GameObject& b = newer.CreateGameObject("B");
  b.transform().SetParent(&a.transform());
  EXPECT_EQ(b.transform().parent(), nullptr);
  GameObject& c = newer.CreateGameObject("C", &a.transform());
  EXPECT_EQ(c.transform().parent(), nullptr);
  EXPECT_EQ(newer.roots().size(), 2u);
}

}  // namespace
