// The SDL side of the backends: window events become the game's touches (the mouse and the
// first touch as finger 0, y flipped, HiDPI scaled, SDL's duplicate touch-mouse events dropped,
// small finger numbers reused), and the desktop backend opens its window where SDL has a driver
// for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/internal/SdlEventTranslator.h"

using namespace engine;
using engine::internal::InputEvent;
using Kind = InputEvent::Kind;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST(SdlEventTranslator, MouseIsFingerZeroWithYFlippedAndHiDpiScaled) {
  internal::SdlEventTranslator t;
  t.SetSurface(400, 800, 2.0f);
  std::vector<InputEvent> out;
  t.Translate(Mouse(SDL_MOUSEMOTION, 5, 5), out);  // hovering is no touch
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), out);
  t.Translate(Mouse(SDL_MOUSEMOTION, 30, 20), out);
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID), out);  // a touch's echo
  t.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 400), out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, Kind::PointerDown);
  EXPECT_EQ(out[0].finger, 0);
  EXPECT_EQ(out[0].position, glm::vec2(20, 760));
  EXPECT_EQ(out[1].kind, Kind::PointerMove);
  EXPECT_EQ(out[1].position, glm::vec2(60, 760));
  EXPECT_EQ(out[2].kind, Kind::PointerUp);
  EXPECT_EQ(out[2].position, glm::vec2(60, 0));
}

// A window wider than the game shows it in a column: positions count from the column's left
// edge, and a press on the dark sides reaches nothing, while a drag that leaves the column
// still moves and lifts.
TEST(SdlEventTranslator, AColumnInAWideWindowTakesItsOwnTouchesOnly) {
  internal::SdlEventTranslator t;
  t.SetSurface(2000, 800, 2.0f, 500, 1000);  // 1000 x 400 points, the column from 250 to 750
  std::vector<InputEvent> out;
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), out);  // the left side
  t.Translate(Mouse(SDL_MOUSEBUTTONUP, 100, 100), out);
  t.Translate(Finger(SDL_FINGERDOWN, 7, 0.9f, 0.5f), out);  // the right side
  t.Translate(Finger(SDL_FINGERUP, 7, 0.9f, 0.5f), out);
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 250, 0), out);  // the column's top-left corner
  t.Translate(Mouse(SDL_MOUSEMOTION, 900, 200), out);     // dragged out to the right
  t.Translate(Mouse(SDL_MOUSEBUTTONUP, 900, 200), out);
  t.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), out);  // the middle of the window
  struct Expected {
    Kind kind;
    int finger;
    glm::vec2 position;
  };
  const Expected expected[] = {
      {Kind::PointerDown, 0, {0, 800}},
      {Kind::PointerMove, 0, {1300, 400}},
      {Kind::PointerUp, 0, {1300, 400}},
      {Kind::PointerDown, 0, {500, 400}},
  };
  ASSERT_EQ(out.size(), std::size(expected));
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].kind, expected[i].kind);
    EXPECT_EQ(out[i].finger, expected[i].finger);
    EXPECT_EQ(out[i].position, expected[i].position);
  }
}

TEST(SdlEventTranslator, TouchesGetSmallFingerNumbersThatAreReused) {
  internal::SdlEventTranslator t;
  t.SetSurface(400, 800, 1.0f);
  std::vector<InputEvent> out;
  t.Translate(Finger(SDL_FINGERDOWN, 987, 0.25f, 0.75f), out);
  t.Translate(Finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f), out);
  t.Translate(Finger(SDL_FINGERMOTION, 555, 1.0f, 0.0f), out);
  t.Translate(Finger(SDL_FINGERUP, 987, 0.25f, 0.75f), out);
  t.Translate(Finger(SDL_FINGERMOTION, 987, 0.3f, 0.3f), out);  // already lifted: ignored
  t.Translate(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f), out);
  struct Expected {
    Kind kind;
    int finger;
    glm::vec2 position;
  };
  const Expected expected[] = {
      {Kind::PointerDown, 0, {100, 200}}, {Kind::PointerDown, 1, {200, 400}},
      {Kind::PointerMove, 1, {400, 800}}, {Kind::PointerUp, 0, {100, 200}},
      {Kind::PointerDown, 0, {0, 0}},
  };
  ASSERT_EQ(out.size(), std::size(expected));
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].kind, expected[i].kind);
    EXPECT_EQ(out[i].finger, expected[i].finger);
    EXPECT_EQ(out[i].position, expected[i].position);
  }
  out.clear();
  SDL_Event away{};
  away.type = SDL_APP_WILLENTERBACKGROUND;
  t.Translate(away, out);  // fingers 0 and 1 are held: both are cancelled
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::PointerCancel);
  EXPECT_EQ(out[0].finger + out[1].finger, 1);
}

