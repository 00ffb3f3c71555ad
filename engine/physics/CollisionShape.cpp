// Overlap and ray tests for oriented boxes and spheres (separating axes, closest points, slabs).
#include "engine/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Answers whether two world-space shapes overlap and where a ray enters one, choosing an exact
// test by each shape's kind. The box tests rely on unit axes at right angles to each other. The
// ray tests rely on a unit direction, because the distance they return counts in multiples of its
// length; PhysicsWorld normalises the ray first. Shapes are built by Box or Sphere, which also
// fill the bounds that the aligned box test and the world's sweep read.
constexpr float kTouch = 1e-5f;  // world units of penetration below which shapes only touch

glm::vec3 ClosestPointOnBox(const CollisionShape& box, const glm::vec3& p) {
  const glm::vec3 d = p - box.center;
  glm::vec3 q = box.center;
  for (int i = 0; i < 3; ++i) {
    const float t = std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
    q += box.axes[i] * t;
  }
  return q;
}

bool SphereSphere(const CollisionShape& a, const CollisionShape& b) {
  const float r = a.radius + b.radius - kTouch;
  // Squaring would lose the sign, so a negative reach has to be turned away here.
  if (r <= 0.0f) return false;
  const glm::vec3 d = a.center - b.center;
  return glm::dot(d, d) < r * r;
}

bool BoxSphere(const CollisionShape& box, const CollisionShape& sphere) {
  // A sphere centred inside the box is its own closest point, so the distance is zero and they
  // overlap.
  const glm::vec3 q = ClosestPointOnBox(box, sphere.center);
  const glm::vec3 d = sphere.center - q;
  const float r = sphere.radius - kTouch;
  return r > 0.0f && glm::dot(d, d) < r * r;
}

// Projection radius of a box onto an axis.
float Project(const CollisionShape& box, const glm::vec3& axis) {
  return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

bool AxisAligned(const CollisionShape& box) {
  return box.axes[0].x > 0.999999f && box.axes[1].y > 0.999999f && box.axes[2].z > 0.999999f;
}

bool BoxBox(const CollisionShape& a, const CollisionShape& b) {
  if (AxisAligned(a) && AxisAligned(b)) {  // the common case: the board is not turned
    for (int i = 0; i < 3; ++i) {
      // Unit boxes centred at x = 0 and x = 1 meet at 0.5; 0.5 >= 0.5 - kTouch holds, so they only
      // touch.
      if (a.aabbMin[i] >= b.aabbMax[i] - kTouch || b.aabbMin[i] >= a.aabbMax[i] - kTouch) return false;
    }
    return true;
  }
  const glm::vec3 d = b.center - a.center;
  auto separated = [&](glm::vec3 axis) {
    const float len2 = glm::dot(axis, axis);
    // A near-zero cross product would project everything to zero and pass as a separating axis,
    // since 0 >= -kTouch.
    if (len2 < 1e-10f) return false;  // parallel edges: the face axes decide
    axis /= std::sqrt(len2);
    return std::abs(glm::dot(d, axis)) >= Project(a, axis) + Project(b, axis) - kTouch;
  };
  for (int i = 0; i < 3; ++i) {
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  }
  // Two turned boxes can be apart edge to edge while every face axis still shows overlap, so the
  // nine edge cross products are tested too.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    }
  }
  return true;
}

bool RayBox(const Ray& ray, const CollisionShape& box, float maxDistance, float& distance,
            glm::vec3& normal) {
  const glm::vec3 d = ray.origin - box.center;
  float tEnter = -INFINITY;
  float tExit = INFINITY;
  int enterAxis = -1;
  float enterSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(d, box.axes[i]);
    const float v = glm::dot(ray.direction, box.axes[i]);
    const float h = box.halfExtents[i];
    if (std::abs(v) < 1e-12f) {
      // The ray runs parallel to these two faces, so it must lie strictly between them; sliding
      // along a face is a miss.
      if (o <= -h || o >= h) return false;
      continue;
    }
    float t0 = (-h - o) / v;
    float t1 = (h - o) / v;
    float sign = -1.0f;  // entering through the -axis face
    // A ray going against the axis meets the + face first. With o = 2, v = -1 and h = 0.5, t0 =
    // 2.5 and t1 = 1.5 swap, and it enters at 1.5.
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t1);
    if (tEnter > tExit) return false;
  }
  // A negative entry means the ray starts inside the box or has it behind.
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
  distance = tEnter;
  normal = box.axes[enterAxis] * enterSign;
  return true;
}

bool RaySphere(const Ray& ray, const CollisionShape& s, float maxDistance, float& distance,
               glm::vec3& normal) {
  const glm::vec3 m = ray.origin - s.center;
  const float c = glm::dot(m, m) - s.radius * s.radius;
  if (c <= 0.0f) return false;  // starts inside
  const float b = glm::dot(m, ray.direction);
  if (b > 0.0f) return false;  // outside and pointing away
  // With a unit direction the hit solves t² + 2bt + c = 0. From 3 units away straight at a radius
  // of 1, b = -3, c = 8 and disc = 1, so t = 2.
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  const float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > maxDistance) return false;
  distance = t;
  normal = glm::normalize(ray.GetPoint(t) - s.center);
  return true;
}
}  // namespace

CollisionShape CollisionShape::Box(const glm::vec3& center, const glm::vec3 axes[3],
                                   const glm::vec3& halfExtents) {
  CollisionShape s;
  s.kind = Kind::Box;
  s.center = center;
  glm::vec3 extent{0.0f};
  for (int i = 0; i < 3; ++i) {
    s.axes[i] = axes[i];
    // Each axis adds its reach along the world axes. A unit box turned 45 degrees about z reaches
    // 0.354 + 0.354 = 0.707 along x.
    extent += glm::abs(axes[i]) * halfExtents[i];
  }
  s.halfExtents = halfExtents;
  s.aabbMin = center - extent;
  s.aabbMax = center + extent;
  return s;
}

CollisionShape CollisionShape::Sphere(const glm::vec3& center, float radius) {
  CollisionShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  s.aabbMin = center - glm::vec3(radius);
  s.aabbMax = center + glm::vec3(radius);
  return s;
}

bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b) {
  using K = CollisionShape::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  return a.kind == K::Box ? BoxSphere(a, b) : BoxSphere(b, a);
}

bool RayHitsShape(const Ray& ray, const CollisionShape& shape, float maxDistance, float& distance,
                  glm::vec3& normal) {
  return shape.kind == CollisionShape::Kind::Box ? RayBox(ray, shape, maxDistance, distance, normal)
                                                 : RaySphere(ray, shape, maxDistance, distance, normal);
}

}  // namespace engine
