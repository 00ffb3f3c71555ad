// Graphics switches on the current engine.
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Forwards each switch to RenderSystem or Time and stores nothing here, so a new shadow quality
// takes effect when RenderSystem next gathers a frame.
ShadowQuality QualitySettings::shadows() { return RenderSystem::Get().shadowQuality; }
void QualitySettings::SetShadows(ShadowQuality quality) { RenderSystem::Get().shadowQuality = quality; }
int QualitySettings::vSyncCount() { return Time::state().vSyncCount; }
// Clamped on the way in: 2 is stored as 1, -1 as 0.
void QualitySettings::SetVSyncCount(int count) { Time::state().vSyncCount = std::clamp(count, 0, 1); }
int QualitySettings::targetFrameRate() { return Time::targetFrameRate(); }
void QualitySettings::SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps); }

}  // namespace engine
