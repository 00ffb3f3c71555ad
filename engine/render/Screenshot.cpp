// PNG writing through stb_image_write; the one place its implementation is compiled.
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Encodes RGBA8 pixels as a PNG in memory, then writes the finished bytes to disk. WritePng checks
// the path and the sizes, gives Collect to stb as its output callback with the byte vector as
// context, and opens the file only once encoding has worked, so a failed encode leaves an existing
// file untouched. Collect appends, so the result is the same however many pieces stb delivers.
void Collect(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), first, first + size);
}

}  // namespace

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    // The C file calls would stop at the zero and write somewhere else.
    Log::Error("screenshot: the file name is empty or holds a zero byte; nothing written");
    return false;
  }
  // The factors are widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, past what a
  // 32-bit int holds. A buffer longer than needed passes, and its tail is ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    Log::Error("screenshot: " + std::to_string(width) + " x " + std::to_string(height) +
               " does not match the pixels given; " + path + " not written");
    return false;
  }
  // Encoded in memory first: stb's own file writing does not notice a write that fails.
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(&Collect, &png, width, height, 4, rgba.data(), width * 4)) {
    Log::Error("screenshot: could not encode " + path);
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("screenshot: could not open " + path);
    return false;
  }
  // Flushing here brings out errors that buffered writes would otherwise hide until the close.
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() &&
                       std::fflush(file) == 0 && !std::ferror(file);
  // Closed on its own line, not inside the && chain above, so the file is released even after a
  // short write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    Log::Error("screenshot: could not write all of " + path + " (" +
               std::to_string(png.size()) + " bytes; is the disk full?)");
    return false;
  }
  return true;
}

}  // namespace engine
