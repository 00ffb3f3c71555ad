// Builds the confetti: twenty small emitters (five spots times four colours) under one
// object that follows the camera, and the manager's kept object around it.
#include "content/effects/ConfettiTemplate.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "content/Hex.h"
#include "content/effects/ConfettiPlacement.h"
#include "engine/render/ParticleSystem.h"
#include "scene/ConfettiManager.h"

namespace content {
namespace {

constexpr std::array<unsigned, 4> kColours{0xEF476F, 0xFFD166, 0x06D6A0, 0x118AB2};
// Across the view at the reference size (half width about 2.8 on a portrait screen).
constexpr std::array<float, 5> kSpots{-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};
constexpr int kPerBurst = 7;          // particles of one colour at one spot in one burst
constexpr float kSecondBurst = 0.4f;  // s after the first

void BuildConfetti(engine::GameObject& root) {
  root.AddComponent<ConfettiPlacement>();
  int n = 0;
  for (std::size_t spot = 0; spot < kSpots.size(); ++spot) {
    for (std::size_t colour = 0; colour < kColours.size(); ++colour, ++n) {
      engine::GameObject& emitter = root.engine().CreateGameObject(
          "Confetti_" + std::to_string(spot) + "_" + std::to_string(colour), &root.transform());
      emitter.transform().SetLocalPosition({kSpots[spot], 0.0f, 0.0f});
      auto& p = emitter.AddComponent<engine::ParticleSystem>();
      p.duration = 1.0f;
      p.loop = false;
      p.playOnAwake = true;  // each showing replays it
      p.startLifetime = 2.4f;
      // Speeds differ a little per emitter, so the bursts do not fly as one shell.
      p.startSpeed = 1.8f + 0.2f * static_cast<float>((n * 7) % 5);
      p.startSize = 0.17f;
      p.sizeRandomness = 0.5f;
      p.startColor = Hex(kColours[colour]);
      p.endColor = Hex(kColours[colour], 0.0f);
      p.gravityModifier = 0.3f;
      p.coneAngle = 42.0f;
      p.shapeRadius = 0.4f;
      p.bursts = {{0.0f, kPerBurst}, {kSecondBurst, kPerBurst}};
      p.seed = 101 + static_cast<std::uint64_t>(n);
    }
  }
}

}  // namespace

engine::Template ConfettiTemplate() { return {"Confetti", BuildConfetti}; }

engine::GameObject& BuildConfettiManager(engine::Engine& e) {
  engine::GameObject& made =
      e.Instantiate(engine::Template{"ConfettiManager", [&e](engine::GameObject& root) {
        auto& manager = root.AddComponent<ConfettiManager>();
        manager.Confetti = &e.Instantiate(ConfettiTemplate(), &root.transform());
      }});
  // A second manager has already marked itself for destruction; the kept one is the answer.
  if (ConfettiManager::instance) return ConfettiManager::instance->gameObject();
  return made;
}

}  // namespace content
