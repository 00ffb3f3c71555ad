// Facts about the machine and its graphics that a report to a backend describes the device
// with: what the GL ES driver answers (renderer, version, limits) and what the system says
// (memory, processor, host name). Nothing here is used to draw.
#pragma once

#include <string>

namespace engine {

struct DeviceInfo {
  // Graphics: all empty or 0 without a current GL context.
  bool graphics = false;                // a GL ES context answered
  std::string graphicsVendor;           // GL_VENDOR
  std::string graphicsRenderer;         // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
  std::string graphicsVersion;          // GL_VERSION, e.g. "OpenGL ES 3.2 Mesa 22.3.6"
  int glesMajor = 0;                    // GL_MAJOR_VERSION
  int glesMinor = 0;                    // GL_MINOR_VERSION
  int maxTextureSize = 0;               // px
  int maxCubeMapSize = 0;               // px
  int maxDrawBuffers = 0;               // render targets at once
  // System.
  int systemMemoryMB = 0;               // physical memory
  int processorCount = 0;               // online processors
  std::string processorType;            // the processor's model name, or the machine type
  std::string hostName;
};

// Asks the driver only when `graphicsContextCurrent` (Platform::hasGraphics()); must then run
// on the thread that owns the context.
DeviceInfo QueryDeviceInfo(bool graphicsContextCurrent);

}  // namespace engine
