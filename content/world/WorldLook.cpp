// The five worlds' skies, grounds and lights, and a neutral one for the test world.
#include "content/world/WorldLook.h"

#include "content/Hex.h"

namespace content {

WorldLook WorldLookFor(int worldID) {
  switch (worldID) {
    case 2:  // Forest: warm sun, shadows on
      return {Hex(0xBFE3A8), Hex(0x5E9E3F), {0.36f, 0.38f, 0.33f}, 0.64f, {50.0f, -30.0f, 0.0f},
              true, {1.0f, 0.92f, 0.76f}};
    case 3:  // Lava: an orange sun low over dark basalt
      return {Hex(0x2A1414), Hex(0x3A2420), {0.40f, 0.25f, 0.22f}, 0.62f, {24.0f, -40.0f, 0.0f},
              true, {1.0f, 0.6f, 0.36f}};
    case 4:  // Underworld: violet ambient, a pale violet light from above
      return {Hex(0x140F22), Hex(0x231C36), {0.36f, 0.30f, 0.52f}, 0.5f, {62.0f, -20.0f, 0.0f},
              true, {0.8f, 0.72f, 1.0f}};
    case 5:  // Swamp: dim and green
      return {Hex(0x56684A), Hex(0x4E5B31), {0.31f, 0.35f, 0.28f}, 0.52f, {40.0f, -35.0f, 0.0f},
              true, {0.86f, 0.96f, 0.74f}};
    case 6:  // the test world: plain
      return {Hex(0xB8C4CC), Hex(0x8A969E), {0.36f, 0.36f, 0.36f}, 0.62f, {50.0f, -30.0f, 0.0f},
              true, {1.0f, 0.96f, 0.88f}};
    default:  // Water: bright and cool
      return {Hex(0x8FD3E8), Hex(0x2A7F9E), {0.40f, 0.44f, 0.50f}, 0.6f, {50.0f, -30.0f, 0.0f},
              true, {0.94f, 0.98f, 1.0f}};
  }
}

}  // namespace content
