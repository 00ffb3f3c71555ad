// What the engine keeps between frames instead of walking the tree: the active-in-hierarchy
// flags, the list Update and LateUpdate visit, a collider's rigid body and a transform's world
// rotation and scale. Each case changes the hierarchy from inside Update or LateUpdate and
// every call of the next frames is compared against a fresh walk of the tree, taken as each
// pass begins: a pass visits, in the walk's order, exactly the components of that walk that
// are still active and enabled when their turn comes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

enum class Pass { Update, LateUpdate };

// The walk the frame loop made before it kept its list: roots in order, each object before its
// children, an inactive object hiding its subtree, enabled components in the object's order.
std::vector<Ref<Component>> FreshWalk(const Engine& e) {
  std::vector<Ref<Component>> out;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components()) {
      if (!c->IsTransform() && c->enabled()) out.emplace_back(c.get());
    }
    for (Transform* child : o.transform().children()) visit(child->gameObject());
  };
  for (GameObject* root : e.roots()) visit(*root);
  return out;
}

bool WalkedActive(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}

// Follows one pass against its fresh walk; failures name the case through SCOPED_TRACE.
struct PassCheck {
  bool starts = false;  // the Start pass: due are the components not started yet
  std::vector<Ref<Component>> walk;
  std::size_t next = 0;  // walk entries before this one have had their turn
  bool open = false;
  int calls = 0;

  bool Due(const Component& c) const;

  void Begin(const Engine& e) {
    walk = FreshWalk(e);
    next = 0;
    open = true;
  }
  // `c` is called now: it must come later in the walk, and everything passed over on the way
  // must have been out of the pass when its turn came (nothing ran in between, so now).
  void Called(Component& c) {
    ASSERT_TRUE(open) << "a call outside the pass";
    std::size_t at = next;
    while (at < walk.size() && walk[at].get() != &c) ++at;
    ASSERT_LT(at, walk.size()) << c.name() << " was called but the fresh walk had it no more";
    for (std::size_t i = next; i < at; ++i) {
      if (Component* skipped = walk[i].get()) {
        EXPECT_FALSE(Due(*skipped)) << skipped->name() << " was passed over while still due";
      }
    }
    next = at + 1;
    ++calls;
  }
  void End() {
    for (std::size_t i = next; i < walk.size(); ++i) {
      if (Component* skipped = walk[i].get()) {
        EXPECT_FALSE(Due(*skipped)) << skipped->name() << " missed its turn at the pass's end";
      }
    }
    open = false;
  }
};

struct Checker : EngineSystem {
  PassCheck start{true}, update, late;
  void OnPhase(FramePhase phase) override {
    // Physics comes right before the Start and Update passes (one walk serves both; no Start
    // here changes anything), Routines right after; Tweens right before LateUpdate, Draw after.
    if (phase == FramePhase::Physics) {
      start.Begin(engine());
      update.Begin(engine());
    }
    if (phase == FramePhase::Routines) {
      if (start.open) start.End();
      update.End();
    }
    if (phase == FramePhase::Tweens) late.Begin(engine());
    if (phase == FramePhase::Draw) late.End();
  }
};

struct Actor : Component {
  Checker* checker = nullptr;
  bool started = false;  // a pass visits only started components
  void Start() override { started = true; }
  std::function<void()> onUpdate, onLateUpdate;  // run once, at the call's turn
  void Update() override {
    checker->update.Called(*this);
    CheckFlags();
    if (auto act = std::exchange(onUpdate, nullptr)) act();
  }
  void LateUpdate() override {
    checker->late.Called(*this);
    CheckFlags();
    if (auto act = std::exchange(onLateUpdate, nullptr)) act();
  }
  void CheckFlags() {
    for (GameObject* root : engine().roots()) {
      for (Actor* a : root->GetComponentsInChildren<Actor>(true)) {
        EXPECT_EQ(a->gameObject().activeInHierarchy(), WalkedActive(a->gameObject()))
            << a->name();
      }
    }
  }
};

bool PassCheck::Due(const Component& c) const {
  const auto* actor = dynamic_cast<const Actor*>(&c);
  return actor && actor->started != starts && c.isActiveAndEnabled();
}

// A: B (C), D | E: F (inactive), G (a second actor, disabled) | H
struct Tree {
  Engine e;
  Checker& checker = e.AddSystem<Checker>();
  std::map<std::string, GameObject*> o;
  std::map<std::string, Actor*> a;
  Actor* gSecond = nullptr;

