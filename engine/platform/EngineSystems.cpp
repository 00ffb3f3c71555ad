// The standard set of systems for the game and for scenes under test.
#include "engine/platform/EngineSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/AnimatorSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTouchInput.h"

namespace engine {
namespace {

// A system some setting made on first use (the shadow quality, say) is kept, not doubled.
template <class T>
T& Ensure(Engine& e) {
  if (T* existing = e.GetSystem<T>()) return *existing;
  return e.AddSystem<T>();
}

}  // namespace

void AddEngineSystems(Engine& e, Platform* platform) {
  Ensure<InputSystem>(e);
  UiSystem& ui = UiSystem::Get();
  UiTouchInput::Attach(ui);
  PhysicsWorld::Get();
  // Both take the Tweens phase: tweens move things first, then animators pose over them.
  TweenSystem::Get();
  AnimatorSystem::Get();
  AudioSystem::Get();
  RenderSystem& renderer = Ensure<RenderSystem>(e);
  if (platform && platform->hasGraphics()) renderer.AttachGraphics(platform->framebuffer());
  // The UI lays itself out in the Draw phase and is painted inside the renderer's UI pass.
  ui.paintsInDrawPhase = false;
  ui.SetPainter(&renderer.painter());
  renderer.AddPainter([&ui](Painter2D&) { ui.Paint(); });
}

}  // namespace engine
