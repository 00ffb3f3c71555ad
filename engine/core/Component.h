// A behaviour attached to a GameObject, with the lifecycle hooks the frame loop calls.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class Coroutine;
class Engine;
class GameObject;
class Routine;
class Transform;
class UiBehaviour;

// Maps objects of a cloned hierarchy to their copies, so a component can point its handles
// into the copy rather than at the original.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original`, or `original` itself when it lies outside the cloned hierarchy.
  template <class T>
  T* Remap(T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  Ref<T> Remap(const Ref<T>& original) const {
    return Ref<T>(Remap(original.get()));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  // The engine that owns this component's object (not necessarily Engine::Current()).
  Engine& engine() const;
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;

  // A disabled component gets no Update or LateUpdate; its routines keep running.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Routines (engine/routine/Routine.h): run at once up to the first wait; they stop when this
  // component is destroyed or its object deactivated.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // Lifecycle hooks, called by the engine in the order of the frame loop.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // The application lost or regained the player's focus (the window, the page's visibility);
  // heard by the enabled components of active objects, focus first, then pause (its opposite).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Copying for Instantiate of an existing object. Components made with Cloneable<> copy
  // themselves; others are left out of the copy (with a log line).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each copy after the whole hierarchy was cloned.
  virtual void OnCloned(const CloneMap& /*map*/) {}
  // Transform is built into every object and never added or cloned separately.
  virtual bool IsTransform() const { return false; }
  // The UI's components answer with themselves, so the UI finds them without a cast.
  virtual UiBehaviour* AsUiBehaviour() { return nullptr; }
  virtual const UiBehaviour* AsUiBehaviour() const { return nullptr; }
  // OnDestroy ran; the component goes with the frame's end.
  bool destroyed() const { return destroyed_; }

 protected:
  Component() = default;
  Component(const Component& other) : Object(), enabled_(other.enabled_) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;  // the owner; set when attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;     // OnDestroy ran
};

// Mixes copy-based cloning into a component: `class Spin : public Cloneable<Spin> {...}`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  Cloneable() = default;
  Cloneable(const Cloneable&) = default;
};

}  // namespace engine
