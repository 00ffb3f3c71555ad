// The autoplay drives only the real input path: fingers go in through engine::Input, so the
// touch sphere, the drag, the drop rule and the buttons see what a player's finger gives them.
#include "app/game/Autoplay.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps the heap; its header is not always installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "app/game/PlayPlan.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "ui/HouseAds.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/levelPopup.h"

namespace {

using ordered = nlohmann::ordered_json;

constexpr int kDragFrames = 24;      // a calm drag of 0.4 s
constexpr double kWaitSeconds = 30;  // no step of a level takes this long

// Run reads this once a level, before the first drag, so the printed numbers can be compared from
// board to board.
std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  // glibc counts blocks big enough to get their own mmap in another field, hblkhd, so they are not
  // in this number.
  return mallinfo2().uordblks;
#endif
}

// A button is ready once it shows, takes touches and has faded in.
bool Ready(const engine::GameObject* o) {
  // Null counts as not ready, so callers may pass a pointer they have not tested.
  if (!o || !o->activeInHierarchy()) return false;
  const auto* button = o->GetComponent<engine::Button>();
  if (button && !button->interactable()) return false;
  // Only a group on the object itself is read, and an object without a Button or a CanvasGroup
  // passes that test. The limit of 0.99 lets a fade that stops at 0.995 count as done.
  const auto* group = o->GetComponent<engine::CanvasGroup>();
  return !group || (group->alpha() >= 0.99f && group->interactable);
}

// Takes the last message found under the popup manager, or null when there is no manager or no
// message. MoveOn asks again in each frame instead of keeping the pointer while frames pass.
MessagePopup* OpenMessage() {
  if (!PopupManager::instance) return nullptr;
  auto popups = PopupManager::instance->gameObject().GetComponentsInChildren<MessagePopup>();
  return popups.empty() ? nullptr : popups.back();
}

}  // namespace

// The three references are kept, so engine, loop and stream must outlive this object.
Autoplay::Autoplay(engine::Engine& engine, engine::GameLoop& loop, std::ostream& out)
    : engine_(engine), loop_(loop), out_(out) {}

void Autoplay::Frames(int count) {
  for (int i = 0; i < count; ++i) loop_.Step();
}

// The condition is tested before the first step, so one that already holds costs no frame. It is
// tested again after each step and before the clock, so one that comes true in the last frame
// still counts. The limit runs on unscaledTime, not on the time field that Run reports as seconds.
template <class Condition>
bool Autoplay::WaitFor(Condition done, double seconds) {
  const double end = engine_.time().unscaledTime + seconds;
  while (!done()) {
    if (engine_.time().unscaledTime > end) return false;
    loop_.Step();
  }
  return true;
}

// Presses the middle of the object's screen rectangle with finger 0, with a frame between down and
// up so that the two arrive apart. True means only that the touch was given, not that anything
// reacted; false means the object has no RectTransform.
bool Autoplay::Tap(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const glm::vec2 p = rect->screenRect().center();
  engine::Input::QueuePointerDown(0, p);
  Frames(1);
  engine::Input::QueuePointerUp(0, p);
  Frames(2);
  return true;
}

// With 24 frames the finger is halfway at i = 12 and exactly at the end at i = 24, because i
// starts at 1. The whole gesture takes 2 + 24 + 2 + 2 = 30 frames.
void Autoplay::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  engine::Input::QueuePointerDown(0, from);
  Frames(2);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    engine::Input::QueuePointerMove(0, from + (to - from) * t);
    Frames(1);
  }
  Frames(2);  // the anchor settles in its cell before the finger lifts
  engine::Input::QueuePointerUp(0, to);
  Frames(2);
}

bool Autoplay::DropPiece(BlockGroup& piece, int levelID, std::string& error) {
  // Both ends are worked out before the finger goes down, while the piece still hangs at its
  // waiting place. DropPoint fills in the error itself when it finds no end point.
  const std::optional<glm::vec2> from = playplan::ScreenOf(piece.transform().position());
  const std::optional<glm::vec2> to = playplan::DropPoint(engine_, piece, levelID, &error);
  if (!to) return false;
  if (!from) {
    error = "level " + std::to_string(levelID) + ": no camera shows the waiting pieces";
    return false;
  }
  Drag(*from, *to, kDragFrames);
  // A busy game counts as success too, as Run takes that flag for the solve. When this is false
  // the error stays empty, and Run then writes its own.
  return piece.onBoard || Config::isGameBusy;
}

