// The envelope's level at a point in time.
#include "engine/audio/AdsrEnvelope.h"

#include <algorithm>

namespace engine {

float AdsrEnvelope::Level(float t, float duration) const {
  if (!(duration > 0.0f) || t < 0.0f || t > duration) return 0.0f;
  float a = std::max(attack, 0.0f);
  float d = std::max(decay, 0.0f);
  float r = std::max(release, 0.0f);
  // A sound shorter than its segments squeezes all three alike, so it still swells and fades.
  const float total = a + d + r;
  if (total > duration) {
    const float k = duration / total;
    a *= k;
    d *= k;
    r *= k;
  }
  const float s = std::clamp(sustain, 0.0f, 1.0f);
  const float releaseStart = duration - r;
  if (t >= releaseStart && r > 0.0f) {
    return s * (1.0f - (t - releaseStart) / r);  // the release always starts from sustain
  }
  if (t < a) return t / a;
  if (t < a + d) return 1.0f + (s - 1.0f) * (t - a) / d;
  return s;
}

}  // namespace engine
