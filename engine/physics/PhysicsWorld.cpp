// The physics step (bodies, broad phase over sorted bounds, trigger pairs) and ray casts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().System<PhysicsWorld>(); }

void PhysicsWorld::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Physics) Step(engine().time().deltaTime);
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component)) {
    Forget(*c);
    for (Entry& e : colliders_) {
      if (e.raw == c) e.raw = nullptr;
    }
    dirty_ = true;
  } else if (dynamic_cast<Rigidbody*>(&component)) {
    dirty_ = true;
  }
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.serial_ != 0) {
    for (const Entry& e : colliders_) {
      if (e.raw == &collider && e.collider) return;
    }
  }
  collider.serial_ = nextSerial_++;
  Entry entry;
  entry.collider = Ref<Collider>(&collider);
  entry.raw = &collider;
  colliders_.push_back(entry);
}

void PhysicsWorld::Register(Rigidbody& body) { bodies_.emplace_back(&body); }

void PhysicsWorld::Forget(Collider& collider) {
  const std::uint64_t s = collider.serial_;
  if (s == 0) return;
  std::erase_if(contacts_, [s](const Contact& c) { return c.a == s || c.b == s; });
}

void PhysicsWorld::Prune() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(colliders_, [](const Entry& e) { return !e.raw || !e.collider; });
  std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
}

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

bool FiniteVector(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(const glm::vec3& v) {
  // Formatted in one go: GCC 12 at -O3 warns falsely about the string concatenation chain.
  char text[128];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
  return text;
}
}  // namespace

bool PhysicsWorld::Usable(Entry& entry, const CollisionShape& shape) {
  // The bounds come from the centre, the axes and the size, so they carry any NaN among them.
  if (FiniteVector(shape.aabbMin) && FiniteVector(shape.aabbMax)) {
    entry.reportedNotFinite = false;
    return true;
  }
  // A NaN compares false with everything: left in, it would overlap whatever it is tested
  // against and unsettle the sorted sweep for every other collider.
  if (!entry.reportedNotFinite) {
    entry.reportedNotFinite = true;
    const Collider* c = entry.collider.get();
    Log::Warning("Physics: the collider of '" + (c ? c->gameObject().name : std::string("?")) +
                 "' has a position, turn or size that is not a finite number; it touches and "
                 "blocks nothing until it has one again");
  }
  return false;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layers must lie in 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (ignore) {
    ignore_[a] |= bitB;
    ignore_[b] |= bitA;
  } else {
    ignore_[a] &= ~bitB;
    ignore_[b] &= ~bitA;
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (ignore_[a] >> b) & 1u;
}

void PhysicsWorld::MoveBodies(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  for (const Ref<Rigidbody>& ref : bodies_) {
    Rigidbody* body = ref.get();
    if (!body || body->isKinematic || !body->gameObject().activeInHierarchy()) continue;
    if (body->useGravity) body->velocity += gravity * deltaTime;
    body->transform().Translate(body->velocity * deltaTime);
  }
}

bool PhysicsWorld::Collides(const Proxy& x, const Proxy& y) const {
  if (!x.trigger && !y.trigger) return false;
  if (!x.body && !y.body) return false;
  if (x.body == y.body) return false;  // parts of one body never trigger each other
  return !((ignore_[x.layer] >> y.layer) & 1u);
}

void PhysicsWorld::FindContacts(std::vector<Contact>& out) {
  out.clear();
  proxies_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Entry& e = colliders_[i];
    Collider* c = e.collider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A shape is worked out again only after its object, its centre or its size changed.
    const std::uint64_t pose = c->transform().poseVersion();
    const glm::vec3 size = c->ShapeSize();
    if (pose != e.shapePose || c->center != e.shapeCenter || size != e.shapeSize) {
      e.shape = c->WorldShape();
      e.shapePose = pose;
      e.shapeCenter = c->center;
      e.shapeSize = size;
    }
    if (!Usable(e, e.shape)) continue;
    e.body = c->attachedRigidbody();
    e.layer = ValidLayer(c->gameObject().layer) ? c->gameObject().layer : 0;
    proxies_.push_back({e.shape.aabbMin, e.shape.aabbMax, e.body, static_cast<std::uint32_t>(i),
                        static_cast<std::uint32_t>(e.layer), c->isTrigger});
  }
  // Sweep along x: only pairs whose bounds overlap on every axis reach the exact tests.
  std::sort(proxies_.begin(), proxies_.end(),
            [](const Proxy& p, const Proxy& q) { return p.min.x < q.min.x; });
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& x = proxies_[i];
    for (std::size_t j = i + 1; j < proxies_.size(); ++j) {
      const Proxy& y = proxies_[j];
      if (y.min.x > x.max.x) break;
      if (y.min.y > x.max.y || x.min.y > y.max.y || y.min.z > x.max.z || x.min.z > y.max.z) continue;
      if (!Collides(x, y)) continue;
      const Entry& ex = colliders_[x.entry];
      const Entry& ey = colliders_[y.entry];
      if (!ShapesOverlap(ex.shape, ey.shape)) continue;
      const bool xFirst = ex.collider->serial_ < ey.collider->serial_;
      const Entry& first = xFirst ? ex : ey;
      const Entry& second = xFirst ? ey : ex;
      out.push_back({first.collider->serial_, second.collider->serial_, first.collider,
                     second.collider});
    }
  }
  std::sort(out.begin(), out.end());
}

