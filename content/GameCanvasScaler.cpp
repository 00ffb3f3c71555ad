// The game's canvas scaling.
#include "content/GameCanvasScaler.h"

namespace content {

engine::CanvasScaler& AddGameCanvasScaler(engine::GameObject& canvas) {
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.matchWidthOrHeight = 0.5f;
  scaler.matchWhenWider = 1.0f;
  return scaler;
}

}  // namespace content
