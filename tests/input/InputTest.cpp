// Input over frames: touch phases and deltas, taps shorter than a frame, several fingers, the
// mouse as the first touch, keys and typed text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Drives the input layer through a real engine: tests queue raw pointer, key and text events, run
// a frame, and read through Input what that frame shows. Queued events stay invisible until the
// next frame. When a press and its release arrive together, they are spread over successive
// frames, so the expectations here are mostly lists of what one frame after another reports. The
// phase table goes through PhasesOver, which runs one frame per entry, and its rows share one
// engine and one input state, so each starts with a reset.
class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  InputTest() { engine.AddSystem<InputSystem>(); }
  void Frame() { engine.Frame(1.0f / 60.0f); }

  // Phases of finger 0 seen over frames, one queue of events before each frame ("-" when the
  // finger is not down).
  std::vector<std::string> PhasesOver(const std::vector<std::function<void()>>& frames) {
    // Indexed by the numeric value of the phase, so the order must match TouchPhase; a phase added
    // there needs its name here.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::vector<std::string> seen;
    for (const auto& queue : frames) {
      // A nullptr entry becomes an empty std::function, and calling that would throw. Skipping it
      // still runs the frame, which is how a row lets time pass with no events.
      if (queue) queue();
      Frame();
      seen.push_back(Input::touchCount() ? names[static_cast<int>(Input::GetTouch(0).phase)] : "-");
    }
    return seen;
  }
  using Phases = std::vector<std::string>;
};

// kB - kA is (30, 60), the delta the quick drag must report.
const glm::vec2 kA{100, 200};
const glm::vec2 kB{130, 260};

}  // namespace

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  struct Case {
    const char* what;
    std::vector<std::function<void()>> frames;
    Phases expected;
  };
  const Case cases[] = {
      {"press, hold, drag, hold, lift",
       {[] { Input::QueuePointerDown(0, kA); }, nullptr, [] { Input::QueuePointerMove(0, kB); },
        nullptr, [] { Input::QueuePointerUp(0, kB); }, nullptr},
       {"Began", "Stationary", "Moved", "Stationary", "Ended", "-"}},
      {"tap inside one frame is seen began, then ended",
       {[] {
          // Down and up are both queued before the first frame, yet the up is held back: frame one
          // shows Began, frame two Ended, frame three no touch.
          Input::QueuePointerDown(0, kA);
          Input::QueuePointerUp(0, kA);
        },
        nullptr, nullptr},
       {"Began", "Ended", "-"}},
      {"two taps inside one frame are two taps",
       {[] {
          // Four changes need four frames, one phase each and in queue order; the fifth frame
          // shows the finger gone.
          Input::QueuePointerDown(0, kA);
          Input::QueuePointerUp(0, kA);
          Input::QueuePointerDown(0, kB);
          Input::QueuePointerUp(0, kB);
        },
        nullptr, nullptr, nullptr, nullptr},
       {"Began", "Ended", "Began", "Ended", "-"}},
      {"cancelled by the system",
       {[] { Input::QueuePointerDown(0, kA); }, [] { Input::QueuePointerCancel(0); }, nullptr},
       {"Began", "Canceled", "-"}},
      {"up without down is ignored",
       {[] { Input::QueuePointerUp(0, kA); }, nullptr},
       {"-", "-"}},
  };
  for (const Case& c : cases) {
    // Without this a row would start with whatever touches and queued events the row before it
    // left.
    Input::Reset();
    EXPECT_EQ(PhasesOver(c.frames), c.expected) << c.what;
  }
}

TEST_F(InputTest, DeltaAndPositionOfAQuickDragKeepEveryStep) {
  // Down, two moves and up all arrive before one frame.
  Input::QueuePointerDown(0, kA);
  // The steps (10, 10) and (20, 50) must not show in the Began frame, which keeps kA and a zero
  // delta. They surface together in the Ended frame as (30, 60).
  Input::QueuePointerMove(0, {110, 210});
  Input::QueuePointerMove(0, kB);
  Input::QueuePointerUp(0, kB);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, kA);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, kB);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, kB - kA);

  // A slow drag: the delta is per frame, and resets while the finger rests.
  Frame();
  Input::QueuePointerDown(0, kA);
  Frame();
  Input::QueuePointerMove(0, kA + glm::vec2(5, 0));
  // Both moves give absolute positions, so the frame's delta is the whole way from kA, (8, 1), and
  // not the last step alone, (3, 1).
  Input::QueuePointerMove(0, kA + glm::vec2(8, 1));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 1));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
}

TEST_F(InputTest, SeveralFingersKeepTheirOwnPhasesInTheOrderTheyLanded) {
  Input::QueuePointerDown(3, kA);
  Frame();
  Input::QueuePointerDown(1, kB);
  // One frame handles both events, because the limit of one phase per frame applies to each finger
  // separately.
  Input::QueuePointerMove(3, kB);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // The lifted finger keeps index 0 for its Ended frame. Only the frame after drops it, and finger
  // 1 then moves from index 1 to index 0.
  Input::QueuePointerUp(3, kB);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

  // The echo is a global setting, so it must be switched back on; the check between is an EXPECT,
  // which does not leave the test early when it fails.
  Log::SetEcho(false);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // logged; a default touch, not a crash
  Log::SetEcho(true);
}

TEST_F(InputTest, MouseIsTheFirstTouchAndItsButtonTracksIt) {
  Input::QueuePointerMove(0, kA);  // hovering: a position, no touch, no button
  Frame();
  EXPECT_EQ(Input::mousePosition(), kA);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));

  // A click inside one frame: down in the first frame, up in the next.
  Input::QueuePointerDown(0, kB);
  Input::QueuePointerUp(0, kB);
  EXPECT_EQ(Input::mousePosition(), kA) << "queued events show only after the frame";
  struct Expect {
    bool down, held, up;
  };
  // One entry per frame: the press, the release held back from the same click, and a frame with
  // nothing left to report.
  for (const Expect e : {Expect{true, true, false}, Expect{false, false, true},
                         Expect{false, false, false}}) {
    Frame();
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
    EXPECT_EQ(Input::GetMouseButton(0), e.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), kB);
  }
}

TEST_F(InputTest, KeysShowOneChangePerFrameAndTextLastsOneFrame) {
  // The release waits for the second frame, like a short tap, while the text is delivered whole in
  // the first and gone in the second.
  Input::QueueKey(Key::Escape, true);
  Input::QueueKey(Key::Escape, false);
  Input::QueueText("12");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_EQ(Input::inputString(), "12");
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_EQ(Input::inputString(), "");

  // Held keys repeat their down event on some platforms; it is not a new press.
  Input::QueueKey(Key::Space, true);
  Frame();
  // The frame between the two events makes this a repeat of a key already held, not a second press
  // in one queue.
  Input::QueueKey(Key::Space, true);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
}
