// The level generator's own random source: splitmix64 with the draws it needs written out, so
// a seed gives the same levels with every compiler and standard library.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class LevelRandom {
 public:
  explicit LevelRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Every value of [0, n) equally likely (draws past the last whole multiple of n are thrown
  // away); 0 when n is 0.
  std::uint64_t Below(std::uint64_t n) {
    if (n == 0) return 0;
    const std::uint64_t limit = ~0ull - (~0ull % n);
    std::uint64_t v = Next();
    while (v >= limit) v = Next();
    return v % n;
  }

  // A whole number from lo to hi, both included (lo when hi < lo).
  int Between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
  }

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t k = items.size(); k > 1; --k) {
      std::swap(items[k - 1], items[static_cast<std::size_t>(Below(k))]);
    }
  }

  // A seed for item `index` of a stream, independent of how many draws other items took.
  static std::uint64_t Derive(std::uint64_t seed, std::uint64_t index) {
    LevelRandom mix(seed ^ (index * 0xD1B54A32D192ED03ull));
    mix.Next();
    return mix.Next();
  }

 private:
  std::uint64_t state_;
};
