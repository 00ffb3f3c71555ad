// Rain: four layers of the same streaks, each turned a quarter further and falling at its own
// speed, so the pattern never shows; one mesh and one material, so it is one draw.
#include "content/scenery/RainTemplate.h"

#include "content/scenery/SceneryMeshes.h"
#include "content/scenery/SceneryParts.h"
#include "scene/RainFall.h"
#include "scene/Settings.h"

namespace content {

engine::GameObject& RainTemplate::Build(engine::Engine& e) {
  engine::GameObject& rain = e.CreateGameObject("Rain");
  rain.tag = Settings::kRainTag;
  auto& fall = rain.AddComponent<RainFall>();
  fall.height = kHeight;
  fall.groundY = -1.0f;
  const auto streaks = SceneryMeshes::Streaks(71, 240, kArea, kHeight, 0.8f, 0.045f);
  const auto water = SceneryParts::Glow("Rain", 0xCFDFEC);
  const float speeds[kLayers] = {15.0f, 17.5f, 19.0f, 21.0f};
  for (int k = 0; k < kLayers; ++k) {
    engine::GameObject& layer = SceneryParts::Part(
        rain, "Layer" + std::to_string(k), streaks, water, glm::vec3(0.0f), glm::vec3(1.0f),
        {0.0f, 90.0f * static_cast<float>(k), 0.0f}, false);
    fall.layers.push_back({&layer.transform(), speeds[k], kHeight * 0.25f * static_cast<float>(k)});
  }
  rain.SetActive(false);
  return rain;
}

}  // namespace content
