// Plays the game headless as a player would: Play on the home panel, then each level by real
// drags of every piece onto its solution anchor, Next, and on to the next level. Prints one
// JSON line per level (world, level, solved, game seconds, frames, live objects, heap bytes).
#pragma once

#include <iosfwd>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class GameLoop;
class GameObject;
}  // namespace engine

class BlockGroup;

class Autoplay {
 public:
  Autoplay(engine::Engine& engine, engine::GameLoop& loop, std::ostream& out);

  // Plays up to `levels` levels (0: until the world is completed). Returns 0 when every level
  // played was solved, 1 with `error` saying what went wrong otherwise.
  int Run(int levels, std::string& error);

 private:
  void Frames(int count);
  // Steps frames until `done` holds or `seconds` of game time passed; false on time-out.
  template <class Condition>
  bool WaitFor(Condition done, double seconds);
  bool Tap(const engine::GameObject& object);
  void Drag(glm::vec2 from, glm::vec2 to, int frames);
  bool DropPiece(BlockGroup& piece, int levelID, std::string& error);
  // After a solve: presses Next, or answers the world popup as a player staying in the world.
  // Sets `completed` when the world is completed.
  bool MoveOn(bool& completed, std::string& error);

  engine::Engine& engine_;
  engine::GameLoop& loop_;
  std::ostream& out_;
};
