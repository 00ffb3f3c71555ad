// Input state of the frame, built from the events the platform queued since the last frame.
//
// Each finger and each key shows at most one change of state per frame (a touch begins, or it
// ends; a key goes down, or up). Events that would make a second change wait in the queue for
// the next frame, so a tap that went down and up between two frames is still seen as Began in
// one frame and Ended in the next.
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp };

struct Event {
  EventKind kind = EventKind::Move;
  int id = 0;  // finger id, or the key
  glm::vec2 position{0.0f};
};

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Other) + 1;

struct InputState {
  std::vector<Event> queue;
  std::vector<Touch> touches;  // in the order they began
  std::string pendingText;
  std::string text;
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> down{};
  std::array<bool, kKeyCount> up{};
  glm::vec2 mouse{0.0f};
  bool touchSupported = false;
};

InputState& State() {
  static InputState s;
  return s;
}

Touch* FindTouch(int fingerId) {
  for (Touch& t : State().touches) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

bool IsPointer(EventKind k) { return k != EventKind::KeyDown && k != EventKind::KeyUp; }

std::size_t KeyIndex(int key) {
  return std::min(static_cast<std::size_t>(key), kKeyCount - 1);
}

// Applies one pointer event; false when it has to wait for the next frame.
bool ApplyPointer(const Event& e) {
  InputState& s = State();
  Touch* t = FindTouch(e.id);
  const bool changedThisFrame = t && (t->phase == TouchPhase::Began || Finished(t->phase));
  switch (e.kind) {
    case EventKind::Down:
      if (t) {
        if (changedThisFrame) return false;
        // A second down without an up: the finger is still down, it only moved.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
      } else {
        s.touches.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
      }
      break;
    case EventKind::Move:
      if (t) {
        if (changedThisFrame) return false;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
      }
      break;
    case EventKind::Up:
    case EventKind::Cancel:
      if (!t) break;  // an up without a down (the press began before we listened)
      if (changedThisFrame) return false;
      if (e.kind == EventKind::Up) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
      } else {
        t->phase = TouchPhase::Canceled;
      }
      break;
    default:
      break;
  }
  if (e.id == 0 && e.kind != EventKind::Cancel) s.mouse = e.position;
  return true;
}

bool ApplyKey(const Event& e) {
  InputState& s = State();
  const std::size_t k = KeyIndex(e.id);
  if (s.down[k] || s.up[k]) return false;
  const bool pressed = e.kind == EventKind::KeyDown;
  if (s.held[k] == pressed) return true;  // repeat of the state it is already in
  s.held[k] = pressed;
  (pressed ? s.down : s.up)[k] = true;
  return true;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = State().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range (" +
               std::to_string(t.size()) + " touches)");
    return Touch{};
  }
  return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches; }
bool Input::touchSupported() { return State().touchSupported; }
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }
glm::vec2 Input::mousePosition() { return State().mouse; }

bool Input::GetMouseButton(int button) {
  if (button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && !Finished(t->phase);
}

bool Input::GetMouseButtonDown(int button) {
  if (button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
  if (button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && Finished(t->phase);
}

bool Input::GetKeyDown(Key key) { return State().down[KeyIndex(static_cast<int>(key))]; }
bool Input::GetKeyUp(Key key) { return State().up[KeyIndex(static_cast<int>(key))]; }
bool Input::GetKey(Key key) { return State().held[KeyIndex(static_cast<int>(key))]; }
const std::string& Input::inputString() { return State().text; }

void Input::QueuePointerDown(int fingerId, glm::vec2 p) {
  State().queue.push_back({EventKind::Down, fingerId, p});
}
void Input::QueuePointerMove(int fingerId, glm::vec2 p) {
  State().queue.push_back({EventKind::Move, fingerId, p});
}
void Input::QueuePointerUp(int fingerId, glm::vec2 p) {
  State().queue.push_back({EventKind::Up, fingerId, p});
}
void Input::QueuePointerCancel(int fingerId) {
  State().queue.push_back({EventKind::Cancel, fingerId, {}});
}
void Input::QueueKey(Key key, bool down) {
  State().queue.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, static_cast<int>(key), {}});
}
void Input::QueueText(const std::string& utf8) { State().pendingText += utf8; }

void Input::BeginFrame() {
  InputState& s = State();
  // What ended last frame is gone; what stays starts the frame at rest.
  std::erase_if(s.touches, [](const Touch& t) { return Finished(t.phase); });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  s.down.fill(false);
  s.up.fill(false);
  s.text = std::move(s.pendingText);
  s.pendingText.clear();

  // Once one event of a finger or key waits, every later one of it waits too, in order.
  std::vector<Event> waiting;
  std::vector<int> waitingFingers;
  std::vector<int> waitingKeys;
  for (const Event& e : s.queue) {
    const bool pointer = IsPointer(e.kind);
    auto& blocked = pointer ? waitingFingers : waitingKeys;
    const bool already = std::find(blocked.begin(), blocked.end(), e.id) != blocked.end();
    if (already || !(pointer ? ApplyPointer(e) : ApplyKey(e))) {
      waiting.push_back(e);
      if (!already) blocked.push_back(e.id);
    }
  }
  s.queue = std::move(waiting);
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
