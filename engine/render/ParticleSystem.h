// Simple particle effects: bursts at set times and a continuous rate, particles flying out in
// a cone around the object's up axis, slowed by nothing, pulled by gravity, fading from the
// start colour to the end colour, drawn as camera-facing discs.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

class RenderSystem;

struct ParticleBurst {
  float time = 0.0f;  // s after Play
  int count = 10;
};

struct Particle {
  glm::vec3 position{0.0f};  // world
  glm::vec3 velocity{0.0f};  // world units per s
  float age = 0.0f;          // s
  float lifetime = 1.0f;     // s
  float size = 0.2f;         // world units across
};

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  float duration = 1.0f;        // s of one emission cycle
  bool loop = false;            // start a new cycle when one ends
  bool playOnAwake = true;      // also replays whenever the effect is enabled again
  float startLifetime = 1.0f;   // s
  float startSpeed = 3.0f;      // world units per s
  float startSize = 0.2f;       // world units
  float sizeRandomness = 0.3f;  // 0 to 1: share of startSize that varies
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // reached at the end of each particle's life
  float gravityModifier = 0.0f;  // 1 is the world's gravity (9.81 down)
  float coneAngle = 25.0f;       // degrees around the object's up axis
  float shapeRadius = 0.0f;      // world units: particles start within this sphere
  float rateOverTime = 0.0f;     // particles per s while a cycle runs
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  bool destroyWhenDone = false;  // the object goes once the effect has played out
  std::uint64_t seed = 1;        // effects of the same seed look the same

  void Play();
  // Ends emission; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }  // s into the current cycle

  // Moves the effect on by `dt` s of scaled time; the renderer calls it once a frame.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  void Spawn();
  std::vector<Particle> particles_;
  RandomSource random_;
  bool seeded_ = false;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;      // fraction of a particle owed by the rate
  std::size_t nextBurst_ = 0;   // into bursts, for this cycle
  RenderSystem* system_ = nullptr;  // not owned: where this effect is registered
};

}  // namespace engine
