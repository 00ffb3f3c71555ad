// The five worlds' skies and grounds, and a neutral one for the test world.
#include "content/world/WorldLook.h"

namespace content {
namespace {

constexpr glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace

WorldLook WorldLookFor(int worldID) {
  switch (worldID) {
    case 2:  // Forest: warm, shadows on
      return {Hex(0xBFE3A8), Hex(0x5E9E3F), {0.36f, 0.38f, 0.33f}, 0.62f, {50.0f, -30.0f, 0.0f}, true};
    case 3:  // Lava: orange and low
      return {Hex(0x2A1414), Hex(0x3A2420), {0.40f, 0.26f, 0.22f}, 0.60f, {25.0f, -40.0f, 0.0f}, true};
    case 4:  // Underworld: violet ambient
      return {Hex(0x140F22), Hex(0x231C36), {0.34f, 0.30f, 0.48f}, 0.55f, {55.0f, -20.0f, 0.0f}, true};
    case 5:  // Swamp: dim and green
      return {Hex(0x56684A), Hex(0x4E5B31), {0.32f, 0.36f, 0.29f}, 0.55f, {40.0f, -35.0f, 0.0f}, true};
    case 6:  // the test world: plain
      return {Hex(0xB8C4CC), Hex(0x8A969E), {0.36f, 0.36f, 0.36f}, 0.62f, {50.0f, -30.0f, 0.0f}, true};
    default:  // Water: bright and cool
      return {Hex(0x8FD3E8), Hex(0x2A7F9E), {0.36f, 0.39f, 0.44f}, 0.62f, {50.0f, -30.0f, 0.0f}, true};
  }
}

}  // namespace content
