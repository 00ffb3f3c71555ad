// World music by scene name, effects by name and the running loop, gated by the sound status.
#include "scene/SoundManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "services/Config.h"
#include "services/SaveManager.h"

engine::Ref<SoundManager> SoundManager::instance;

namespace {
// The music rises over this long instead of starting at full level (unscaled, so the test
// speed-up does not cut it short).
constexpr float kMusicFadeIn = 1.0f;  // s

using ClipField = std::shared_ptr<engine::AudioClip> SoundManager::*;
struct NamedEffect {
  const char* name;
  ClipField field;
};
// The effects the game asks for by name, each the field of the same name.
constexpr NamedEffect kEffects[] = {
    {"levelStart", &SoundManager::levelStart},
    {"blockDrag", &SoundManager::blockDrag},
    {"blockDrop", &SoundManager::blockDrop},
    {"neccessaryGet", &SoundManager::neccessaryGet},
};
}  // namespace

void SoundManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
  if (playerRunMusic) playerRunMusic->clip = run;
}

void SoundManager::OnEnable() {
  // A duplicate has already destroyed itself; only the registered manager starts the music.
  if (instance.get() != this || musicStarted_) return;
  musicStarted_ = true;
  PlayBackgroundMusic();
}

void SoundManager::OnApplicationFocus(bool hasFocus) {
  if (instance.get() != this) return;
  if (!hasFocus) {
    runWasPlaying_ = playerRunMusic && playerRunMusic->isPlaying();
    StopBackgroundMusic();
    StopSound();
    PlaySoundRun(false);
    return;
  }
  if (musicStarted_) PlayBackgroundMusic();
  if (runWasPlaying_) PlaySoundRun(true);
  runWasPlaying_ = false;
}

void SoundManager::PlayCue(Cue cue, int count) {
  if (!SaveManager::GetSoundStatus() || !cueClip) return;
  const auto slot = static_cast<std::size_t>(cue);
  if (cueFrames_.size() <= slot) cueFrames_.resize(slot + 1, -1);
  const long long frame = static_cast<long long>(engine().time().frameCount);
  if (cueFrames_[slot] == frame) return;
  cueFrames_[slot] = frame;
  if (auto clip = cueClip(cue, Config::WorldID(), count)) PlaySingle(clip);
}

std::shared_ptr<engine::AudioClip> SoundManager::ClipForScene(const std::string& sceneName) const {
  if (sceneName == "WaterScene") return waterBackground;
  if (sceneName == "UnderworldScene") return underworldBackground;
  if (sceneName == "LavaScene") return lavaBackground;
  if (sceneName == "SwampScene") return swampBackground;
  if (sceneName == "ForestScene") return forestBackground;
  return nullptr;
}

void SoundManager::MusicArrived() {
  musicPending = false;
  if (std::exchange(musicWanted_, false)) PlayBackgroundMusic();
}

void SoundManager::PlayBackgroundMusic() {
  if (!SaveManager::GetSoundStatus()) return;
  if (musicPending) {
    musicWanted_ = true;
    return;
  }
  if (!backgroundMusic) {
    engine::Log::Warning("SoundManager: PlayBackgroundMusic without a music source");
    return;
  }
  engine::AudioSource& source = *backgroundMusic;
  // A scene without music of its own (or a world clip not made) keeps the clip that played.
  const std::string& scene = engine().activeScene().name;
  if (auto clip = ClipForScene(scene)) source.clip = clip;
  if (!source.clip) {
    engine::Log::Warning("SoundManager: no music for scene \"" + scene + "\"");
    return;
  }
  engine::Tween::KillAll(source);
  source.volume = 0.0f;
  source.Play();
  engine::Tween::Field(&source, &engine::AudioSource::volume, 1.0f, kMusicFadeIn)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true);
}

void SoundManager::StopBackgroundMusic() {
  musicWanted_ = false;
  if (!backgroundMusic) return;
  engine::Tween::KillAll(*backgroundMusic);
  backgroundMusic->Stop();
}

void SoundManager::PlaySound(const std::string& clipName) {
  for (const NamedEffect& effect : kEffects) {
    if (clipName == effect.name) {
      PlaySingle(this->*effect.field);
      return;
    }
  }
  engine::Log::Warning("SoundManager: PlaySound(\"" + clipName + "\"): no such effect");
}

void SoundManager::PlaySingle(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!SaveManager::GetSoundStatus()) return;
  if (!clip) {
    engine::Log::Warning("SoundManager: PlaySingle without a clip");
    return;
  }
  if (!gameMusic) {
    engine::Log::Warning("SoundManager: PlaySingle without an effects source");
    return;
  }
  // An effect still sounding is not cut off: the new one layers over it.
  if (gameMusic->isPlaying()) {
    gameMusic->PlayOneShot(clip, 1.0f);
    return;
  }
  gameMusic->clip = clip;
  gameMusic->Play();
}

void SoundManager::StopSound() {
  if (gameMusic) gameMusic->Stop();
}

void SoundManager::PlaySoundRun(bool isRun) {
  if (!playerRunMusic) return;
  // Stopping never waits for the status: sound switched off mid-run must not leave the
  // footsteps looping.
  if (!isRun) {
    playerRunMusic->Stop();
    return;
  }
  if (!SaveManager::GetSoundStatus()) return;
  if (playerRunMusic->isPlaying()) return;
  if (!playerRunMusic->clip) playerRunMusic->clip = run;
  playerRunMusic->Play();
}
