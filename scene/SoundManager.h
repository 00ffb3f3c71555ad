// The game's sound: world music chosen by the scene's name, one-shot effects by name and the
// character's running loop, all silent while the player has switched sound off.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> instance;

  // not owned: the sources are components of this object or its children
  engine::Ref<engine::AudioSource> backgroundMusic;  // world music
  engine::Ref<engine::AudioSource> gameMusic;        // effects
  engine::Ref<engine::AudioSource> playerRunMusic;   // the character's running loop

  std::shared_ptr<engine::AudioClip> waterBackground, lavaBackground, forestBackground,
      swampBackground, underworldBackground;
  std::shared_ptr<engine::AudioClip> levelStart, blockDrag, blockDrop, neccessaryGet, run;

  // The world clips may come after the manager (they are made once the first frame is out):
  // until MusicArrived, asking for music waits for them instead of playing nothing.
  bool musicPending = false;
  void MusicArrived();

  // Starts the world music for the active scene; a scene without music of its own keeps the
  // clip that played before.
  void PlayBackgroundMusic();
  void StopBackgroundMusic();
  // Plays the effect held in the field of that name ("levelStart", "blockDrag", "blockDrop",
  // "neccessaryGet"); any other name logs one line and does nothing.
  void PlaySound(const std::string& clipName);
  // An effect: played over one still sounding rather than cutting it off.
  void PlaySingle(const std::shared_ptr<engine::AudioClip>& clip);
  void StopSound();
  void PlaySoundRun(bool isRun);

  // The world clip for a scene name, or null for a scene without music of its own.
  std::shared_ptr<engine::AudioClip> ClipForScene(const std::string& sceneName) const;

  void Awake() override;
  void OnEnable() override;

 private:
  bool musicStarted_ = false;  // the music starts the first time the manager is enabled
  bool musicWanted_ = false;   // asked for while pending, and not stopped since
};
