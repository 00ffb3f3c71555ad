// The level catalogue and the level flow: building the catalogue from the level text, lookups,
// moving on to the next level and restarting one.
#include "levels/LevelManager.h"

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/net/HttpClient.h"
#include "puzzle/BoardTypes.h"
#include "levels/Join.h"
#include "levels/RemoteLevelCollection.h"
#include "services/Config.h"
#include "services/InstallSettings.h"
#include "services/SaveManager.h"

extern const unsigned char data_level_manager_levels[];
extern const std::size_t data_level_manager_levels_size;

engine::Ref<LevelManager> LevelManager::instance;

void LevelManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  WorldsLevels.clear();
}

void LevelManager::Start() {
  levelID = SaveManager::GetLevel(Config::WorldOrderIndex());
  // The catalogue is built once a process; a manager started later finds it already there.
  if (isLevelsCreated) return;
  CreatedHomeSceneLevel();
  if (Config::WorldOrderIndex() == Config::testWorldOrderIndex) {
    StartCoroutine(GetLevelTextOnline());
    return;
  }
  remoteLeveltext = Config::remoteLeveltext;
  CreateAllLevels();
}

void LevelManager::OnEnable() {
  if (instance.get() != this || sceneListener_ != 0) return;
  engine::Ref<LevelManager> self(this);
  sceneListener_ = engine().AddSceneLoadedListener([self](const engine::SceneInfo& scene) {
    if (self) self->OnSceneLoaded(scene);
  });
}

