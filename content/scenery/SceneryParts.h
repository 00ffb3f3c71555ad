// What every world's scenery is made with: materials in the world's colours and parts placed
// under a kind's root. A kind's root is its foot (y = 0 stands on the ground); its parts carry
// their own colours, which the world's scenery tint multiplies when the scenery is laid out.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

struct SceneryParts {
  using MaterialPtr = std::shared_ptr<engine::Material>;

  // Lit by the sun, with the world's ambient light.
  static MaterialPtr Lit(std::string name, unsigned rgb);
  // Shining on its own: flat colour, no light and no shadow (embers, glow, crystals).
  static MaterialPtr Glow(std::string name, unsigned rgb);
  // See-through and unlit (mist).
  static MaterialPtr Haze(std::string name, unsigned rgb, float alpha);

  // A child of `parent` drawing `mesh` with `material` at a local pose; `casts` whether it
  // throws a shadow.
  static engine::GameObject& Part(engine::GameObject& parent, std::string name,
                                  std::shared_ptr<engine::Mesh> mesh, MaterialPtr material,
                                  const glm::vec3& position, const glm::vec3& scale,
                                  const glm::vec3& euler = glm::vec3(0.0f), bool casts = true);
};

}  // namespace content
