// The game's graphics switches: shadow quality, vertical sync and target frame rate. The last
// two live in the engine clock (engine::TimeState), where the frame loop reads them.
#pragma once

namespace engine {

enum class ShadowQuality {
  Disable,   // no shadows at all
  HardOnly,  // soft-shadow lights cast hard shadows
  All,       // hard and soft shadows as each light asks
};

class QualitySettings {
 public:
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality quality);
  static int vSyncCount();
  static void SetVSyncCount(int count);  // 0 off, 1 every refresh; others count as 1
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);  // -1 lets the platform choose
};

}  // namespace engine