bool Autoplay::MoveOn(bool& completed, std::string& error) {
  completed = false;
  // Without a level popup this stays null, Ready(next) is false, and only a message can end the
  // wait.
  const engine::GameObject* next =
      levelPopup::instance ? levelPopup::instance->nextButton.get() : nullptr;
  MessagePopup* message = nullptr;
  const bool came = WaitFor(
      [&] {
        // Read afresh in each test, so once the wait succeeds the pointer comes from the current
        // frame, with no step in between.
        message = OpenMessage();
        return Ready(next) || (message && Ready(message->OKButtonObject.get()));
      },
      kWaitSeconds);
  if (!came) {
    error = "neither the level popup nor a message came after the solve";
    return false;
  }
  // Next wins when both are ready. Past this block next cannot be null: the wait ended either with
  // Next ready or with a ready message, and the latter alone is handled here.
  if (message && !Ready(next)) {
    // A copy, because Tap steps frames and the error below is built from the text afterwards.
    const std::string text = message->messageText ? message->messageText->text() : "";
    // The text is what tells this message from the others. No button is pressed; completed ends
    // Run's loop.
    if (text == "World Completed!") {
      completed = true;
      return true;
    }
    // Staying in this world: the second button goes on ("CONTINUE"), the first leaves it.
    engine::GameObject* stay = message->NoButtonObject ? message->NoButtonObject.get()
                                                       : message->OKButtonObject.get();
    if (!stay || !Tap(*stay)) {
      error = "the message \"" + text + "\" has no button to press";
      return false;
    }
    // The answer may bring another message or the level popup, so the wait starts over with its
    // full time.
    return MoveOn(completed, error);
  }
  if (!Tap(*next)) {
    error = "the level popup's Next button cannot be pressed";
    return false;
  }
  // From level 4 on, Next may bring an interstitial over everything: a player closes it once
  // its cross shows.
  if (HouseAds::instance && HouseAds::instance->isShowing(AdFormat::Interstitial)) {
    // The tests run in this order: the pointer must exist before it is waited for, and the cross
    // must be ready before it is tapped.
    const engine::GameObject* cross = HouseAds::instance->interstitialClose;
    if (!cross || !WaitFor([cross] { return Ready(cross); }, kWaitSeconds) || !Tap(*cross)) {
      error = "the interstitial after Next cannot be closed";
      return false;
    }
  }
  return true;
}

int Autoplay::Run(int levels, std::string& error) {
  if (!WaitFor([] { return HomePanel::instance && Ready(HomePanel::instance->playButton.get()) &&
                          LevelManager::instance && LevelManager::instance->isLevelsCreated; },
               kWaitSeconds)) {
    error = "the home panel's Play button never came";
    return 1;
  }
  Tap(*HomePanel::instance->playButton);
  int played = 0;
  bool allSolved = true;
  bool completed = false;
  while (!completed && (levels <= 0 || played < levels)) {
    if (!WaitFor([] { return playplan::Playable(); }, kWaitSeconds)) {
      error = "the board never became playable";
      return 1;
    }
    // A message over the new board (the second world's request to rate the game) is put
    // away first, as a player would: its close button, else its OK.
    if (MessagePopup* message = OpenMessage()) {
      const engine::GameObject* close = message->CloseButton.get();
      const engine::GameObject* ok = message->OKButtonObject.get();
      if (!WaitFor([&] { return Ready(close) || Ready(ok); }, kWaitSeconds) ||
          !Tap(Ready(close) ? *close : *ok) ||
          !WaitFor([] { return OpenMessage() == nullptr; }, kWaitSeconds)) {
        error = "a message over the board cannot be put away";
        return 1;
      }
    }
    const int level = LevelManager::instance->levelID;
    const int world = Config::WorldOrderIndex();
    const auto liveObjects = engine::Object::LiveCount();
    const auto heapBytes = HeapBytesInUse();
    const double startTime = engine_.time().time;
    const auto startFrame = engine_.time().frameCount;
    const std::size_t count = BlockGroupsManager::instance->waitingBlockGroups.size();
    for (std::size_t q = 0; q < count && !Config::isGameBusy; ++q) {
      BlockGroup* piece = BlockGroupsManager::instance->Group(q);
      if (piece && !DropPiece(*piece, level, error)) break;
    }
    const bool solved = Config::isGameBusy;
    allSolved = allSolved && solved;
    ++played;
    ordered line = {{"world", world},
                    {"level", level},
                    {"solved", solved},
                    {"seconds", engine_.time().time - startTime},
                    {"frames", engine_.time().frameCount - startFrame},
                    {"liveObjects", liveObjects},
                    {"heapBytes", heapBytes}};
    if (solved && !MoveOn(completed, error)) return 1;
    // The level is saved when the character sets off; by the next board it must be there.
    if (solved && !completed) WaitFor([] { return playplan::Playable(); }, kWaitSeconds);
    line["savedLevel"] = SaveManager::GetLevel(world);
    out_ << line.dump() << '\n' << std::flush;
    if (!solved) {
      if (error.empty()) error = "level " + std::to_string(level) + " was not solved";
      return 1;
    }
  }
  const ordered summary = {{"levels", played}, {"worldCompleted", completed}};
  out_ << summary.dump() << '\n' << std::flush;
  return allSolved ? 0 : 1;
}
