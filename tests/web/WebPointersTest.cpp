// The browser's pointers as the game's fingers: numbering of the mouse and touches, page
// points to surface pixels with y up, cancelling, and delivery into the real input path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/internal/WebPointers.h"

using engine::internal::PointerEvent;
using engine::internal::WebPointers;

namespace {

// A 360 x 640 CSS px canvas 20 px from the page's left edge, 1080 x 1920 drawing pixels.
WebPointers Phone() {
  WebPointers p;
  // 1080 / 360 and 1920 / 640 both give 3 surface pixels for each CSS pixel, the factor behind the
  // expected numbers in the tests below.
  p.SetSurface(1080, 1920, 20.0, 0.0, 360.0, 640.0);
  return p;
}

// "D0" down of finger 0, "M1" a move of finger 1, "U0", "C2"...
std::string Trace(const std::vector<PointerEvent>& events) {
  std::string out;
  for (const PointerEvent& e : events) {
    // The letter is picked by the enum's numeric value, so the order of the kinds must stay down,
    // move, up, cancel; reordering them would garble every expected trace.
    const char kind = "DMUC"[static_cast<int>(e.kind)];
    out += (out.empty() ? "" : " ") + std::string(1, kind) + std::to_string(e.finger);
  }
  return out;
}

}  // namespace

TEST(WebPointers, NumbersTheMouseAndTouchesAsTheDesktopDoes) {
  // Each row plays its calls on a fresh WebPointers, and the lambdas capture nothing, which lets
  // them convert to plain function pointers.
  struct Case {
    const char* what;
    void (*play)(WebPointers&);
    const char* expected;
  };
  const Case cases[] = {
      {"the mouse is finger 0 and moves only while pressed",
       [](WebPointers& p) {
         // Hovering before the press, like the move after the release, must leave no event.
         p.MouseMove(30, 30);
         p.MouseDown(30, 30);
         p.MouseMove(40, 40);
         p.MouseUp(40, 40);
         p.MouseMove(50, 50);
       },
       "D0 M0 U0"},
      {"the first touch is 0, the second 1, whatever the browser's identifiers",
       [](WebPointers& p) {
         p.TouchStart(917, 30, 30);
         p.TouchStart(3, 60, 60);
         // Identifier 3 was given finger 1 at its start and keeps that number until it ends, even
         // though finger 0 is lifted first.
         p.TouchMove(3, 61, 61);
         p.TouchEnd(917, 30, 30);
         p.TouchEnd(3, 61, 61);
       },
       "D0 D1 M1 U0 U1"},
      {"a new touch takes the smallest free number",
       [](WebPointers& p) {
         p.TouchStart(1, 30, 30);
         p.TouchStart(2, 60, 60);
         p.TouchEnd(1, 30, 30);
         // Finger 0 came free when identifier 1 ended while identifier 2 still holds finger 1, so
         // the new touch becomes 0 and not 2.
         p.TouchStart(3, 90, 90);
       },
       "D0 D1 U0 D0"},
      {"the mouse waits while a finger holds 0, and a touch while the mouse does takes 1",
       [](WebPointers& p) {
         p.TouchStart(1, 30, 30);
         // This press is dropped, not queued: nothing appears when the touch ends, and the mouse
         // needs a second MouseDown to get finger 0.
         p.MouseDown(40, 40);
         p.TouchEnd(1, 30, 30);
         p.MouseDown(40, 40);
         p.TouchStart(2, 50, 50);
       },
       "D0 U0 D0 D1"},
      {"touches the game never saw down are ignored, a repeated start counts once",
       [](WebPointers& p) {
         p.TouchMove(5, 30, 30);
         p.TouchEnd(5, 30, 30);
         p.TouchCancel(5);
         p.TouchStart(6, 30, 30);
         p.TouchStart(6, 31, 31);
         // The mouse is not down here, so its release must not lift finger 0, which touch 6 is
         // holding.
         p.MouseUp(30, 30);
       },
       "D0"},
      {"the page going away cancels every held pointer once",
       [](WebPointers& p) {
         p.MouseDown(30, 30);
         p.TouchStart(8, 60, 60);
         p.CancelAll();
         p.CancelAll();
         // A late end for a touch already cancelled adds nothing, so the game sees one ending per
         // finger.
         p.TouchEnd(8, 60, 60);
       },
       "D0 D1 C1 C0"},
  };
  for (const Case& c : cases) {
    WebPointers p = Phone();
    c.play(p);
    // Nothing has been delivered, so pending still holds the row's whole history in order.
    EXPECT_EQ(Trace(p.pending()), c.expected) << c.what;
  }
}

TEST(WebPointers, PagePointsBecomeSurfacePixelsWithYUp) {
  struct Case {
    // The middle row works out as (200 - 20) * 3 = 540 across and (640 - 320) * 3 = 960 up; the
    // last gives (10 - 20) * 3 = -30 and (640 - 700) * 3 = -180.
    double x, y;  // page CSS px
    glm::vec2 surface;
  };
  const Case cases[] = {
      {20.0, 640.0, {0.0f, 0.0f}},        // the canvas's bottom-left corner
      {380.0, 0.0, {1080.0f, 1920.0f}},  // its top-right corner
      {200.0, 320.0, {540.0f, 960.0f}},  // its middle
      {10.0, 700.0, {-30.0f, -180.0f}},  // off the canvas: still placed, not clamped
  };
  const WebPointers p = Phone();
  for (const Case& c : cases) {
    const glm::vec2 s = p.ToSurface(c.x, c.y);
    EXPECT_FLOAT_EQ(s.x, c.surface.x) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(s.y, c.surface.y) << c.x << ", " << c.y;
  }
  // A canvas laid out at no size takes no division by zero.
  WebPointers empty;
  empty.SetSurface(0, 0, 0.0, 0.0, 0.0, 0.0);
  const glm::vec2 s = empty.ToSurface(5.0, 5.0);
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(WebPointers, DeliveredTouchesReachTheGameAsAFingerDoes) {
  engine::Engine engine;
  engine.AddSystem<engine::InputSystem>();
  // Input is read through static calls, so it is reset here and at the end to keep touches from
  // passing between tests.
  engine::Input::Reset();
  WebPointers p = Phone();
  p.TouchStart(42, 200.0, 320.0);
  // Deliver empties the pending list, but the test reads the touch only after a frame has run the
  // input system.
  p.Deliver();
  EXPECT_TRUE(p.pending().empty());
  engine.Frame(1.0f / 60.0f);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.y, 960.0f);
  // Finger 0 also shows as the left mouse button, so game code written for the mouse sees the
  // touch.
  EXPECT_TRUE(engine::Input::GetMouseButton(0));

  // The page point moves by (+10, -20) CSS pixels, which at scale 3 with y flipped becomes a delta
  // of (+30, +60).
  p.TouchMove(42, 210.0, 300.0);
  p.Deliver();
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).deltaPosition.x, 30.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).deltaPosition.y, 60.0f);

  p.TouchCancel(42);
  p.Deliver();
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
  engine::Input::Reset();
}
