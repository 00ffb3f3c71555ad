// Lifecycle order of components: Awake/OnEnable in Instantiate, Start before the first Update,
// OnDisable/OnDestroy, and when a destroyed object really goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Recorder : public Cloneable<Recorder> {
  std::vector<std::string>* log = nullptr;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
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
  Engine e;
  std::vector<std::string> log;
  Template t{"Root", [&](GameObject& root) {
               root.AddComponent<Recorder>(&log, "root");
               GameObject& child = e.CreateGameObject("Child", &root.transform());
               child.AddComponent<Recorder>(&log, "child");
               log.push_back("built");
             }};
  GameObject& root = e.Instantiate(t);
  EXPECT_EQ(log, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                           "child.OnEnable"}));
  log.clear();
  e.Frame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"root.Start", "child.Start", "root.Update",
                                           "child.Update", "root.LateUpdate", "child.LateUpdate"}));
  log.clear();
  Ref<GameObject> handle(&root);
  e.Destroy(root);
  EXPECT_TRUE(handle);  // still there until the frame's end
  e.Frame(1.0f / 60);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log, (std::vector<std::string>{"root.Update", "child.Update", "root.LateUpdate",
                                           "child.LateUpdate", "root.OnDisable", "child.OnDisable",
                                           "root.OnDestroy", "child.OnDestroy"}));
}
