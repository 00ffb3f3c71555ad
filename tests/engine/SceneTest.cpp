// Scene loads: what stays (kept objects and their routines), when the scene-loaded notification
// is heard, and the progress of an asynchronous load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Loads small scenes made by registered builder functions and checks which callbacks run, and
// when, around the swap. Asking for a known scene just queues the work; later Frame calls tear
// down the old objects, run the builder, notify listeners and then run Start. Recorders and the
// scene-loaded listener write to one shared log, so their relative order can be compared. Tickers
// count frames, which shows whether an object's coroutine survived the load.
struct SceneRecorder : Component {
  Lines* log;
  explicit SceneRecorder(Lines* l) : log(l) {}
  void Awake() override { log->push_back(name() + ".Awake"); }
  void OnEnable() override { log->push_back(name() + ".OnEnable"); }
  void Start() override { log->push_back(name() + ".Start"); }
  void OnDisable() override { log->push_back(name() + ".OnDisable"); }
  void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};

struct Ticker : Component {
  int ticks = 0;
  // Waits before counting, so starting the routine adds nothing and each later resume adds one.
  // The loop has no exit: it stops with its object.
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  void Start() override { StartCoroutine(Tick()); }
};

// Registers two scenes but loads neither. The builders run during a load, not in SetUp, so
// managerTicker and barTicker stay empty until scene 0 has been built.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.RegisterScene(0, "Loading", [this] {
      GameObject& manager = e.CreateGameObject("LevelManager");
      manager.AddComponent<SceneRecorder>(&log);
      managerTicker = &manager.AddComponent<Ticker>();
      // A child of the kept manager: it is not marked itself and must survive through its parent.
      e.CreateGameObject("Child", &manager.transform());
      e.DontDestroyOnLoad(manager);
      GameObject& bar = e.CreateGameObject("LoadingBar");
      bar.AddComponent<SceneRecorder>(&log);
      barTicker = &bar.AddComponent<Ticker>();
    });
    e.RegisterScene(1, "Water", [this] {
      e.CreateGameObject("LevelHolder").AddComponent<SceneRecorder>(&log);
    });
    e.AddSceneLoadedListener([this](const SceneInfo& s) { log.push_back("loaded " + s.name); });
  }
  Lines log;  // declared before the engine, whose teardown still logs
  Engine e;
  Ref<Ticker> managerTicker;
  Ref<Ticker> barTicker;
};

}  // namespace

TEST_F(SceneTest, LoadSwapsNextFrameKeepingKeptObjectsAndTheirRoutines) {
  ASSERT_TRUE(e.LoadScene("Loading"));
  e.Frame(0.1f);
  e.Frame(0.1f);
  EXPECT_EQ(e.activeScene().name, "Loading");
  Ref<GameObject> bar(e.Find("LoadingBar"));
  ASSERT_TRUE(bar);
  const int ticksBefore = managerTicker->ticks;
  log.clear();

  ASSERT_TRUE(e.LoadScene(1));
  EXPECT_TRUE(bar);  // nothing happens until the next frame starts
  EXPECT_EQ(e.activeScene().name, "Loading");
  e.Frame(0.1f);
  EXPECT_EQ(e.activeScene().buildIndex, 1);
  EXPECT_FALSE(bar);
  EXPECT_FALSE(barTicker);
  ASSERT_TRUE(managerTicker);
  EXPECT_NE(e.Find("LevelManager/Child"), nullptr);
  EXPECT_NE(e.Find("LevelHolder"), nullptr);
  e.Frame(0.1f);
  // One tick for the frame that swapped scenes and one for the frame after: the load neither
  // skipped nor restarted the routine.
  EXPECT_EQ(managerTicker->ticks, ticksBefore + 2);  // its routine went on through the load
  // No LevelManager lines appear, since a kept object is neither disabled nor woken again. The old
  // scene's bar is gone before the new holder wakes.
  EXPECT_EQ(log, (Lines{"LoadingBar.OnDisable", "LoadingBar.OnDestroy", "LevelHolder.Awake", "LevelHolder.OnEnable",
                        "loaded Water", "LevelHolder.Start"}));
}

TEST_F(SceneTest, SceneLoadedIsHeardAfterAwakeAndOnEnableAndBeforeStart) {
  e.LoadScene(0);
  e.Frame(0.1f);
  EXPECT_EQ(log, (Lines{"LevelManager.Awake", "LevelManager.OnEnable", "LoadingBar.Awake",
                        "LoadingBar.OnEnable", "loaded Loading", "LevelManager.Start",
                        "LoadingBar.Start"}));
}

