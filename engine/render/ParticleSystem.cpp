// Particle emission and motion.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Runs an effect from emission to expiry. Play rewinds the cycle, and each Simulate call then
// moves and expires live particles before emitting new ones through Emit and Spawn, so a newborn
// is not aged in its first step. Enabling registers the effect with RenderSystem; disabling or
// destruction undoes that. A copy takes the settings only and starts stopped, empty, unseeded and
// unregistered.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      duration(other.duration), loop(other.loop), playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime), startSpeed(other.startSpeed),
      startSize(other.startSize), sizeRandomness(other.sizeRandomness),
      startColor(other.startColor), endColor(other.endColor),
      gravityModifier(other.gravityModifier), coneAngle(other.coneAngle),
      shapeRadius(other.shapeRadius), rateOverTime(other.rateOverTime), bursts(other.bursts),
      maxParticles(other.maxParticles), destroyWhenDone(other.destroyWhenDone), seed(other.seed) {}

ParticleSystem::~ParticleSystem() {
  if (system_) system_->Unregister(*this);
}

// An effect that plays on waking plays each time its object is shown again, and a hidden effect
// keeps no frozen particles to show later: confetti shown for every solved level plays each time.
void ParticleSystem::OnEnable() {
  engine().System<RenderSystem>().Register(*this);
  if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() {
  Stop(true);
  if (system_) system_->Unregister(*this);
}

void ParticleSystem::Play() {
  // Seeding happens once, so a replay continues the random sequence instead of repeating the first
  // run.
  if (!seeded_) {
    random_.Seed(seed);
    seeded_ = true;
  }
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
  // Simulate stops at the first burst not yet due, so an unsorted list would hold earlier bursts
  // back behind a later one.
  std::sort(bursts.begin(), bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  Simulate(0.0f);  // a burst at time 0 shows on the first frame
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    random_.Seed(seed);
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  // A direction in the cone around up: uniform in angle around, up to coneAngle away.
  const float around = random_.Range(0.0f, glm::two_pi<float>());
  // The square root keeps directions from crowding the axis: with a coneAngle of 25, a draw of
  // 0.25 gives 12.5 degrees.
  const float away = glm::radians(coneAngle) * std::sqrt(random_.Value());
  const glm::vec3 local{std::sin(away) * std::cos(around), std::cos(away),
                        std::sin(away) * std::sin(around)};
  Particle p;
  p.position = t.position();
  if (shapeRadius > 0.0f) {
    const glm::vec3 offset{random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f),
                           random_.Range(-1.0f, 1.0f)};
    p.position += offset * shapeRadius;
  }
  p.velocity = glm::normalize(t.TransformDirection(local)) * startSpeed;
  // The floor keeps the renderer's age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, startLifetime);
  p.size = startSize * (1.0f - sizeRandomness * random_.Value());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  dt = std::max(0.0f, dt);
  const glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;

  time_ += dt;
  if (rateOverTime > 0.0f) {
    // The fraction carries over: 10 per s in steps of 0.25 s emits 2, keeps 0.5, then emits 3.
    emitCarry_ += rateOverTime * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  for (;;) {
    // A burst timed after duration never fires.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(time_, duration)) {
      Emit(bursts[nextBurst_].count);
      ++nextBurst_;
    }
    if (time_ < duration) break;
    // Without a positive duration the subtraction below could not end the loop, so even a looping
    // effect stops here.
    if (!loop || duration <= 0.0f) {
      playing_ = false;
      break;
    }
    // Keeps the overshoot: a 2.5 s step from 0 over a 1 s cycle wraps twice, firing each cycle's
    // bursts, and leaves 0.5.
    time_ -= duration;
    nextBurst_ = 0;
  }
}

}  // namespace engine