TEST(SdlEventTranslator, TheMouseAndAFingerNeverHoldPointerZeroAtOnce) {
  internal::SdlEventTranslator t;
  t.SetSurface(400, 800, 1.0f);
  std::vector<InputEvent> out;
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), out);
  t.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), out);  // the mouse holds 0
  t.Translate(Mouse(SDL_MOUSEBUTTONUP, 10, 10), out);
  t.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), out);
  t.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), out);  // 0 is free again
  t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20), out);     // the finger holds 0: ignored
  t.Translate(Mouse(SDL_MOUSEBUTTONUP, 20, 20), out);
  const std::pair<Kind, int> expected[] = {
      {Kind::PointerDown, 0}, {Kind::PointerDown, 1}, {Kind::PointerUp, 0},
      {Kind::PointerUp, 1},   {Kind::PointerDown, 0},
  };
  ASSERT_EQ(out.size(), std::size(expected));
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].kind, expected[i].first);
    EXPECT_EQ(out[i].finger, expected[i].second);
  }
}

TEST(SdlEventTranslator, KeysWithoutRepeatsAndTypedText) {
  internal::SdlEventTranslator t;
  std::vector<InputEvent> out;
  t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), out);
  t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), out);  // held down: a repeat
  t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_q), out);          // no key the game knows
  t.Translate(KeyEvent(SDL_KEYUP, SDLK_ESCAPE), out);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "42", sizeof text.text.text);
  t.Translate(text, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].key, Key::Escape);
  EXPECT_TRUE(out[0].down);
  EXPECT_FALSE(out[1].down);
  EXPECT_EQ(out[2].kind, Kind::Text);
  EXPECT_EQ(out[2].text, "42");
}

TEST(DesktopPlatform, OpensItsPortraitWindowAndHearsQuit) {
  // No display here: the offscreen driver, asked for by name, stands in for one.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = CreateDesktopPlatform();
  ASSERT_TRUE(platform->Init());
  EXPECT_TRUE(platform->hasGraphics());
  EXPECT_EQ(platform->width(), 540);
  EXPECT_EQ(platform->height(), 960);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_FALSE(platform->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  platform->PollEvents();
  EXPECT_TRUE(platform->quitRequested());
  EXPECT_FALSE(platform->DeviceLanguage().empty());
  platform.reset();
  unsetenv("SDL_VIDEODRIVER");
}

TEST(DesktopPlatform, TouchesAfterAResizePlaceByTheNewSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto platform = CreateDesktopPlatform();
  ASSERT_TRUE(platform->Init());
  Input::Reset();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  // The window grows taller, and a click lands before the game polls again: both arrive in
  // one poll, the click 100 points below the new top edge.
  SDL_SetWindowSize(window, 540, 1200);
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
  down.button.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&down);
  platform->PollEvents();
  EXPECT_EQ(platform->height(), 1200);
  EXPECT_EQ(Screen::height(), 1200);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 1100));
  Input::Reset();
  platform.reset();
  unsetenv("SDL_VIDEODRIVER");
}

// Resized wider than its widest aspect, the window keeps the game in a column in its middle:
// the screen is the column, drawn from its offset, and a click places within it. Narrowed
// again, the game has the whole window back.
TEST(DesktopPlatform, AWindowWiderThanTheGameShowsItInAColumn) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  PlatformConfig config;
  config.widestAspect = 16.0f / 9.0f;
  auto platform = CreateDesktopPlatform(config);
  ASSERT_TRUE(platform->Init());
  Input::Reset();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  struct Case {
    int width, height;  // the window
    int gameWidth, left;
  };
  for (const Case c : {Case{1600, 600, 1066, 267}, Case{1000, 600, 1000, 0}, Case{540, 960, 540, 0}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    SDL_SetWindowSize(window, c.width, c.height);
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, c.left + 40, 100);
    down.button.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&down);
    SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, c.left + 40, 100);
    up.button.windowID = down.button.windowID;
    SDL_PushEvent(&up);
    platform->PollEvents();
    EXPECT_EQ(platform->width(), c.gameWidth);
    EXPECT_EQ(Screen::width(), c.gameWidth);
    EXPECT_EQ(Screen::height(), c.height);
    EXPECT_EQ(Screen::originX(), c.left);
    EXPECT_EQ(Screen::originY(), 0);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40, c.height - 100));
    Input::Reset();
  }
  platform.reset();
  Screen::SetOrigin(0, 0);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
