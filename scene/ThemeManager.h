// The colours of each world: cells, block tops and sides, lines, glow, progress bar, hint icon
// background, impassable-piece marking and scenery tint, picked by the current world.
#pragma once

#include <array>

#include <glm/vec4.hpp>

class ThemeManager {
 public:
  ThemeManager() = delete;

  // One colour per table entry; entries 1 to 4 belong to Water, Forest, Lava and Underworld,
  // entry 0 to every other world (Swamp and the test world).
  using Table = std::array<glm::vec4, 5>;
  static const Table InnerBaseColor;
  static const Table InnerConnectColor;
  static const Table ProgressBarColor;
  static const Table InnerGlowColor;
  static const Table BottomBlockColor;
  static const Table TopBlockColor;
  static const Table EnvironmentColor;
  static const Table IconBackground;
  static const Table UnableBlockColor;

  static glm::vec4 GetInnerBaseColor();
  static glm::vec4 GetInnerConnectColor();
  static glm::vec4 GetInnerGlowColor();
  static glm::vec4 GetBottomBlockColor();
  static glm::vec4 GetTopBlockColor();
  static glm::vec4 GetEnvironmentColor();
  static glm::vec4 GetProgressBarColor();
  static glm::vec4 GetIconBackgroundColor();
  static glm::vec4 GetUnableBlockColor();

  // The entry of `table` for the current world (Config::WorldID()).
  static glm::vec4 Lookup(const Table& table);
};
