// Lifecycle order of components: Awake/OnEnable in Instantiate, Start before the first Update,
// OnDisable/OnDestroy, waking on first activation, and copies of existing objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Runs a live engine and checks the exact order of component callbacks. Each recorder appends its
// id and the callback's name to a string vector owned by the test, so calls from several objects
// form one sequence. Clearing that vector between phases limits an expected list to the calls made
// since. Later tests copy a hierarchy, where references inside it must be redirected, and place an
// object at a world pose.
struct LifecycleRecorder : public Cloneable<LifecycleRecorder> {
  std::vector<std::string>* log = nullptr;
  std::string id;
  LifecycleRecorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ".Awake"); }
  void OnEnable() override { log->push_back(id + ".OnEnable"); }
  void Start() override { log->push_back(id + ".Start"); }
  void Update() override { log->push_back(id + ".Update"); }
  void LateUpdate() override { log->push_back(id + ".LateUpdate"); }
  void OnDisable() override { log->push_back(id + ".OnDisable"); }
  void OnDestroy() override { log->push_back(id + ".OnDestroy"); }
};

}  // namespace

TEST(Lifecycle, InstantiateAwakensWholeHierarchyThenStartsBeforeFirstUpdate) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  // The builder runs inside Instantiate, and "built" marks its end: both recorders exist by then
  // but neither has woken, so "built" comes first in the log.
  Template t{"Root", [&](GameObject& root) {
               root.AddComponent<LifecycleRecorder>(&log, "root");
               GameObject& child = e.CreateGameObject("Child", &root.transform());
               child.AddComponent<LifecycleRecorder>(&log, "child");
               log.push_back("built");
             }};
  GameObject& root = e.Instantiate(t);
  EXPECT_EQ(log, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                           "child.OnEnable"}));
  log.clear();
  e.Frame(1.0f / 60);
  // Phases run across the hierarchy, not object by object: both Starts, then both Updates, then
  // both LateUpdates.
  EXPECT_EQ(log, (std::vector<std::string>{"root.Start", "child.Start", "root.Update",
                                           "child.Update", "root.LateUpdate", "child.LateUpdate"}));
  log.clear();
  Ref<GameObject> handle(&root);
  e.Destroy(root);
  EXPECT_TRUE(handle);  // still there until the frame's end
  e.Frame(1.0f / 60);
  EXPECT_FALSE(handle);
  // Destroy just marks the object, so root and child get one more full round of updates before
  // teardown. OnDisable then reaches both before OnDestroy reaches either.
  EXPECT_EQ(log, (std::vector<std::string>{"root.Update", "child.Update", "root.LateUpdate",
                                           "child.LateUpdate", "root.OnDisable", "child.OnDisable",
                                           "root.OnDestroy", "child.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsWakeOnFirstActivationAndOnlyOnce) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject* child = nullptr;
  GameObject* grandchild = nullptr;
  Template t{"Root", [&](GameObject& root) {
               root.AddComponent<LifecycleRecorder>(&log, "root");
               child = &e.CreateGameObject("Child", &root.transform());
               child->AddComponent<LifecycleRecorder>(&log, "child");
               grandchild = &e.CreateGameObject("Grandchild", &child->transform());
               grandchild->AddComponent<LifecycleRecorder>(&log, "grand");
               // Deactivating last still keeps child and grand asleep, because nothing wakes until
               // the builder returns. Their recorders then stay silent until the first step below.
               child->SetActive(false);
             }};
  e.Instantiate(t);
  e.Frame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "root.Start",
                                           "root.Update", "root.LateUpdate"}));
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;  // during the step, then during one frame
  };
  // The steps share one hierarchy and depend on their order: each begins in the state the one
  // before left behind.
  const std::vector<Step> steps = {
      {"first activation wakes the subtree; Start waits for the frame",
       [&] { child->SetActive(true); },
       {"child.Awake", "child.OnEnable", "grand.Awake", "grand.OnEnable", "child.Start",
        "grand.Start", "root.Update", "child.Update", "grand.Update", "root.LateUpdate",
        "child.LateUpdate", "grand.LateUpdate"}},
      {"deactivating disables the subtree", [&] { child->SetActive(false); },
       {"child.OnDisable", "grand.OnDisable", "root.Update", "root.LateUpdate"}},
      {"reactivating enables again, no second Awake or Start", [&] { child->SetActive(true); },
       {"child.OnEnable", "grand.OnEnable", "root.Update", "child.Update", "grand.Update",
        "root.LateUpdate", "child.LateUpdate", "grand.LateUpdate"}},
      {"a disabled component gets OnDisable and no updates",
       [&] { child->GetComponent<LifecycleRecorder>()->SetEnabled(false); },
       {"child.OnDisable", "root.Update", "grand.Update", "root.LateUpdate",
        "grand.LateUpdate"}},
      {"an inactive self under an active parent stays asleep when the parent cycles",
       [&] {
         // The step before left child's recorder disabled, so cycling child logs nothing for it.
         // Grand logs OnDisable for its own deactivation; with its own flag off, turning child
         // back on does not enable it.
         grandchild->SetActive(false);
         child->SetActive(false);
         child->SetActive(true);
       },
       {"grand.OnDisable", "root.Update", "root.LateUpdate"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    log.clear();
    s.act();
    e.Frame(1.0f / 60);
    EXPECT_EQ(log, s.expected);
  }
}

TEST(Lifecycle, ComponentsAddedAtRunTimeWakeAtOnceAndStartNextFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& o = e.CreateGameObject("Board");
  struct Spawner : Component {
    std::vector<std::string>* log;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void Update() override {
      // The count is 1 during the first Frame call, so a single recorder is added. It wakes in the
      // middle of the Update phase but gets no LateUpdate that frame, as its Start has not run.
      if (Time::frameCount() == 1) gameObject().AddComponent<LifecycleRecorder>(log, "late");
    }
  };
  o.AddComponent<Spawner>(&log);
  e.Frame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  log.clear();
  e.Frame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, CloneKeepsActiveStateAndPointsHandlesIntoTheCopy) {
  std::vector<std::string> log;
  Engine e;
  struct Link : Cloneable<Link> {
    Ref<GameObject> target;
    int value = 0;
    // The copied target still points at the original's object. Remap swaps it for the matching
    // copy when it lies inside the cloned hierarchy and returns it unchanged otherwise, as with
    // "Outside" below.
    void OnCloned(const CloneMap& map) override { target = map.Remap(target); }
  };
  struct NotCopyable : Component {};
  GameObject& original = e.CreateGameObject("Piece");
  original.transform().SetLocalPosition({1, 2, 3});
  GameObject& block = e.CreateGameObject("Block", &original.transform());
  GameObject& outside = e.CreateGameObject("Outside");
  Link& toChild = original.AddComponent<Link>();
  toChild.target = &block;
  toChild.value = 7;
  original.AddComponent<Link>().target = &outside;
  original.AddComponent<NotCopyable>();
  // Deactivate before adding the recorder: on an active object it would wake at once and log, and
  // the empty-log check at the end would fail.
  block.SetActive(false);
  block.AddComponent<LifecycleRecorder>(&log, "block");
  GameObject& parent = e.CreateGameObject("Holder");
  parent.transform().SetPosition({10, 0, 0});

  GameObject* copy = nullptr;
  {
    LogCapture captured;
    // Cloning under a parent keeps the local position, not the world one: local (1, 2, 3) under a
    // holder at (10, 0, 0) gives world (11, 2, 3).
    copy = &e.Instantiate(original, &parent.transform());
    EXPECT_EQ(captured.Texts(LogType::Warning).size(), 1u);  // NotCopyable was left out
  }
  auto links = copy->GetComponents<Link>();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
  Transform* copiedBlock = copy->transform().Find("Block");
  ASSERT_NE(copiedBlock, nullptr);
  EXPECT_EQ(links[0]->target.get(), &copiedBlock->gameObject());
  EXPECT_EQ(links[0]->value, 7);
  EXPECT_EQ(links[1]->target.get(), &outside);
  EXPECT_FALSE(copiedBlock->gameObject().activeSelf());
  EXPECT_TRUE(log.empty());  // the inactive block's copy has not woken
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 3));
}

TEST(Lifecycle, InstantiateAtAWorldPoseUnderAParent) {
  Engine e;
  GameObject& holder = e.CreateGameObject("LevelHolder");
  holder.transform().SetPosition({0, 0, 10});
  holder.transform().SetEulerAngles({0, 90, 0});
  Template block{"Block", nullptr};
  const glm::quat facing = QuaternionFromEuler({0, 180, 0});
  GameObject& b = e.Instantiate(block, {2, 1, 10}, facing, &holder.transform());
  EXPECT_EQ(b.transform().parent(), &holder.transform());
  EXPECT_LT(glm::length(b.transform().position() - glm::vec3(2, 1, 10)), 1e-4f);
  // q and -q are the same rotation, so the absolute dot product is compared with 1.
  EXPECT_GT(std::abs(glm::dot(b.transform().rotation(), facing)), 1.0f - 1e-5f);
  // The world offset from the holder is (2, 1, 0). The holder's 90 degree turn about y carries
  // local z to world x, so undoing it gives local (0, 1, 2).
  EXPECT_LT(glm::length(b.transform().localPosition() - glm::vec3(0, 1, 2)), 1e-4f);
}
