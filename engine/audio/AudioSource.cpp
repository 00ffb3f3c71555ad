// Playing, stopping and one-shots of a sound source.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Keeps a source's playing state by a clock and mirrors it in voices of the audio system, which
// advances the positions each frame and drops finished one-shots. The clip reuses one voice from
// play to play, while each one-shot gets its own. Copying takes the settings but no playing state,
// voice or registration, since two sources holding one voice could stop each other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

// Only the volume is capped at 1; the scale is just kept from going negative, so volume 0.5 at
// scale 3 gives 1.5.
float AudioSource::Gain(float scale) const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

// The device cannot play backwards or stand still; the clock uses the same limits.
float AudioSource::Speed() const { return std::clamp(pitch, 0.01f, 8.0f); }

void AudioSource::Awake() { engine().System<AudioSystem>().Register(*this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

namespace {
bool CanPlay(const AudioSource& s, const char* what) {
  if (s.isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on \"") + s.name() + "\": " + what +
               " on a disabled source or an inactive object does nothing");
  return false;
}
}  // namespace

void AudioSource::Play() {
  if (!CanPlay(*this, "Play")) return;
  if (!clip) {
    Log::Warning("AudioSource on \"" + name() + "\": Play without a clip");
    return;
  }
  position_ = 0.0;
  // A clip without samples has length 0 and never counts as playing.
  playing_ = clip->length() > 0.0f;
  if (!playing_) {
    // Nothing to play, but what played before must not go on under a quiet source.
    if (voice_) engine().System<AudioSystem>().StopVoice(voice_);
    return;
  }
  engine().System<AudioSystem>().Register(*this);
  // Passing the old voice restarts it in place, and 0 asks for a new one. Without a device the
  // result is 0, yet playing_ stays true and the clock runs on.
  voice_ = engine().System<AudioSystem>().PlayVoice(voice_, *clip, Gain(1.0f), Speed(), loop);
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0.0;
  if (oneShots_.empty() && !voice_) return;
  AudioSystem& audio = engine().System<AudioSystem>();
  // The clip's voice is only stopped, ready for the next Play; one-shot voices are released
  // because clearing the list forgets them.
  if (voice_) audio.StopVoice(voice_);
  for (const OneShot& s : oneShots_) audio.ReleaseVoice(s.voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on \"" + name() + "\": PlayOneShot without a clip");
    return;
  }
  if (!CanPlay(*this, "PlayOneShot")) return;
  if (oneShot->length() <= 0.0f) return;
  AudioSystem& audio = engine().System<AudioSystem>();
  audio.Register(*this);
  OneShot s;
  s.voice = audio.PlayVoice(0, *oneShot, Gain(volumeScale), Speed(), false);
  // Moved only after PlayVoice has read the clip; the entry then keeps it alive until the one-shot
  // ends.
  s.clip = std::move(oneShot);
  s.volumeScale = volumeScale;
  oneShots_.push_back(std::move(s));
}

}  // namespace engine
