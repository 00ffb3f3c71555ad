// An attack-decay-sustain-release envelope shaping a sound's loudness over its length.
#pragma once

namespace engine {

struct AdsrEnvelope {
  float attack = 0.01f;   // s from silence to full level
  float decay = 0.05f;    // s from full level down to the sustain level
  float sustain = 0.7f;   // level held until the release, 0..1
  float release = 0.1f;   // s to silence, ending at the sound's end

  // Level at `t` seconds into a sound of `duration` seconds: linear segments, the release
  // ending with the sound. A sound shorter than attack + decay + release squeezes all three.
  float Level(float t, float duration) const;
};

}  // namespace engine
