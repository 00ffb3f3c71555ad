// A directional light: it shines along its object's forward axis, with colour, intensity and
// shadows. The renderer uses the first enabled one; the ambient light is in RenderSystem.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light : public Cloneable<Light> {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.88f};  // RGB 0..1
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.6f;  // 0 no darkening, 1 only the ambient light is left in shadow
  float shadowBias = 0.003f;    // in the shadow map's depth units (0 to 1)

  // The first enabled light of the current engine, or null.
  static Light* main();
  glm::vec3 direction() const;  // world direction the light travels

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
