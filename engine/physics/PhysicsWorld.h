// The physics step of the frame: non-kinematic bodies fall, overlapping collider pairs are
// compared with the last step, and trigger enter and exit go out. Also answers ray casts.
//
// A pair counts when both colliders are enabled on active objects, their layers collide, at
// least one is a trigger and at least one has a rigid body (on its object or above), and the
// two do not belong to the same rigid body. Enter and exit reach every component of both
// objects, disabled ones too. A collider that is disabled, deactivated or destroyed leaves
// its pairs silently; enabled again while overlapping, it enters anew.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // world units per s²

  // The current engine's world, added on first use.
  static PhysicsWorld& Get();

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  // One step of `deltaTime` seconds: bodies move, then triggers are compared and sent.
  void Step(float deltaTime);

  void Register(Collider& collider);
  void Register(Rigidbody& body);
  void Forget(Collider& collider);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Every hit within `maxDistance`, nearest first, on colliders whose layer is in `layerMask`.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask);
  // Pairs overlapping after the last step (for tests and debugging).
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Entry {
    Ref<Collider> collider;
    Collider* raw = nullptr;  // for matching in OnComponentDestroyed; not owned
    CollisionShape shape;
    // What `shape` was worked out from; 0 pose: not yet.
    std::uint64_t shapePose = 0;
    glm::vec3 shapeCenter{0.0f}, shapeSize{0.0f};
    Rigidbody* body = nullptr;  // this step's attached body; not owned
    int layer = 0;
    bool reportedNotFinite = false;  // its shape was logged as holding no number
  };
  // What the broad phase reads of a live collider, kept small so the sweep stays in cache.
  struct Proxy {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    const Rigidbody* body = nullptr;  // not owned
    std::uint32_t entry = 0;          // into colliders_
    std::uint32_t layer = 0;
    bool trigger = false;
  };
  struct Contact {
    std::uint64_t a = 0;  // serials, a < b
    std::uint64_t b = 0;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
    bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  void MoveBodies(float deltaTime);
  void FindContacts(std::vector<Contact>& out);
  bool Collides(const Proxy& x, const Proxy& y) const;
  void Send(const Contact& contact, bool enter);
  // False (logged once until it is whole again) when the shape holds an infinity or a NaN.
  static bool Usable(Entry& entry, const CollisionShape& shape);
  void Prune();

  std::vector<Entry> colliders_;  // in registration order
  std::vector<Ref<Rigidbody>> bodies_;
  std::vector<Contact> contacts_;  // sorted; the pairs overlapping after the last step
  std::vector<Contact> scratch_;
  std::vector<Proxy> proxies_;  // broad phase: live colliders sorted by min.x
  std::uint32_t ignore_[kLayerCount] = {};  // bit j of row i: layers i and j do not collide
  std::uint64_t nextSerial_ = 1;
  bool dirty_ = false;  // a collider or body went away; prune the lists before the next use
};

}  // namespace engine
