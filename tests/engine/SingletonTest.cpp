// The managers' rule: the first instance registers, a later duplicate destroys its own object;
// every claimed slot can be emptied at once for the next test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

struct SoundManager : Component {
  static inline Ref<SoundManager> instance;
  bool claimed = false;
  void Awake() override {
    if (!ClaimInstance(instance, this)) return;
    claimed = true;
    DontDestroyOnLoad(gameObject());
  }
};

struct ScoreManager : Component {
  static inline Ref<ScoreManager> instance;
  void Awake() override { ClaimInstance(instance, this); }
};

}  // namespace

TEST(Singleton, ALaterDuplicateDestroysItsOwnObject) {
  SoundManager::instance.reset();
  Engine e;
  GameObject& first = e.CreateGameObject("SoundManager");
  SoundManager& a = first.AddComponent<SoundManager>();
  GameObject& second = e.CreateGameObject("SoundManager (2)");
  e.CreateGameObject("Speaker", &second.transform());
  SoundManager& b = second.AddComponent<SoundManager>();
  Ref<GameObject> secondRef(&second);
  EXPECT_TRUE(a.claimed);
  EXPECT_FALSE(b.claimed);
  EXPECT_EQ(SoundManager::instance.get(), &a);
  e.Frame(0.1f);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(e.Find("Speaker"), nullptr);
  EXPECT_EQ(SoundManager::instance.get(), &a);
  // Once the first is gone, the next one takes the slot.
  e.Destroy(first);
  e.Frame(0.1f);
  EXPECT_FALSE(SoundManager::instance);
  SoundManager& c = e.CreateGameObject("SoundManager").AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::instance.get(), &c);
}

TEST(Singleton, ASceneThatBringsItsOwnCopyKeepsTheSurvivor) {
  SoundManager::instance.reset();
  Engine e;
  // Every world scene carries a SoundManager; only the first one ever made survives.
  const auto build = [&e] { e.CreateGameObject("SoundManager").AddComponent<SoundManager>(); };
  e.RegisterScene(1, "Water", build);
  e.RegisterScene(2, "Forest", build);
  e.LoadScene(1);
  e.Frame(0.1f);
  Ref<SoundManager> survivor = SoundManager::instance;
  ASSERT_TRUE(survivor);
  for (int scene : {2, 1, 2}) {
    e.LoadScene(scene);
    e.Frame(0.1f);
    e.Frame(0.1f);
    EXPECT_EQ(SoundManager::instance, survivor);
    EXPECT_EQ(e.FindGameObjectsWithTag("Untagged").size(), 1u);
  }
  SoundManager::instance.reset();
}

TEST(Singleton, EveryClaimedSlotIsEmptiedAtOnceAndTrackedOnce) {
  Engine e;
  const std::size_t before = InstanceRegistry::trackedCount();
  for (int i = 0; i < 3; ++i) {
    InstanceRegistry::ResetAll();
    // A live manager's slot is emptied too: a test starting afresh must not see it.
    e.CreateGameObject("SoundManager").AddComponent<SoundManager>();
    e.CreateGameObject("ScoreManager").AddComponent<ScoreManager>();
    ASSERT_TRUE(SoundManager::instance);
    ASSERT_TRUE(ScoreManager::instance);
    InstanceRegistry::ResetAll();
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_FALSE(ScoreManager::instance);
  }
  // Each slot once, however often it was claimed (the sound manager's maybe already earlier).
  EXPECT_LE(InstanceRegistry::trackedCount(), before + 2);
  EXPECT_GE(InstanceRegistry::trackedCount(), before + 1);
}