void PhysicsWorld::Step(float deltaTime) {
  Prune();
  MoveBodies(deltaTime);
  FindContacts(scratch_);

  // Compare with the last step: both lists are sorted by serial pair.
  std::vector<Contact> exits;
  std::vector<Contact> enters;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < contacts_.size() || j < scratch_.size()) {
    if (j == scratch_.size() || (i < contacts_.size() && contacts_[i] < scratch_[j])) {
      exits.push_back(contacts_[i++]);
    } else if (i == contacts_.size() || scratch_[j] < contacts_[i]) {
      enters.push_back(scratch_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  contacts_.swap(scratch_);

  // Handlers may disable colliders or deactivate objects; a pair whose side stopped meanwhile
  // hears nothing more, exactly as if it had stopped before the step.
  for (const Contact& c : exits) Send(c, false);
  for (const Contact& c : enters) Send(c, true);
}

void PhysicsWorld::Send(const Contact& contact, bool enter) {
  Collider* a = contact.colliderA.get();
  Collider* b = contact.colliderB.get();
  if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
  auto notify = [enter](GameObject& target, Collider& other) {
    const Ref<Collider> otherRef(&other);
    // Index loop: a handler may add components.
    for (std::size_t k = 0; k < target.components().size(); ++k) {
      Component& c = *target.components()[k];
      if (c.IsTransform()) continue;
      if (!otherRef) return;
      if (enter) {
        c.OnTriggerEnter(other);
      } else {
        c.OnTriggerExit(other);
      }
    }
  };
  const Ref<GameObject> objectB(&b->gameObject());
  notify(a->gameObject(), *b);
  if (objectB && contact.colliderA) notify(*objectB, *a);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 std::uint32_t layerMask) {
  Prune();
  std::vector<RaycastHit> hits;
  // A NaN in the ray would pass every "does it miss" test of a sphere and report a hit at a
  // NaN distance; a ray from infinity meets boxes at infinity.
  const float len = glm::length(ray.direction);
  if (!FiniteVector(ray.origin) || !std::isfinite(len) || len < 1e-12f) {
    Log::Warning("Physics: a ray cast from " + Describe(ray.origin) + " along " +
                 Describe(ray.direction) + " has no usable origin or direction; it hits nothing");
    return hits;
  }
  if (!(maxDistance >= 0.0f)) {
    Log::Warning("Physics: a ray cast of length " + std::to_string(maxDistance) +
                 " hits nothing; the length must be zero or more");
    return hits;
  }
  const Ray unit{ray.origin, ray.direction / len};
  for (Entry& e : colliders_) {
    Collider* c = e.collider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const int layer = c->gameObject().layer;
    if (!ValidLayer(layer) || !((layerMask >> layer) & 1u)) continue;
    const CollisionShape shape = c->WorldShape();
    if (!Usable(e, shape)) continue;
    RaycastHit hit;
    if (RayHitsShape(unit, shape, maxDistance, hit.distance, hit.normal)) {
      hit.collider = c;
      hit.point = unit.GetPoint(hit.distance);
      hits.push_back(hit);
    }
  }
  // Stable: equal distances keep the order in which the colliders first registered.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& p, const RaycastHit& q) { return p.distance < q.distance; });
  return hits;
}

}  // namespace engine
