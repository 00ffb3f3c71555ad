// The device facts from GL ES queries, sysconf, /proc/cpuinfo and uname.
#include "engine/platform/DeviceInfo.h"

#include <GLES3/gl3.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

// glGetString returns null on failure, and a std::string must not be built from null, so that case
// becomes an empty string.
std::string GlText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Reading the error also clears it, so a limit the driver rejects gives 0 and leaves the next
// query unaffected.
int GlInt(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return glGetError() == GL_NO_ERROR ? static_cast<int>(value) : 0;
}

// The first "model name" line wins: "model name : X1" gives "X1". With no such line or no file,
// uname's machine type stands in, such as "aarch64".
std::string ProcessorModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) break;
    std::size_t start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  utsname u{};
  return uname(&u) == 0 ? std::string(u.machine) : std::string();
}

}  // namespace

DeviceInfo QueryDeviceInfo(bool graphicsContextCurrent) {
  DeviceInfo info;
  if (graphicsContextCurrent) {
    while (glGetError() != GL_NO_ERROR) {
    }  // an earlier fault must not count against these queries
    info.graphicsVendor = GlText(GL_VENDOR);
    info.graphicsRenderer = GlText(GL_RENDERER);
    info.graphicsVersion = GlText(GL_VERSION);
    // The version string decides whether a context answered; without it the limits keep their 0.
    info.graphics = !info.graphicsVersion.empty();
    if (info.graphics) {
      info.glesMajor = GlInt(GL_MAJOR_VERSION);
      info.glesMinor = GlInt(GL_MINOR_VERSION);
      info.maxTextureSize = GlInt(GL_MAX_TEXTURE_SIZE);
      info.maxCubeMapSize = GlInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
      info.maxDrawBuffers = GlInt(GL_MAX_DRAW_BUFFERS);
    }
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) {
    // Widened before multiplying, since long may have 32 bits: 4194304 pages of 4096 bytes give
    // 16384 MB.
    info.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  info.processorCount = processors > 0 ? static_cast<int>(processors) : 0;
  info.processorType = ProcessorModel();
  // gethostname may leave a cut-off name unterminated; the zeroed last byte, kept out of its
  // reach, ends it.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) info.hostName = host;
  return info;
}

}  // namespace engine
