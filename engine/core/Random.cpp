// PCG32 behind the engine's Random.
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

// Steps a 64-bit state and scrambles its old value into 32 bits, from which the float and int
// draws are made. Random's static calls share the current engine's source, so an added or
// reordered draw changes later results for the same seed.
void RandomSource::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

std::uint32_t RandomSource::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // With rot 0 the mask makes the left shift 0, not an undefined 32.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomSource::Value() {
  // 24 bits give every float step of [0, 1] with 1 itself reachable.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Range(-2, 3) spans 5, so a draw of 7 gives -2 + 2 = 0.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextU32() % span));
}

void Random::InitState(std::uint64_t seed) { source().Seed(seed); }
float Random::value() { return source().Value(); }
float Random::Range(float a, float b) { return source().Range(a, b); }
int Random::Range(int a, int b) { return source().Range(a, b); }
RandomSource& Random::source() { return Engine::Current().random(); }

}  // namespace engine
