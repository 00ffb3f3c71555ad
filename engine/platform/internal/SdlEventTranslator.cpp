// SDL events to the game's touches, keys and text.
#include "engine/platform/internal/SdlEventTranslator.h"

#include <algorithm>

namespace engine::internal {
namespace {

// A key missing from this list becomes Key::Other, which Translate drops, so a new game key has to
// be mapped here before its presses arrive.
Key TranslateKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F12: return Key::F12;
    default: return Key::Other;
  }
}

using Kind = InputEvent::Kind;

}  // namespace

// Keeps the game's area inside the surface: the left edge is clamped first, then the width is cut
// to what remains. A surface 1000 wide with areaLeft 900 and areaWidth 300 ends up with an area
// 100 wide. An areaWidth of 0 or less clears both fields, which means the whole surface.
void SdlEventTranslator::SetSurface(int width, int height, float pixelsPerPoint, int areaLeft,
                                    int areaWidth) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
  areaLeft_ = areaWidth > 0 ? std::clamp(areaLeft, 0, width_ - 1) : 0;
  areaWidth_ = areaWidth > 0 ? std::min(areaWidth, width_ - areaLeft_) : 0;
}

// Expects a position already relative to the area, as FromWindow and FromTouch return it. The
// right edge is exclusive, and y is not tested.
bool SdlEventTranslator::InArea(glm::vec2 p) const {
  return areaWidth_ <= 0 || (p.x >= 0.0f && p.x < static_cast<float>(areaWidth_));
}

// Points become pixels before areaLeft_ is subtracted, because areaLeft_ is in pixels. With height
// 800, 2 pixels a point and areaLeft_ 100, the point (150, 100) becomes (200, 600).
glm::vec2 SdlEventTranslator::FromWindow(int x, int y) const {
  return {static_cast<float>(x) * pixelsPerPoint_ - static_cast<float>(areaLeft_),
          static_cast<float>(height_) - static_cast<float>(y) * pixelsPerPoint_};
}

// SDL gives touches as fractions of the whole window, so x scales by width_ and not by areaWidth_:
// 0.5 on a surface 1000 wide with areaLeft_ 200 gives 300.
glm::vec2 SdlEventTranslator::FromTouch(float nx, float ny) const {
  return {nx * static_cast<float>(width_) - static_cast<float>(areaLeft_),
          (1.0f - ny) * static_cast<float>(height_)};
}

// Looks up the game's number for an SDL finger. Without `create` an unknown id gives -1, which is
// how the moves and lifts of touches that were never accepted get ignored.
int SdlEventTranslator::Finger(SDL_FingerID id, bool create) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest free number, so two fingers are 0 and 1 however SDL numbers them; 0 is the
  // pointer the game reads as mouse button 0, so it waits while the mouse holds it.
  auto taken = [this](int n) {
    return (n == 0 && mouseDown_) ||
           std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; });
  };
  // If fingers 0 and 1 are down and 0 lifts, the next touch takes 0 again while the other keeps 1.
  int next = 0;
  while (taken(next)) ++next;
  fingers_[id] = next;
  return next;
}

bool SdlEventTranslator::FingerZeroHeld() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second == 0; });
}

// Updates mouseDown_ and fingers_ as it goes, so events must come in the order SDL reported them.
void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT: out.push_back({Kind::Quit}); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.push_back({Kind::Resized});
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A finger holds pointer 0: the mouse waits until it lifts. A press on the dark sides
      // of a wide window touches nothing of the game.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseDown_ &&
          !FingerZeroHeld() && InArea(FromWindow(e.button.x, e.button.y))) {
        // Set only for an accepted press, so the motion and release of a refused one are dropped
        // below.
        mouseDown_ = true;
        out.push_back({Kind::PointerDown, 0, FromWindow(e.button.x, e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      // InArea is not asked again: a drag that began inside goes on past the edges, where x may be
      // negative or beyond the area's width.
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        out.push_back({Kind::PointerMove, 0, FromWindow(e.motion.x, e.motion.y)});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        out.push_back({Kind::PointerUp, 0, FromWindow(e.button.x, e.button.y)});
      }
      break;
    case SDL_FINGERDOWN:
      // Leaving before Finger creates an entry means this touch stays unknown until it lifts, even
      // if it slides into the area.
      if (!InArea(FromTouch(e.tfinger.x, e.tfinger.y))) break;
      out.push_back({Kind::PointerDown, Finger(e.tfinger.fingerId, true),
                     FromTouch(e.tfinger.x, e.tfinger.y)});
      break;
    case SDL_FINGERMOTION:
      if (int id = Finger(e.tfinger.fingerId, false); id >= 0) {
        out.push_back({Kind::PointerMove, id, FromTouch(e.tfinger.x, e.tfinger.y)});
      }
      break;
    case SDL_FINGERUP:
      if (int id = Finger(e.tfinger.fingerId, false); id >= 0) {
        out.push_back({Kind::PointerUp, id, FromTouch(e.tfinger.x, e.tfinger.y)});
        // Erased only after its number went into the event; from here on that number is free for
        // another touch.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key k = TranslateKey(e.key.keysym.sym);
      // Repeats of a held key are dropped, so one hold gives one down and one up.
      if (k != Key::Other && !(e.type == SDL_KEYDOWN && e.key.repeat)) {
        InputEvent ev{Kind::Key};
        ev.key = k;
        ev.down = e.type == SDL_KEYDOWN;
        out.push_back(ev);
      }
      break;
    }
    case SDL_TEXTINPUT: {
      InputEvent ev{Kind::Text};
      ev.text = e.text.text;
      out.push_back(ev);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      // The system takes the game away mid-touch: every held finger is cancelled.
      for (const auto& [sdlId, id] : fingers_) out.push_back({Kind::PointerCancel, id});
      // With the entries gone, a late lift of a cancelled finger finds no number and sends no Up
      // after its Cancel.
      fingers_.clear();
      if (mouseDown_) out.push_back({Kind::PointerCancel, 0});
      mouseDown_ = false;
      break;
    default: break;
  }
}

// Keeps the order of the list, so a Down reaches Input before the Moves and the Up that follow it.
void SdlEventTranslator::Deliver(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case Kind::PointerDown: Input::QueuePointerDown(e.finger, e.position); break;
      case Kind::PointerMove: Input::QueuePointerMove(e.finger, e.position); break;
      case Kind::PointerUp: Input::QueuePointerUp(e.finger, e.position); break;
      case Kind::PointerCancel: Input::QueuePointerCancel(e.finger); break;
      case Kind::Key: Input::QueueKey(e.key, e.down); break;
      case Kind::Text: Input::QueueText(e.text); break;
      case Kind::Quit: case Kind::Resized: break;  // the backend's own business
    }
  }
}

}  // namespace engine::internal
