// Drives a headless run from a script, as a player's fingers would: one JSON object a line,
// each one command. Touches go through the real input path, so the UI and the game take them
// exactly as they take a finger's.
//
//   {"down": [x, y]}  {"move": [x, y]}  {"up": [x, y]}     a finger ("finger": n, default 0)
//   {"tap": [x, y]}                                        down, a frame, up, a frame
//   {"press": "Canvas/Panel/PlayButton"}                   a tap on the middle of an object
//   {"drag": {"from": [x, y] or PATH, "to": [x, y] or PATH, "seconds": 0.3, "finger": 0}}
//       down at `from`, a move every frame along the straight line, up at `to`; a PATH is
//       where the object is when the drag starts ("seconds" and "finger" may be left out)
//   {"wait": {"frames": 30}}  {"wait": {"seconds": 1.5}}   let the game run
//   {"waitUntil": {"active": PATH}}  (or "exists", "gone"; "timeout": s, default 10)
//   {"dump": PATH}                                         one JSON line of state ("" = all)
//   {"state": {}}                                          one JSON line of the game's state
//       each object's path, activity, world position, and "screen": its UI rect
//       [x, y, width, height], or for a scene object "screenPoint": [x, y] where the main
//       camera shows its position (left out when it lies behind the camera); a UI element
//       also shows "alpha" (its alpha groups' product), a Text's "text", an Image's "color"
//       and, when filled, "fillAmount", and a button's "interactable" with
//       "groupsInteractable" (whether its alpha groups let it respond)
//   {"screenshot": "file.png"}                             the last frame drawn
//
// Points are pixels of the drawing surface, origin bottom-left, y up; seconds are the game's
// unscaled time. Empty lines and lines starting with '#' are skipped. The whole script is read
// and checked before anything runs; its first command comes after the first frame, when the
// scene is loaded and drawn.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameLoop;
class GameObject;
class RenderSystem;
}  // namespace engine

class ScriptDriver {
 public:
  struct Command {
    enum class Kind {
      Down, Move, Up, Tap, Press, Drag, WaitFrames, WaitSeconds, WaitUntil, Dump, State,
      Screenshot
    };
    // A point on screen given as pixels, or as an object's path (then `path` is not empty).
    struct Target {
      glm::vec2 point{0.0f};
      std::string path;
    };
    enum class Until { Active, Exists, Gone };
    Kind kind = Kind::Tap;
    int line = 0;           // in the script, from 1
    glm::vec2 point{0.0f};  // surface pixels
    int finger = 0;
    int frames = 0;
    double seconds = 0.0;
    Until until = Until::Active;
    double timeout = 10.0;  // s of unscaled time, for waitUntil
    std::string text;       // the path, or the screenshot's file
    Target from, to;        // a drag's ends; it takes `seconds`
  };

  // Reads a whole script. On a line it cannot use, nullopt and `error` names the line and why.
  static std::optional<std::vector<Command>> Parse(std::istream& script, std::string& error);

  ScriptDriver(engine::Engine& engine, engine::GameLoop& loop, engine::RenderSystem& renderer,
               std::ostream& out);

  // Runs the commands in order, stepping the loop where they wait. Returns 0 when every command
  // did what it says, or 1 with `error` naming the command that could not (an object that is
  // not there, a condition that never came, a screenshot that could not be written), or
  // 128 + the signal when a stop signal (engine::StopSignals) ended the run before its frame.
  int Run(const std::vector<Command>& commands, std::string& error);

 private:
  // Steps `count` frames; false, without stepping further, once a stop signal came.
  bool Frames(int count);
  bool Holds(const Command& c) const;
  bool PointOf(const engine::GameObject& object, glm::vec2& point) const;
  // The screen point of a target: its pixels, or where its object is shown. False with `why`
  // when the path names no active object or one that is not on screen.
  bool Resolve(const Command::Target& target, glm::vec2& point, std::string& why) const;
  void Dump(const std::string& path);

  engine::Engine& engine_;
  engine::GameLoop& loop_;
  engine::RenderSystem& renderer_;
  std::ostream& out_;
};
