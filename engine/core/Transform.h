// Position, rotation and scale of a GameObject within its parent, and the hierarchy itself.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;

  // Local pose, relative to the parent (or the world for a root).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  // Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;  // world +Z of this transform
  glm::vec3 right() const;    // world +X
  glm::vec3 up() const;       // world +Y
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

  const glm::mat4& localToWorldMatrix() const {
    if (dirty_) UpdateWorld();
    return world_;
  }
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Hierarchy. SetParent keeps the world pose unless worldPositionStays is false, in which
  // case the local pose stays and the world pose follows the new parent.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by path of names below this transform: "Buttons/SubButtons/SoundButton/On".
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Bumped on every pose change here or above; lets renderers and physics skip unchanged work.
  std::uint64_t poseVersion() const {
    if (dirty_) UpdateWorld();  // a clean pose lets the next change bump the version again
    return version_;
  }

  bool IsTransform() const override { return true; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void UpdateWorld() const;  // the world pose from the local one and the parent's
  // A world point in this transform's own space (where its children live). An axis scaled to
  // nothing here or above cannot be solved for and takes `keep`'s coordinate instead.
  glm::vec3 LocalPointOf(const glm::vec3& world, const glm::vec3& keep) const;
  void Detach();
  void Attach(Transform* newParent, int index);

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;       // not owned
  std::vector<Transform*> children_;  // not owned: the engine owns every object
  // The world pose, worked out with the matrix whenever it is dirty.
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 1;
};

// Euler helpers shared by transforms and tweens (degrees, Z then X then Y).
glm::quat QuaternionFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuaternion(const glm::quat& q);

}  // namespace engine
