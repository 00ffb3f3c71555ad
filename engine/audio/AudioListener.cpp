// Master volume through the audio system.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Get().volume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetVolume(volume); }

}  // namespace engine
