// Reading engine::Input into the UI system, and routing drags to the elements that hear them.
#include "engine/ui/UiTouchInput.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The nearest active element at or above `object` that listens for drags; none when a scroll
// view comes first (it drags its content with that finger).
Selectable* DragTargetAbove(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& owned : t->gameObject().components()) {
      if (auto* s = dynamic_cast<Selectable*>(owned.get());
          s && s->isActiveAndEnabled() && s->hearsDrags()) {
        return s;
      }
      if (auto* scroll = dynamic_cast<ScrollRect*>(owned.get());
          scroll && scroll->isActiveAndEnabled()) {
        return nullptr;
      }
    }
  }
  return nullptr;
}

}  // namespace

void UiTouchInput::Attach(UiSystem& ui) {
  ui.pointerSource = [input = std::make_shared<UiTouchInput>()](UiSystem& u) { input->Feed(u); };
}

void UiTouchInput::Feed(UiSystem& ui) {
  for (const Touch& t : Input::touches()) {
    ui.ProcessPointer(t.fingerId, t.phase, t.position);
    RouteDrag(ui, t);
  }
  if (!Input::inputString().empty()) ui.ProcessText(Input::inputString());
  if (Input::GetKeyDown(Key::Backspace)) ui.ProcessKey(Key::Backspace);
  if (Input::GetKeyDown(Key::Enter)) ui.ProcessKey(Key::Enter);
}

void UiTouchInput::RouteDrag(UiSystem& ui, const Touch& touch) {
  if (touch.phase == TouchPhase::Began) {
    drags_.erase(touch.fingerId);
    Graphic* hit = ui.Raycast(touch.position);
    Selectable* target = hit ? DragTargetAbove(hit->gameObject()) : nullptr;
    if (target && target->IsInteractable()) {
      drags_[touch.fingerId] = Drag{target, touch.position, touch.position, false};
    }
    return;
  }
  auto found = drags_.find(touch.fingerId);
  if (found == drags_.end()) return;
  Drag& drag = found->second;
  Selectable* target = drag.target.get();
  const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  if (!target || !target->isActiveAndEnabled()) {
    // The element went away under the finger: the rest of this touch is nobody's drag.
    drags_.erase(found);
    return;
  }
  PointerEventData data{touch.fingerId, touch.position, drag.pressPosition,
                        touch.position - drag.lastPosition};
  if (touch.phase != TouchPhase::Canceled && touch.position != drag.lastPosition) {
    if (!drag.dragging && glm::length(touch.position - drag.pressPosition) >= ui.dragThreshold) {
      drag.dragging = true;
      target->onBeginDrag.Invoke(data);
    }
    drag.lastPosition = touch.position;
    // A listener may have destroyed or hidden the element.
    if (drag.dragging && drag.target && drag.target->isActiveAndEnabled()) {
      drag.target->onDrag.Invoke(data);
    }
  }
  if (!ends) return;
  const bool wasDragging = drag.dragging;
  Ref<Selectable> last = drag.target;
  drags_.erase(found);
  data.delta = glm::vec2(0.0f);
  if (wasDragging && last) last->onEndDrag.Invoke(data);
}

}  // namespace engine
