// Particle effects: bursts and rates emit what they say, particles live their lifetime and
// fall under gravity, one seed gives one look, an effect can remove its object when done, and
// showing an effect's object again replays it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
 protected:
  ParticleSystem& Effect(const std::function<void(ParticleSystem&)>& setUp) {
    GameObject& o = world.CreateGameObject("Effect");
    o.SetActive(false);  // set up before it wakes and plays
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    setUp(p);
    o.SetActive(true);
    return p;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1f);
  }
  Engine world;
};

TEST_F(Particles, BurstsFireAtTheirTimesAndParticlesDieAtTheirLifetime) {
  ParticleSystem& p = Effect([](ParticleSystem& s) {
    s.bursts = {{0.25f, 5}, {0.0f, 20}};
    s.startLifetime = 0.45f;
    s.duration = 1.0f;
  });
  EXPECT_EQ(p.particleCount(), 20);  // the burst at 0 shows at once
  Step(2);                           // 0.2 s
  EXPECT_EQ(p.particleCount(), 20);
  Step();  // 0.3 s: the second burst
  EXPECT_EQ(p.particleCount(), 25);
  Step(2);  // 0.5 s: the first 20 have lived 0.45 s
  EXPECT_EQ(p.particleCount(), 5);
  Step(10);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());  // not looping: one cycle only
}

TEST_F(Particles, RateEmitsEvenlyAndLoopsKeepGoing) {
  ParticleSystem& p = Effect([](ParticleSystem& s) {
    s.rateOverTime = 50.0f;
    s.startLifetime = 100.0f;
    s.duration = 0.5f;
    s.loop = true;
  });
  Step(20);  // 2 s
  EXPECT_NEAR(p.particleCount(), 100, 1);
  EXPECT_TRUE(p.isPlaying());
  p.Stop();
  Step(5);
  EXPECT_NEAR(p.particleCount(), 100, 1);  // stopping ends emission, not the living ones
  p.Stop(true);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Particles, GravityPullsDownAndTheSeedFixesTheLook) {
  auto make = [&](std::uint64_t seed) -> ParticleSystem& {
    return Effect([seed](ParticleSystem& s) {
      s.bursts = {{0.0f, 10}};
      s.gravityModifier = 1.0f;
      s.startSpeed = 1.0f;
      s.startLifetime = 10.0f;
      s.seed = seed;
    });
  };
  ParticleSystem& a = make(3);
  ParticleSystem& b = make(3);
  ParticleSystem& c = make(4);
  Step(10);
  ASSERT_EQ(a.particleCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_LT(a.particles()[i].position.y, -3.0f);  // 1 s of gravity beats 1 unit/s upwards
  }
  EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

TEST_F(Particles, EffectThatIsDoneRemovesItsObjectWhenAsked) {
  ParticleSystem& p = Effect([](ParticleSystem& s) {
    s.bursts = {{0.0f, 3}};
    s.startLifetime = 0.2f;
    s.duration = 0.1f;
    s.destroyWhenDone = true;
  });
  Ref<GameObject> object(&p.gameObject());
  Step(4);
  Step();
  EXPECT_FALSE(object);
  EXPECT_EQ(RenderSystem::Get().stats().particles, 0);
}

TEST_F(Particles, ShowingTheObjectAgainReplaysTheEffectAndHidingItClearsIt) {
  // Confetti shown by activating its object must play on every solved level, not on the first.
  ParticleSystem& p = Effect([](ParticleSystem& s) {
    s.bursts = {{0.0f, 6}};
    s.startLifetime = 5.0f;
    s.duration = 0.5f;
  });
  Step(8);
  ASSERT_FALSE(p.isPlaying());
  ASSERT_EQ(p.particleCount(), 6);

  p.gameObject().SetActive(false);
  EXPECT_EQ(p.particleCount(), 0) << "a hidden effect keeps no frozen particles for later";
  p.gameObject().SetActive(true);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 6);

  ParticleSystem& manual = Effect([](ParticleSystem& s) {
    s.playOnAwake = false;
    s.bursts = {{0.0f, 4}};
  });
  manual.gameObject().SetActive(false);
  manual.gameObject().SetActive(true);
  EXPECT_FALSE(manual.isPlaying()) << "only effects that play on waking replay when shown";
}

}  // namespace
