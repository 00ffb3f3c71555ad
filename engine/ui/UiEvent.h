// A list of listeners the UI calls back (a button's click, an input field's edits, a drag
// over an element), and what a drag tells its listeners.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One step of a finger's drag over a UI element, in screen pixels (origin bottom-left, y up).
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // where the finger is now
  glm::vec2 pressPosition{0.0f};  // where it came down
  glm::vec2 delta{0.0f};          // since the last step the element heard
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Listeners may add or remove listeners while they run; the call goes to the list as it
  // stood when Invoke began.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (const Entry& e : copy) {
      if (e.listener) e.listener(args...);
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