  GameObject& Make(const std::string& name, const char* parent) {
    GameObject& g = e.CreateGameObject(name, parent ? &o.at(parent)->transform() : nullptr);
    o[name] = &g;
    a[name] = &Add(g);
    return g;
  }
  Actor& Add(GameObject& g) {
    Actor& actor = g.AddComponent<Actor>();
    actor.checker = &checker;
    return actor;
  }
  Tree() {
    Make("A", nullptr);
    Make("B", "A");
    Make("C", "B");
    Make("D", "A");
    Make("E", nullptr);
    Make("F", "E").SetActive(false);
    Make("G", "E");
    gSecond = &Add(*o["G"]);
    gSecond->SetEnabled(false);
    Make("H", nullptr);
  }
};

struct Case {
  const char* what;
  const char* actor;  // whose call makes the change
  std::function<void(Tree&)> change;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"deactivating a later subtree", "A", [](Tree& t) { t.o["E"]->SetActive(false); }},
      {"deactivating an earlier subtree", "G", [](Tree& t) { t.o["A"]->SetActive(false); }},
      {"deactivating the caller's own parent", "C", [](Tree& t) { t.o["B"]->SetActive(false); }},
      {"activating an inactive object", "A", [](Tree& t) { t.o["F"]->SetActive(true); }},
      {"deactivating and activating again", "A",
       [](Tree& t) {
         t.o["E"]->SetActive(false);
         t.o["E"]->SetActive(true);
       }},
      {"re-parenting a later object under an earlier one", "B",
       [](Tree& t) { t.o["G"]->transform().SetParent(&t.o["C"]->transform()); }},
      {"re-parenting an earlier object under a later one", "G",
       [](Tree& t) { t.o["B"]->transform().SetParent(&t.o["H"]->transform()); }},
      {"re-parenting under an inactive object", "A",
       [](Tree& t) { t.o["G"]->transform().SetParent(&t.o["F"]->transform()); }},
      {"re-parenting out from under an inactive object", "A",
       [](Tree& t) {
         t.o["F"]->transform().SetParent(&t.o["B"]->transform());
         t.o["F"]->SetActive(true);
         t.o["F"]->transform().SetParent(&t.o["H"]->transform());
       }},
      {"making a child a root", "A", [](Tree& t) { t.o["C"]->transform().SetParent(nullptr); }},
      {"moving a child first among its siblings", "A",
       [](Tree& t) { t.o["D"]->transform().SetAsFirstSibling(); }},
      {"destroying a later object", "A", [](Tree& t) { t.e.Destroy(*t.o["E"]); }},
      {"destroying the caller's own object", "B", [](Tree& t) { t.e.Destroy(*t.o["B"]); }},
      {"destroying a later component", "A", [](Tree& t) { t.e.Destroy(*t.a["G"]); }},
      {"disabling a later component, enabling a disabled one", "A",
       [](Tree& t) {
         t.a["D"]->SetEnabled(false);
         t.gSecond->SetEnabled(true);
       }},
      {"adding a component to a later object", "A", [](Tree& t) { t.Add(*t.o["G"]); }},
      {"making an object under a later one", "A",
       [](Tree& t) { t.Add(t.e.CreateGameObject("N", &t.o["G"]->transform())); }},
  };
  return cases;
}

}  // namespace

TEST(KeptHierarchy, ChangesInTheMiddleOfAPassKeepTheOrderOfAFreshWalk) {
  for (const Pass pass : {Pass::Update, Pass::LateUpdate}) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(c.what) + (pass == Pass::Update ? " in Update" : " in LateUpdate"));
      Tree t;
      t.e.Frame(1.0f / 60);
      Actor& actor = *t.a.at(c.actor);
      bool ran = false;
      auto change = [&t, &c, &ran] {
        c.change(t);
        ran = true;
      };
      (pass == Pass::Update ? actor.onUpdate : actor.onLateUpdate) = change;
      for (int frame = 0; frame < 3; ++frame) t.e.Frame(1.0f / 60);
      EXPECT_TRUE(ran) << "the change never ran";
      EXPECT_GT(t.checker.update.calls, 0);
      EXPECT_GT(t.checker.late.calls, 0);
    }
  }
}

