// The game's sound: world music chosen by the scene's name, one-shot effects by name and the
// character's running loop, all silent while the player has switched sound off.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

  // The cues beyond the four named effects. The tonal ones are in the current world's key;
  // the glow wave has a note a cell of the route and the stair climb a pluck a step.
  enum class Cue {
    UiTap,           // a button pressed
    DropRefused,     // a piece let go where it cannot land
    FlyHome,         // a piece flying back to its waiting place
    GlowWave,        // the solved route lighting up, cell by cell
    StairClimb,      // the character climbing the end's stair, step by step
    PopupOpen,       // a popup coming in
    WorldUnlocked,   // a new world opened
    Purchase,        // clothes bought with gold
    RewardCollected  // a rewarded video's reward paid
  };
  // Made by the synthesizer of the scene's content: a cue's clip for a world ID and a count
  // (cells or steps; 0 for the others). Null leaves the cue silent.
  std::function<std::shared_ptr<engine::AudioClip>(Cue, int worldID, int count)> cueClip;
  // Plays a cue as an effect (layered over one still sounding); nothing while sound is off.
  // A cue asked for again in the same frame (a restart sends every piece home) sounds once.
  void PlayCue(Cue cue, int count = 0);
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
  // The player away: the music, the effects and the footsteps stop; back, the music starts
  // again (when sound is on) with its fade-in.
  void OnApplicationFocus(bool hasFocus) override;

 private:
  bool musicStarted_ = false;  // the music starts the first time the manager is enabled
  bool runWasPlaying_ = false;  // the footsteps sounded when the focus went
  std::vector<long long> cueFrames_;  // by cue: the frame it last sounded in
  bool musicWanted_ = false;   // asked for while pending, and not stopped since
};