void LevelManager::OnDisable() {
  if (sceneListener_ == 0) return;
  engine().RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void LevelManager::OnSceneLoaded(const engine::SceneInfo& scene) {
  if (scene.name == "TestScene") StartCoroutine(GetLevelTextOnline());
}

engine::Routine LevelManager::GetLevelTextOnline() {
  const std::string& server = InstallSettings::Current().levelServerUrl;
  if (server.empty()) {
    // The test world is played from the server's text; without one it has only its own.
    engine::Log::Error("Level server: none configured to download /level/json/test; building "
                       "from the current level text");
    CreateAllLevels();
    co_return;
  }
  // Play waits while this is set; cleared however the routine ends, even if it is stopped.
  struct Downloading {
    bool& flag;
    explicit Downloading(bool& f) : flag(f) { flag = true; }
    ~Downloading() { flag = false; }
  } downloading(isLevelTextDownloading);
  struct Download {
    bool done = false;
    engine::HttpResponse response;
  };
  // Shared with the request, which may outlive this routine when its object is deactivated.
  auto download = std::make_shared<Download>();
  engine().System<engine::HttpClient>().Get(
      server + "/level/json/test", httpTimeout,
      [download](const engine::HttpResponse& response) {
        download->response = response;
        download->done = true;
      },
      this);
  const Download* waiting = download.get();
  co_await engine::WaitUntil([waiting] { return waiting->done; });
  const engine::HttpResponse& response = download->response;
  if (!response.ok()) {
    engine::Log::Error("Level server: /level/json/test failed: " +
                       (response.error.empty() ? "HTTP status " + std::to_string(response.status)
                                               : response.error));
  } else {
    engine::Log::Info("Level server: /level/json/test: " + response.body);
    remoteLeveltext = response.body;
  }
  // A text the level reader refuses leaves the catalogue built from what was there.
  CreateAllLevels();
}

void LevelManager::LoadNextLevel() {
  levelID += 1;
  // Past the world's last level nothing is built or saved but the world's end: the saved
  // level stays on the last level, and Play then says the world is completed.
  const int count = LevelCount(Config::WorldOrderIndex());
  if (levelID >= count) {
    if (count > 1) {
      SaveManager::SetWorldCompleted(Config::WorldOrderIndex(), true);
      SaveManager::SetWorldCompletedLevels(Config::WorldOrderIndex(), count - 1);
    }
    return;
  }
  SaveManager::SetLevel(Config::WorldOrderIndex(), levelID);
  if (board.resetBoard) board.resetBoard();
  if (board.initGame) board.initGame(levelID);
  isNextLevelLoaded = true;
}

void LevelManager::RestartLevel() {
  if (Config::isGameBusy) return;
  if (board.restartBoard) board.restartBoard();
}

std::string LevelManager::BuiltInLevelText() {
  return std::string(reinterpret_cast<const char*>(data_level_manager_levels),
                     data_level_manager_levels_size);
}

std::shared_ptr<const Level> LevelManager::HomeLevel() {
  static const std::shared_ptr<const Level> home = [] {
    auto level = std::make_shared<Level>();
    level->boardTypes = CellMatrix(3, 3, BoardTypes::empty);
    level->boardTypes(0, 0) = BoardTypes::end;
    return level;
  }();
  return home;
}

void LevelManager::CreatedHomeSceneLevel() {
  for (int world = 0; world < RemoteLevelCollection::worldCount; ++world) {
    WorldsLevels[world][0] = HomeLevel();
  }
}

bool LevelManager::Fill(const std::string& text, std::string& fault) {
  RemoteLevelCollection collection;
  if (!RemoteLevelCollection::Read(text, collection, fault)) return false;
  for (int world = 0; world < RemoteLevelCollection::worldCount; ++world) {
    const auto& records = collection.worlds[static_cast<std::size_t>(world)];
    if (!records) continue;
    auto& map = WorldsLevels[world];
    for (std::size_t p = 0; p < records->size(); ++p) {
      auto level = std::make_shared<Level>((*records)[p].ConvertLevel());
      level->levelID = static_cast<std::int32_t>(p + 1);
      map[level->levelID] = std::move(level);
    }
  }
  return true;
}

void LevelManager::CreateAllLevels() {
  std::string fault;
  if (!Fill(remoteLeveltext, fault)) {
    if (isLevelsCreated) {
      // A later text (the test world's download) that cannot be played must not swap built-in
      // levels in under the keys of the levels already built.
      engine::Log::Error(Join("Level text refused: ", fault, "; keeping the levels already built"));
      return;
    }
    engine::Log::Error(
        Join("Level text refused: ", fault, "; building the built-in levels instead"));
    std::string builtInFault;
    if (!Fill(Config::BuiltInLevelText(), builtInFault)) {
      engine::Log::Error(Join("Built-in level text refused: ", builtInFault));
    }
  }
  isLevelsCreated = true;
  ResumeGrownWorlds();
}

void LevelManager::ResumeGrownWorlds() {
  for (int world = 0; world < RemoteLevelCollection::worldCount; ++world) {
    if (!SaveManager::GetWorldCompleted(world)) continue;
    // A mark from before the count was kept: the saved level stayed on the world's last level.
    int had = SaveManager::GetWorldCompletedLevels(world);
    if (had <= 0) had = SaveManager::GetLevel(world);
    const int has = LevelCount(world) - 1;
    if (has <= had) continue;
    engine::Log::Info(Join("World order index ", world, " grew from ", had, " to ", has,
                           " levels: play goes on at level ", had + 1));
    SaveManager::SetLevel(world, had + 1);
    SaveManager::SetWorldCompleted(world, false);
  }
}

const Level* LevelManager::FindLevel(int orderIndex, int levelIndex) const {
  auto world = WorldsLevels.find(orderIndex);
  if (world == WorldsLevels.end()) return nullptr;
  auto level = world->second.find(levelIndex);
  return level == world->second.end() ? nullptr : level->second.get();
}

int LevelManager::LevelCount(int orderIndex) const {
  auto world = WorldsLevels.find(orderIndex);
  return world == WorldsLevels.end() ? 0 : static_cast<int>(world->second.size());
}

const Level& LevelManager::CurrentLevel(int levelIndex) const {
  if (const Level* level = FindLevel(Config::WorldOrderIndex(), levelIndex)) return *level;
  engine::Log::Error(
      Join("No level ", levelIndex, " in world order index ", Config::WorldOrderIndex()));
  static const Level none;
  return none;
}

const CellMatrix& LevelManager::GetLevelBoardType(int levelIndex) const {
  return CurrentLevel(levelIndex).boardTypes;
}

const std::map<std::int32_t, CellMatrix>& LevelManager::GetLevelBlockType(int levelIndex) const {
  return CurrentLevel(levelIndex).blockGroups;
}

const std::vector<Cell>& LevelManager::GetLevelPaths(int levelIndex) const {
  return CurrentLevel(levelIndex).paths;
}

std::int32_t LevelManager::getRemoteIDFromLevelIndex(int levelIndex) const {
  return CurrentLevel(levelIndex).remoteID;
}

int LevelManager::getLevelIndexFromRemoteID(std::int32_t remoteID) const {
  auto world = WorldsLevels.find(Config::WorldOrderIndex());
  if (world == WorldsLevels.end()) return -1;
  for (const auto& [index, level] : world->second) {
    if (level->remoteID == remoteID) return index;
  }
  return -1;
}
