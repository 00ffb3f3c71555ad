// Builds the collectible's spark burst from two particle effects.
#include "content/effects/SparkBurst.h"

#include <glm/glm.hpp>

#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

void BuildSparkBurst(engine::GameObject& root) {
  auto& sparks = root.AddComponent<engine::ParticleSystem>();
  sparks.duration = 0.2f;
  sparks.loop = false;
  sparks.playOnAwake = true;
  sparks.startLifetime = 0.7f;
  sparks.startSpeed = 2.2f;
  sparks.startSize = 0.1f;
  sparks.sizeRandomness = 0.5f;
  sparks.startColor = {1.0f, 0.824f, 0.247f, 1.0f};  // the gem's #FFD23F
  sparks.endColor = {1.0f, 0.96f, 0.75f, 0.0f};      // cooling to a pale glow
  sparks.gravityModifier = 0.25f;
  sparks.coneAngle = 55.0f;
  sparks.shapeRadius = 0.12f;
  sparks.bursts = {{0.0f, 25}};
  sparks.destroyWhenDone = true;  // the sparks outlive the glint, so the whole burst goes

  // A brief soft flash where the gem was: it reads as "taken" before the sparks spread.
  engine::GameObject& glint = root.engine().CreateGameObject("Glint", &root.transform());
  auto& flash = glint.AddComponent<engine::ParticleSystem>();
  flash.duration = 0.1f;
  flash.loop = false;
  flash.startLifetime = 0.25f;
  flash.startSpeed = 0.3f;
  flash.startSize = 0.55f;
  flash.sizeRandomness = 0.2f;
  flash.startColor = {1.0f, 0.95f, 0.7f, 0.85f};
  flash.endColor = {1.0f, 0.85f, 0.3f, 0.0f};
  flash.bursts = {{0.0f, 3}};
  flash.seed = 2;
}

}  // namespace

engine::Template SparkBurst() { return {"SparkBurst", BuildSparkBurst}; }

}  // namespace content
