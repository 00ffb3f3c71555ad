// A colour written as 0xRRGGBB, as the look's colour tables give it.
#pragma once

#include <glm/glm.hpp>

namespace content {

constexpr glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

}  // namespace content
