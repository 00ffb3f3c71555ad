// A seedable random source with the ranges the game uses; the same seed gives the same run on
// every platform (no standard-library distributions, whose results differ between libraries).
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  float Value();                            // [0, 1]
  float Range(float minInclusive, float maxInclusive);
  int Range(int minInclusive, int maxExclusive);  // min when the range is empty

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

// The current engine's random source.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  static float value();
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static RandomSource& source();
};

}  // namespace engine
