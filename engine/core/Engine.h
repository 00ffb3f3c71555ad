// The engine's state and its frame loop: every object, the loaded scene, the clock, the random
// source and the systems (routines, tweens, physics, drawing) that take turns in a frame.
//
// Sections: objects and templates | destruction | scenes | frame loop | systems
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

// A designer-made object template: a name and a function that fills the new root object
// (adds components and children). Instantiate runs it.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
};

// Progress of LoadSceneAsync: 0 when asked, 1 and done once the scene is loaded.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that the static helpers (Time, Random, GameObject::Find, Instantiate of a
  // template without a parent, the systems' Get()) act on: the most recently constructed one
  // that is still alive (engines may be destroyed in any order). Objects and components use
  // their own engine (GameObject::engine(), Component::engine()) instead.
  static Engine& Current();
  static bool HasCurrent();
  // The engine owning `object` (a GameObject, or a Component's object); Current() for null or
  // any other kind of object.
  static Engine& Of(const Object* object);

  // --- objects and templates ---
  // A new empty object, active, under `parent` (or a root of the loaded scene).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
  // A copy of an existing object and everything below it, keeping its active state.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  void DontDestroyOnLoad(GameObject& object);
  // Roots of the loaded scene and the kept roots, in creation order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::size_t objectCount() const { return objects_.size(); }
  // Moves on whenever an object is made, re-parented or reordered, or a component comes or
  // goes: what is looked up through the hierarchy (a collider's rigid body) is kept until then.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // --- destruction ---
  // Marks the object (and its children) to go after this frame's LateUpdate, or once `delay`
  // seconds of scaled time have passed.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);

  // --- scenes ---
  void RegisterScene(int buildIndex, std::string name, std::function<void()> builder);
  // Swaps the scene at the start of the next frame; kept objects stay. False when unknown.
  bool LoadScene(int buildIndex);
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const SceneInfo& activeScene() const { return activeScene_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
  // Heard after the new scene's Awake and OnEnable, before its Start. Returns an id.
  int AddSceneLoadedListener(std::function<void(const SceneInfo&)> listener);
  void RemoveSceneLoadedListener(int id);

  // --- frame loop ---
  // One frame of `unscaledDelta` seconds (see the frame loop in docs/ARCHITECTURE.md).
  void Frame(float unscaledDelta);
  TimeState& time() { return time_; }
  RandomSource& random() { return random_; }
  // The platform's focus: a change tells every enabled component of an active object
  // (OnApplicationFocus, then OnApplicationPause with the opposite); the same state again
  // tells nobody. An engine starts focused.
  void SetApplicationFocus(bool hasFocus);
  bool applicationFocused() const { return focused_; }

  // --- systems ---
  // This engine's system of type T, added on first use: the one way a part of the engine
  // reaches a system (components through their own engine: `engine().System<PhysicsWorld>()`).
  // A system that takes the engine in its constructor gets this one.
  template <class T>
  T& System() {
    if (T* existing = GetSystem<T>()) return *existing;
    if constexpr (std::is_constructible_v<T, Engine&>) {
      return AddSystem<T>(*this);
    } else {
      return AddSystem<T>();
    }
  }
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    static_cast<EngineSystem&>(ref).engine_ = this;
    systemIndex_[std::type_index(typeid(T))] = owned.get();
    systems_.push_back(std::move(owned));
    return ref;
  }
  // The system of type T when it has been added, else null (nothing is made).
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct SceneEntry {
    SceneInfo info;
    std::function<void()> builder;
  };
  struct PendingLoad {
    int sceneIndex = -1;  // into scenes_
    std::shared_ptr<AsyncOperation> operation;
    int framesLeft = 0;  // async loads report progress over a few frames
    std::vector<std::shared_ptr<AsyncOperation>> superseded;  // replaced loads, done with this one
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double dueTime = 0.0;
  };

  GameObject& NewObject(std::string name, Transform* parent);
  GameObject& CloneHierarchy(const GameObject& original, Transform* parent, CloneMap& map);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Lifecycle walks.
  void Awaken(GameObject& object);              // Awake and OnEnable where due, whole subtree
  void Deactivate(GameObject& object);          // OnDisable and stop routines, whole subtree
  void AwakenComponent(Component& c);
  void DisableComponent(Component& c, bool ownerStopped);
  void ParentChanged(GameObject& object, bool wasActive);

  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void FreeObject(GameObject& object);
  void RunPendingLoad();
  void UnloadScene();
  void QueueLoad(int sceneIndex, std::shared_ptr<AsyncOperation> op, int frames);
  int FindScene(int buildIndex) const;
  int FindScene(const std::string& name) const;
  void RunUpdates();
  void RunLateUpdates();
  // The components Update and LateUpdate visit, in the order of a walk of the tree: the list
  // is walked afresh only after something it depends on changed.
  const std::vector<Component*>& Behaviours();
  // A fresh walk of the tree into `out` (`stack` is its scratch), in that same order.
  void WalkBehaviours(std::vector<Component*>& out, std::vector<GameObject*>& stack) const;
  void HierarchyChanged() {
    ++hierarchyVersion_;
    behavioursStale_ = true;
  }
  void BehavioursChanged() { behavioursStale_ = true; }
  // Component::isActiveAndEnabled inline, for the passes over every behaviour.
  static bool ActiveAndEnabled(const Component& c) {
    return c.enabled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_;
  }
  void Phase(FramePhase phase);
  void RootsChanged(GameObject& object, bool isRoot);

  bool focused_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owns every object; order unimportant
  std::vector<GameObject*> roots_;                    // not owned
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<SceneEntry> scenes_;
  SceneInfo activeScene_;
  std::unique_ptr<PendingLoad> pendingLoad_;
  std::vector<std::pair<int, std::function<void(const SceneInfo&)>>> sceneLoadedListeners_;
  int nextListenerId_ = 1;
  int buildDepth_ = 0;
  TimeState time_;
  RandomSource random_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  // What Update and LateUpdate visit; rebuilt only while stale. Each pass reads it whole as it
  // stands when the pass begins, so hooks that change the hierarchy take effect in the next.
  std::vector<Component*> behaviours_;
  bool behavioursStale_ = true;
  std::uint64_t hierarchyVersion_ = 1;
  std::vector<GameObject*> walkScratch_;  // reused by the hierarchy walk
  std::vector<Ref<GameObject>> buildRoots_;  // objects made during the running build
};

// Shortcuts in the shape the game code calls them, on the engine of the object given (the
// current engine for a template without a parent).
GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
