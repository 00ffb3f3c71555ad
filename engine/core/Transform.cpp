// Poses, the lazily cached world pose (matrix, rotation and scale), and the hierarchy operations.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::uint64_t NextVersion() {
  static std::uint64_t counter = 1;
  return ++counter;
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

}  // namespace

glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 EulerFromQuaternion(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);  // gimbal lock: all of the turn goes to Y
  }
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's children are dirty already
  dirty_ = true;
  version_ = NextVersion();
  for (Transform* c : children_) c->MarkDirty();
}

// Setting the pose a transform already has changes nothing, so nothing below it is worked
// out again (game code often holds an object in place every frame).
void Transform::SetLocalPosition(const glm::vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  dirty_ = false;  // force the walk even when already dirty, so the version moves on
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  const glm::quat n = glm::normalize(q);
  if (n == localRotation_) return;
  localRotation_ = n;
  dirty_ = false;
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuaternionFromEuler(d)); }

void Transform::UpdateWorld() const {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;  // cleans the parent's pose too
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
  localToWorldMatrix();
  return worldRotation_;
}
glm::vec3 Transform::lossyScale() const {
  localToWorldMatrix();
  return worldScale_;
}

glm::vec3 Transform::LocalPointOf(const glm::vec3& world, const glm::vec3& keep) const {
  const glm::vec3 fast = glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
  if (Finite(fast)) return fast;
  // A scale of 0 here or above left no inverse: undo one level at a time, keeping `keep` (taken
  // up through the levels with the point) on the squashed axes.
  const glm::vec3 keepAbove = localPosition_ + localRotation_ * (localScale_ * keep);
  const glm::vec3 above = parent_ ? parent_->LocalPointOf(world, keepAbove) : world;
  const glm::vec3 turned = glm::inverse(localRotation_) * (above - localPosition_);
  glm::vec3 local;
  for (int axis = 0; axis < 3; ++axis) {
    local[axis] = localScale_[axis] != 0.0f ? turned[axis] / localScale_[axis] : keep[axis];
  }
  return local;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? parent_->LocalPointOf(p, localPosition_) : p);
}
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuaternionFromEuler(d)); }

glm::vec3 Transform::forward() const { return glm::normalize(rotation() * glm::vec3(0, 0, 1)); }
glm::vec3 Transform::right() const { return glm::normalize(rotation() * glm::vec3(1, 0, 0)); }
glm::vec3 Transform::up() const { return glm::normalize(rotation() * glm::vec3(0, 1, 0)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) {
    // Looking along the up axis: any up not parallel to the view will do.
    up = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  }
  SetRotation(glm::quatLookAtLH(dir, up));  // +Z forward, +Y up, +X right
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return LocalPointOf(p, glm::vec3(0.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = gameObject().engine().roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // roots keep their creation order
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  gameObject().engine().HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::Detach() {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  parent_ = nullptr;
}

void Transform::Attach(Transform* newParent, int index) {
  parent_ = newParent;
  if (!newParent) return;
  auto& list = newParent->children_;
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    // A cycle would cut the subtree off from every root.
    Log::Warning("SetParent: \"" + newParent->gameObject().name + "\" is \"" + gameObject().name +
                 "\" or below it; the parent stays");
    return;
  }
  if (newParent && &newParent->gameObject().engine() != &gameObject().engine()) {
    // Each engine walks only its own objects; a child of another's would never update.
    Log::Warning("SetParent: \"" + newParent->gameObject().name +
                 "\" belongs to another engine; \"" + gameObject().name + "\" stays where it is");
    return;
  }
  if (gameObject().dying_) {
    // It heard OnDestroy with its hierarchy; moved out, it would live on without components.
    Log::Warning("SetParent: \"" + gameObject().name + "\" is being destroyed and stays where it is");
    return;
  }
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();
  const bool wasRoot = parent_ == nullptr;
  Detach();
  Attach(newParent, -1);
  Engine& e = gameObject().engine();
  if (wasRoot != (newParent == nullptr)) e.RootsChanged(gameObject(), newParent == nullptr);
  e.HierarchyChanged();
  gameObject().RefreshActiveInHierarchy();
  if (worldPositionStays) {
    if (newParent) {
      // On an axis the new parent squashes to nothing, the object sits in the parent's plane
      // and keeps its size, so it looks right again once the parent's scale comes back.
      localPosition_ = newParent->LocalPointOf(worldPos, glm::vec3(0.0f));
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
      const glm::vec3 ps = newParent->lossyScale();
      localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;
  MarkDirty();
  e.ParentChanged(gameObject(), wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
