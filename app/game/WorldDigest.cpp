// Hashing the world state of a headless run.
#include "app/game/WorldDigest.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"

namespace {

// Folds the object tree, then the clock and the next random number, into one running 64-bit hash,
// and prints it on one line with the frame and object counts. Bytes go in one at a time, xor
// before multiply, so the order of the calls matters as much as the values: moving a Value or
// Bytes call changes the digest of an unchanged world.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// A parent goes in before its children, in child order, so reordering siblings changes the hash.
// Inactive objects are not skipped.
void HashTree(Fnv& f, const engine::GameObject& o, std::size_t& count) {
  ++count;
  f.Bytes(o.name.data(), o.name.size());
  f.Value(o.activeSelf());
  const engine::Transform& t = o.transform();
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  const glm::vec3 s = t.lossyScale();
  const float pose[10] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
  f.Bytes(pose, sizeof pose);
  for (const engine::Transform* child : t.children()) HashTree(f, child->gameObject(), count);
}

}  // namespace

std::string WorldDigest(engine::Engine& e) {
  Fnv f;
  std::size_t count = 0;
  for (const engine::GameObject* root : e.roots()) HashTree(f, *root, count);
  const engine::TimeState& time = e.time();
  f.Value(time.frameCount);
  f.Value(time.time);
  // The random state is read from a copy, so taking the digest does not move the game's.
  engine::RandomSource copy = e.random();
  const std::uint32_t next = copy.NextU32();
  f.Value(next);
  char line[160];
  std::snprintf(line, sizeof line, "digest frames=%d objects=%zu random=%08" PRIx32 " hash=%016" PRIx64,
                time.frameCount, count, next, f.h);
  return line;
}
