// A stair step: painted and lit the first time it shows.
#include "scene/EndStep.h"

#include "scene/LineDrawer.h"
#include "scene/ThemeManager.h"

void EndStep::Start() {
  LineDrawer::PaintPart(bottomObject.get(), ThemeManager::GetBottomBlockColor());
  LineDrawer::PaintPart(topObject.get(), ThemeManager::GetTopBlockColor());
  if (LineDrawer* lines = GetComponent<LineDrawer>()) lines->GlowColorOn(0.2f, 0.0f);
}
