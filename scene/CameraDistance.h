// The camera's framing modes.
#pragma once

#include <cstdint>

enum class CameraDistance : std::int32_t {
  near = 0,
  middle = 1,
  far = 2,
  follow = 3,
  followEndPath = 4,
};