TEST(KeptHierarchy, AColliderFollowsTheRigidBodyAboveItAsTheHierarchyChanges) {
  struct Step {
    const char* what;
    std::function<void(Engine&, GameObject& piece, GameObject& cell, GameObject& other)> change;
    const char* bodyOn;  // the object whose body the collider reports, or nullptr
  };
  const std::vector<Step> steps = {
      {"a body on the parent", [](Engine&, GameObject& piece, GameObject&, GameObject&) {
         piece.AddComponent<Rigidbody>();
       }, "Piece"},
      {"moved under another body", [](Engine&, GameObject&, GameObject& cell, GameObject& other) {
         other.AddComponent<Rigidbody>();
         cell.transform().SetParent(&other.transform());
       }, "Other"},
      {"a body of its own", [](Engine&, GameObject&, GameObject& cell, GameObject&) {
         cell.AddComponent<Rigidbody>();
       }, "Cell"},
      {"its own body destroyed", [](Engine& e, GameObject&, GameObject& cell, GameObject&) {
         e.Destroy(*cell.GetComponent<Rigidbody>());
       }, "Other"},
      {"made a root", [](Engine&, GameObject&, GameObject& cell, GameObject&) {
         cell.transform().SetParent(nullptr);
       }, nullptr},
  };
  Engine e;
  GameObject& piece = e.CreateGameObject("Piece");
  GameObject& other = e.CreateGameObject("Other");
  GameObject& cell = e.CreateGameObject("Cell", &piece.transform());
  const BoxCollider& collider = cell.AddComponent<BoxCollider>();
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(e, piece, cell, other);
    e.Frame(1.0f / 60);  // destruction waits for the frame's end
    Rigidbody* expected = nullptr;
    for (GameObject* o : {&piece, &other, &cell}) {
      if (s.bodyOn && o->name == s.bodyOn) expected = o->GetComponent<Rigidbody>();
    }
    EXPECT_EQ(collider.attachedRigidbody(), expected);
    EXPECT_EQ(collider.attachedRigidbody(), cell.GetComponentInParent<Rigidbody>());
  }
}

TEST(KeptHierarchy, WorldRotationAndScaleFollowEveryChangeAbove) {
  Engine e;
  GameObject& a = e.CreateGameObject("A");
  GameObject& b = e.CreateGameObject("B", &a.transform());
  GameObject& c = e.CreateGameObject("C", &b.transform());
  GameObject& other = e.CreateGameObject("Other");
  // The rotation and scale a walk to the root gives.
  auto walked = [](const Transform& t) {
    glm::quat q = t.localRotation();
    glm::vec3 s = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
      q = p->localRotation() * q;
      s = p->localScale() * s;
    }
    return std::make_pair(glm::normalize(q), s);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root turned", [&] { a.transform().SetLocalEulerAngles({0, 90, 0}); }},
      {"middle scaled", [&] { b.transform().SetLocalScale({2, 1, 3}); }},
      {"leaf turned", [&] { c.transform().SetLocalEulerAngles({30, 0, 10}); }},
      {"middle re-parented, local pose kept",
       [&] {
         other.transform().SetLocalEulerAngles({0, 0, 45});
         b.transform().SetParent(&other.transform(), false);
       }},
      {"new parent turned", [&] { other.transform().SetLocalEulerAngles({10, 20, 30}); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)c.transform().rotation();  // cached before the change
    change();
    const auto [q, s] = walked(c.transform());
    EXPECT_GT(std::abs(glm::dot(c.transform().rotation(), q)), 1.0f - 1e-5f);
    EXPECT_NEAR(glm::length(c.transform().lossyScale() - s), 0.0f, 1e-5f);
  }
}

TEST(KeptHierarchy, AColliderKeepsItsShapeOnlyUntilItsPoseCentreOrSizeChanges) {
  struct Toucher : Component {
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
  };
  Engine e;
  GameObject& probe = e.CreateGameObject("Probe");
  probe.AddComponent<SphereCollider>().isTrigger = true;
  probe.AddComponent<Rigidbody>().isKinematic = true;
  Toucher& toucher = probe.AddComponent<Toucher>();
  GameObject& holder = e.CreateGameObject("Holder");
  GameObject& cell = e.CreateGameObject("Cell", &holder.transform());
  cell.transform().SetLocalPosition({5, 0, 0});
  BoxCollider& box = cell.AddComponent<BoxCollider>();
  SphereCollider& ball = *probe.GetComponent<SphereCollider>();
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"box grown to reach the probe", [&] { box.size = glm::vec3(9.5f); }},
      {"box shrunk back", [&] { box.size = glm::vec3(1.0f); }},
      {"box's centre moved onto the probe", [&] { box.center = {-5, 0, 0}; }},
      {"box's centre back", [&] { box.center = {0, 0, 0}; }},
      {"parent moved the box onto the probe", [&] { holder.transform().SetPosition({-5, 0, 0}); }},
      {"parent back", [&] { holder.transform().SetPosition({0, 0, 0}); }},
      {"probe's radius grown", [&] { ball.radius = 5.0f; }},
  };
  const std::vector<int> inside = {1, 0, 1, 0, 1, 0, 1};
  e.Frame(1.0f / 60);
  ASSERT_EQ(toucher.inside, 0);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].first);
    steps[i].second();
    e.Frame(1.0f / 60);
    EXPECT_EQ(toucher.inside, inside[i]);
  }
}
