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

// System<T> keeps a system some setting made on first use (the shadow quality, say): a second
// renderer would draw the frame twice.
void AddEngineSystems(Engine& e, Platform* platform) {
  e.System<InputSystem>();
  UiSystem& ui = e.System<UiSystem>();
  UiTouchInput::Attach(ui);
  e.System<PhysicsWorld>();
  // Both take the Tweens phase: tweens move things first, then animators pose over them.
  e.System<TweenSystem>();
  e.System<AnimatorSystem>();
  e.System<AudioSystem>();
  RenderSystem& renderer = e.System<RenderSystem>();
  if (platform && platform->hasGraphics()) renderer.AttachGraphics(platform->framebuffer());
  // The UI lays itself out in the Draw phase and is painted inside the renderer's UI pass.
  ui.paintsInDrawPhase = false;
  ui.SetPainter(&renderer.painter());
  renderer.AddPainter([&ui](Painter2D&) { ui.Paint(); });
}

}  // namespace engine
