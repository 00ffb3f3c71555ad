// The path progress bar's hooks: the bar registers itself, and the calls keep their places.
#include "ui/PathProgress.h"

#include "engine/core/Singleton.h"

engine::Ref<PathProgress> PathProgress::instance;

void PathProgress::Awake() { engine::ClaimInstance(instance, this); }
void PathProgress::GlowPoints(int, EndDelegate, bool) {}
void PathProgress::GlowEndPoint() {}
void PathProgress::CreatePoints(int) {}
void PathProgress::SetLevelText(int) {}
void PathProgress::FadePathProgress(float, float, float) {}
