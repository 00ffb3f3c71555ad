// Keeps the level catalogue of every world and the current level index; survives scene changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "levels/Level.h"

class LevelManager : public engine::Component {
 public:
  static engine::Ref<LevelManager> instance;

  static constexpr float httpTimeout = 2.0f;  // s the test world's level text may take

  std::int32_t levelID = 0;  // current level index in the current world; 0 is the home level
  // World order index (0 to 5) to level index to level; key 0 of every world is the home level.
  std::map<int, std::map<int, std::shared_ptr<const Level>>> WorldsLevels;
  bool isLevelsCreated = false;    // a catalogue build has finished
  bool isNextLevelLoaded = false;  // the next board is built and not yet raised
  // The test world's level text is being downloaded: the catalogue will be built again.
  bool isLevelTextDownloading = false;
  std::string remoteLeveltext = BuiltInLevelText();  // the text the catalogue is built from

  // The running world scene's board, wired by its board manager: the level flow asks for a new
  // board or a restart without reaching up into the scene.
  struct BoardHooks {
    std::function<void()> resetBoard;             // empties the board's matrices
    std::function<void(int levelID)> initGame;    // builds a level beyond the current board
    std::function<void()> restartBoard;           // fresh fill matrix, every piece sent home
  };
  BoardHooks board;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Moves on once the character sets off: saves and builds the next level; past a world's last
  // level nothing is built and only the world's completion is saved.
  void LoadNextLevel();
  // Sends every piece home on a fresh fill matrix; ignored while the game is busy.
  void RestartLevel();
  void OnSceneLoaded(const engine::SceneInfo& scene);
  // The test world's level text from the level server (InstallSettings::levelServerUrl +
  // "/level/json/test", httpTimeout), then the catalogue rebuilt from it; on any failure, or with no
  // server configured, rebuilt from the current text.
  engine::Routine GetLevelTextOnline();

  // The six world maps, each holding only the home level under key 0.
  void CreatedHomeSceneLevel();
  // Fills the world maps from remoteLeveltext. A text that cannot be played is refused whole
  // with one log line; the first build then uses the configured built-in text, so play can
  // start, and a later build keeps the levels already built.
  void CreateAllLevels();
  // A completed world whose catalogue now holds more levels than it had when it was
  // completed plays on: its saved level becomes the first new one and the mark is cleared.
  void ResumeGrownWorlds();

  // Lookups in the current world (Config::WorldOrderIndex). An index the world does not hold
  // gets a log line and the empty answer.
  const CellMatrix& GetLevelBoardType(int levelIndex) const;
  const std::map<std::int32_t, CellMatrix>& GetLevelBlockType(int levelIndex) const;
  const std::vector<Cell>& GetLevelPaths(int levelIndex) const;
  std::int32_t getRemoteIDFromLevelIndex(int levelIndex) const;
  // The first level of the current world, in index order, with that remote id; -1 if none.
  int getLevelIndexFromRemoteID(std::int32_t remoteID) const;

  // The level under an index of a world, or null.
  const Level* FindLevel(int orderIndex, int levelIndex) const;
  // Levels in a world's map, the home level included (0 when the world has no map).
  int LevelCount(int orderIndex) const;

  // The home level shared by every world: 3 x 3, the end at (0, 0), every other cell empty.
  static std::shared_ptr<const Level> HomeLevel();
  // The second built-in level text, the initial remoteLeveltext.
  static std::string BuiltInLevelText();

 private:
  int sceneListener_ = 0;
  const Level& CurrentLevel(int levelIndex) const;
  // Stores every world of a read text; true when the text could be read.
  bool Fill(const std::string& text, std::string& fault);
};
