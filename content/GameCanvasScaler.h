// How every canvas of the game scales: laid out on a 1080 x 1920 portrait phone, halfway
// between its width and height on phones of other shapes, and by the height alone on anything
// wider than 9:16 (a tablet, a foldable, a desktop window), so the layout keeps its height and
// scale and the sides go out to the real edges.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace content {

engine::CanvasScaler& AddGameCanvasScaler(engine::GameObject& canvas);

}  // namespace content
