// Builds the sound manager's object: a source each for music, effects and running, and the
// clips made by the synthesizers.
#include "content/audio/SoundManagerTemplate.h"

#include "content/audio/GameCues.h"
#include "content/audio/WorldMusic.h"
#include "engine/audio/AudioSource.h"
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

void Build(engine::Engine& e, engine::GameObject& root) {
  auto& manager = root.AddComponent<SoundManager>();
  const WorldMusicClips& music = WorldMusic();
  const GameCueClips& cues = GameCues();
  manager.waterBackground = music.water;
  manager.forestBackground = music.forest;
  manager.lavaBackground = music.lava;
  manager.underworldBackground = music.underworld;
  manager.swampBackground = music.swamp;
  manager.levelStart = cues.levelStart;
  manager.blockDrag = cues.blockDrag;
  manager.blockDrop = cues.blockDrop;
  manager.neccessaryGet = cues.neccessaryGet;
  manager.run = cues.run;
  manager.cueClip = &GameCue;

  engine::AudioSource& background = AddSource(e, root, "BackgroundMusic", true);
  // The start-up scenes have no music of their own; they hear the first world's.
  background.clip = music.water;
  manager.backgroundMusic = &background;
  manager.gameMusic = &AddSource(e, root, "GameMusic", false);
  manager.playerRunMusic = &AddSource(e, root, "PlayerRunMusic", true);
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
