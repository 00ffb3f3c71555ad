// Builds the sound manager's object: a source each for music, effects and running, and the
// clips made by the synthesizers. The world music is made the frame after the manager, so a
// start's first frames do not wait for the synthesizer.
#include "content/audio/SoundManagerTemplate.h"

#include "content/audio/GameCues.h"
#include "content/audio/WorldMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "scene/SoundManager.h"

namespace content {
namespace {

engine::AudioSource& AddSource(engine::Engine& e, engine::GameObject& root, const char* name,
                               bool loop) {
  engine::GameObject& child = e.CreateGameObject(name, &root.transform());
  auto& source = child.AddComponent<engine::AudioSource>();
  source.loop = loop;
  return source;
}

// Once the first frame with the manager is out: the world clips, then the music asked for.
engine::Routine MakeWorldMusic(SoundManager& manager) {
  co_await engine::NextFrame();
  const WorldMusicClips& music = WorldMusic();
  manager.waterBackground = music.water;
  manager.forestBackground = music.forest;
  manager.lavaBackground = music.lava;
  manager.underworldBackground = music.underworld;
  manager.swampBackground = music.swamp;
  // The start-up scenes have no music of their own; they hear the first world's.
  if (manager.backgroundMusic && !manager.backgroundMusic->clip) {
    manager.backgroundMusic->clip = music.water;
  }
  manager.MusicArrived();
}

void Build(engine::Engine& e, engine::GameObject& root) {
  auto& manager = root.AddComponent<SoundManager>();
  const GameCueClips& cues = GameCues();
  manager.musicPending = true;
  manager.levelStart = cues.levelStart;
  manager.blockDrag = cues.blockDrag;
  manager.blockDrop = cues.blockDrop;
  manager.neccessaryGet = cues.neccessaryGet;
  manager.run = cues.run;
  manager.cueClip = &GameCue;

  engine::AudioSource& background = AddSource(e, root, "BackgroundMusic", true);
  manager.backgroundMusic = &background;
  manager.gameMusic = &AddSource(e, root, "GameMusic", false);
  manager.playerRunMusic = &AddSource(e, root, "PlayerRunMusic", true);
  manager.StartCoroutine(MakeWorldMusic(manager));
}

}  // namespace

engine::GameObject& CreateSoundManager(engine::Engine& e) {
  engine::GameObject& made = e.Instantiate(
      engine::Template{"SoundManager", [&e](engine::GameObject& root) { Build(e, root); }});
  // A second manager has already marked itself for destruction; the kept one is the answer.
  if (SoundManager::instance) return SoundManager::instance->gameObject();
  return made;
}

}  // namespace content
