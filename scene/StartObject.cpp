// The start cell: painted in the world's colours, and the entry line toward the last stair.
#include "scene/StartObject.h"

#include "engine/core/Log.h"
#include "scene/LineDrawer.h"
#include "scene/ThemeManager.h"

void StartObject::Awake() {
  BoardBlock::Awake();  // the bottom and top faces
  LineDrawer::PaintPart(innerPointHole.get(), ThemeManager::GetTopBlockColor());
}

void StartObject::DrawLineByLastEndObject(bool toRight) {
  LineDrawer* lines = GetComponent<LineDrawer>();
  if (!lines) {
    engine::Log::Warning("StartObject::DrawLineByLastEndObject: \"" + name() +
                         "\" has no line drawer");
    return;
  }
  // A stair along +X arrives from the left, one along +Z from below.
  lines->DrawLines(false, !toRight, toRight, false, 0.5f);
}
