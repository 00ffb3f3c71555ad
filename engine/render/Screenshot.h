// PNG files of frames: what --screenshot and the headless driver save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
 public:
  // RGBA8 pixels, rows from the top. False (and a log line) on bad sizes or a failed write.
  static bool WritePng(const std::string& path, int width, int height,
                       const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
