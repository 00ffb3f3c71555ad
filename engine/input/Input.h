// Touch, pointer and key input of the current frame. The platform backend queues raw events;
// at the start of each frame they become touches with phases. The UI reads them first; the
// game's own touch handling reads the same raw touches.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // since last frame
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the desktop build use, independent of any platform's key codes.
enum class Key { Escape, Space, Enter, Backspace, Left, Right, Up, Down, F12, Other };

class Input {
 public:
  // --- read by game and UI ---
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();
  // The pointer as button 0: backends queue the mouse, and the first finger on a touch screen,
  // as finger 0. Other buttons read as never pressed.
  static glm::vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetKey(Key key);
  // Text typed this frame, UTF-8 (text input fields filter what they take).
  static const std::string& inputString();

  // --- fed by platform backends, and by tests driving the headless game ---
  static void QueuePointerDown(int fingerId, glm::vec2 position);
  static void QueuePointerMove(int fingerId, glm::vec2 position);
  static void QueuePointerUp(int fingerId, glm::vec2 position);
  static void QueuePointerCancel(int fingerId);
  static void QueueKey(Key key, bool down);
  static void QueueText(const std::string& utf8);
  static void SetTouchSupported(bool supported);  // true on a touch screen
  // Turns queued events into this frame's state; the input system calls it once a frame.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