TEST_F(SceneTest, AsyncLoadReportsRisingProgressAndIsDoneWithTheScene) {
  e.LoadScene(0);
  e.Frame(0.1f);
  std::shared_ptr<AsyncOperation> op = e.LoadSceneAsync("Water");
  EXPECT_EQ(op->progress, 0.0f);
  EXPECT_FALSE(op->isDone);
  float last = 0.0f;
  int frames = 0;
  // The cap makes a load that never finishes fail at the isDone check below instead of hanging the
  // test.
  while (!op->isDone && frames < 100) {
    e.Frame(0.1f);
    ++frames;
    EXPECT_GE(op->progress, last);
    EXPECT_LE(op->progress, 1.0f);
    last = op->progress;
    // Done exactly when the new scene is there, and only then at 1.
    EXPECT_EQ(op->isDone, e.activeScene().name == "Water");
    EXPECT_EQ(op->isDone, op->progress == 1.0f);
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(frames, 1);  // it takes a few frames, so a loading bar can show it
  EXPECT_NE(e.Find("LevelHolder"), nullptr);
}

TEST_F(SceneTest, AKeptRoutineCanWaitForAnAsyncLoad) {
  e.LoadScene(0);
  e.Frame(0.1f);
  auto op = e.LoadSceneAsync(1);
  bool sawScene = false;
  // Parameters are copied into the coroutine's frame, so the routine holds its own share of the
  // operation. Captures would stay in the lambda object, which would then have to outlive the
  // routine.
  auto waitForLoad = [](std::shared_ptr<AsyncOperation> o, Engine* engine, bool* saw) -> Routine {
    auto loaded = [o] { return o->isDone; };  // owns a shared pointer: named before co_await
    co_await WaitUntil(loaded);
    *saw = engine->Find("LevelHolder") != nullptr;
  };
  // Runs on the kept manager: a routine on the loading bar would end when the load destroys that
  // object.
  managerTicker->StartCoroutine(waitForLoad(op, &e, &sawScene));
  for (int i = 0; i < 10; ++i) e.Frame(0.1f);
  EXPECT_TRUE(sawScene);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
  LogCapture captured;
  EXPECT_FALSE(e.LoadScene(7));
  EXPECT_FALSE(e.LoadScene("Lava"));
  auto op = e.LoadSceneAsync("Lava");
  EXPECT_TRUE(op->isDone);  // nothing to wait for
  EXPECT_EQ(captured.Texts(LogType::Error).size(), 3u);
  e.Frame(0.1f);
  EXPECT_EQ(e.activeScene().buildIndex, -1);
}

TEST_F(SceneTest, ASceneBuilderCanShowAndHideKeptObjects) {
  // The new scene hides the kept manager's loading bar and shows its (never shown) popup.
  GameObject& manager = e.CreateGameObject("PopupManager");
  e.DontDestroyOnLoad(manager);
  GameObject& bar = e.CreateGameObject("Bar", &manager.transform());
  bar.AddComponent<SceneRecorder>(&log);
  Ticker& barTicker = bar.AddComponent<Ticker>();
  GameObject& popup = e.CreateGameObject("Popup", &manager.transform());
  popup.SetActive(false);
  popup.AddComponent<SceneRecorder>(&log);
  e.RegisterScene(2, "Forest", [&] {
    bar.SetActive(false);
    popup.SetActive(true);
  });
  e.Frame(0.1f);
  e.Frame(0.1f);
  const int ticks = barTicker.ticks;
  log.clear();
  e.LoadScene(2);
  e.Frame(0.1f);
  // Changes the builder makes to kept objects are logged before the loaded notice, while Popup's
  // Start follows it, as for new objects.
  EXPECT_EQ(log, (Lines{"Bar.OnDisable", "Popup.Awake", "Popup.OnEnable", "loaded Forest",
                        "Popup.Start"}));
  EXPECT_FALSE(bar.activeSelf());
  e.Frame(0.1f);
  EXPECT_EQ(barTicker.ticks, ticks);  // hidden, so its routine stopped
}

TEST_F(SceneTest, AnAsyncLoadReplacedByANewerOneFinishesWithIt) {
  e.RegisterScene(2, "Forest", [] {});
  auto first = e.LoadSceneAsync(1);
  e.Frame(0.1f);
  // Arrives one frame into the first load and replaces it: scene 2 ends up active, yet both
  // operations report done.
  auto second = e.LoadSceneAsync(2);
  for (int i = 0; i < 10 && !second->isDone; ++i) e.Frame(0.1f);
  ASSERT_TRUE(second->isDone);
  EXPECT_TRUE(first->isDone);  // a routine waiting on the first load does not hang
  EXPECT_EQ(e.activeScene().buildIndex, 2);
}

TEST_F(SceneTest, ASceneBuilderMayAddToAndMoveObjectsThatWereThereBefore) {
  GameObject& manager = e.CreateGameObject("SoundManager");
  e.DontDestroyOnLoad(manager);
  GameObject& bar = e.CreateGameObject("Bar");
  bar.AddComponent<SceneRecorder>(&log);
  e.DontDestroyOnLoad(bar);
  e.RegisterScene(2, "Forest", [&] {
    manager.AddComponent<SceneRecorder>(&log);  // an object from before the build
    GameObject& hidden = e.CreateGameObject("HiddenRoot");
    hidden.SetActive(false);
    bar.transform().SetParent(&hidden.transform());  // goes inactive with its new root
  });
  e.Frame(0.1f);
  log.clear();
  e.LoadScene(2);
  e.Frame(0.1f);
  // The builder adds the recorder first, yet Bar.OnDisable leads: going inactive takes effect
  // before the new component wakes. Bar is disabled through its inactive parent, without a
  // SetActive call of its own.
  EXPECT_EQ(log, (Lines{"Bar.OnDisable", "SoundManager.Awake", "SoundManager.OnEnable",
                        "loaded Forest", "SoundManager.Start"}));
}
