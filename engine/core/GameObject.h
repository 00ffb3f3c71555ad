// A named node of the scene: a Transform, components, a tag, a layer and an active flag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0 to 31; the physics collision matrix reads it

  ~GameObject() override;

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  // The engine that made this object and owns it; its systems serve the object's components.
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept by SetActive and re-parenting: this object and every one above it are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs Awake (first time) and OnEnable on the hierarchy's enabled components;
  // deactivating runs OnDisable and stops their routines.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Whether Destroy has been called on this object or one above it (it goes at frame end).
  bool isMarkedForDestroy() const;
  bool keptAcrossLoads() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    return out;
  }
  // This object first, then up through the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // This object and everything below it, depth first in sibling order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds an active object by path from a root of the loaded scenes: "Canvas/Home/Play".
  static GameObject* Find(std::string_view path);

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  // Sets activeInHierarchy_ on this object and below from its own and its parent's state.
  void RefreshActiveInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    for (Transform* child : transform_->children()) {
      child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
  }

  Engine* engine_ = nullptr;        // not owned: the engine owns this object
  Transform* transform_ = nullptr;  // owned by components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ here and on every parent
  bool markedForDestroy_ = false;
  bool kept_ = false;  // DontDestroyOnLoad (roots only)
  bool dying_ = false;  // its OnDestroy calls have begun; it goes with its hierarchy
  std::size_t index_ = 0;  // position in the engine's object table
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
