// What the drawing benchmarks share: the game's diagonal camera over a 25-wide field of cells,
// a shadow-casting sun, and five cell colours.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace benchscene {

inline void DiagonalCameraAndSun(engine::Engine& world) {
  engine::GameObject& cam = world.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().orthographicSize = 12.0f;
  cam.transform().SetEulerAngles({35, 45, 0});
  cam.transform().SetPosition(glm::vec3(12, 0, 10) + glm::vec3(-20, 20, -20));
  engine::GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();
}

inline std::vector<std::shared_ptr<engine::Material>> FiveColours() {
  std::vector<std::shared_ptr<engine::Material>> colours;
  for (int i = 0; i < 5; ++i) {
    colours.push_back(engine::Material::Create("colour", {0.2f * i, 0.5f, 0.9f, 1}));
  }
  return colours;
}

}  // namespace benchscene
