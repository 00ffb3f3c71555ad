// Each world's sky, ground and light, so every world tells itself apart in one screenshot.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace content {

struct WorldLook {
  glm::vec4 sky;            // the camera's clear colour
  glm::vec4 ground;         // the ground tiles' surface
  glm::vec3 ambient;        // ambient light added to every lit surface
  float sunIntensity;       // the sun and the ambient stay under 1 together, so tops keep their tone
  glm::vec3 sunAngles;      // the directional light's Euler angles, degrees
  bool shadows = true;      // whether the sun can cast them (the world's manager switches them)
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};  // the sun's tint: cool, warm, orange, violet, green
};

// The look of a world ID (1 Water .. 5 Swamp, 6 the test world; others read as Water).
WorldLook WorldLookFor(int worldID);

}  // namespace content
