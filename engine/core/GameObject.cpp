// GameObject: activation, components, and finding objects by path.
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // everything below already follows this state
  activeInHierarchy_ = now;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

bool GameObject::isMarkedForDestroy() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (t->gameObject().markedForDestroy_) return true;
  }
  return false;
}

bool GameObject::keptAcrossLoads() const {
  return const_cast<Transform*>(transform_)->root()->gameObject().kept_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const Transform* parent = transform_->parent();
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  activeSelf_ = active;
  Engine& e = *engine_;
  e.BehavioursChanged();
  if (!parentActive) return;
  RefreshActiveInHierarchy();
  if (active) {
    // A build wakes what it touched when it ends (objects it made, and ones it showed).
    if (e.building()) {
      e.buildRoots_.emplace_back(this);
    } else {
      e.Awaken(*this);
    }
  } else {
    e.Deactivate(*this);  // objects made by the running build have nothing enabled yet
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  Engine& e = *engine_;
  e.HierarchyChanged();
  if (e.building()) {
    e.buildRoots_.emplace_back(this);  // an object from before the build wakes when it ends
  } else if (activeInHierarchy()) {
    e.AwakenComponent(c);
  }
}

GameObject* GameObject::Find(std::string_view path) { return Engine::Current().Find(path); }

}  // namespace engine
