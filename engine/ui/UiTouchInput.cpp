// Reading engine::Input into the UI system.
#include "engine/ui/UiTouchInput.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiTouchInput::Attach(UiSystem& ui) { ui.pointerSource = &UiTouchInput::Feed; }

void UiTouchInput::Feed(UiSystem& ui) {
  for (const Touch& t : Input::touches()) ui.ProcessPointer(t.fingerId, t.phase, t.position);
  if (!Input::inputString().empty()) ui.ProcessText(Input::inputString());
  if (Input::GetKeyDown(Key::Backspace)) ui.ProcessKey(Key::Backspace);
  if (Input::GetKeyDown(Key::Enter)) ui.ProcessKey(Key::Enter);
}

}  // namespace engine
