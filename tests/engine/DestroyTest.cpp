// Destruction: when a marked object really goes, delayed destruction in scaled time, and
// handles that read as empty afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/LogCapture.h"

using namespace engine;

namespace {

// Reads a handle at the Draw step, after the frame's destruction.
struct DrawProbe : EngineSystem {
  Ref<GameObject> watched;
  std::vector<bool> aliveAtDraw;
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Draw) aliveAtDraw.push_back(static_cast<bool>(watched));
  }
};

struct Witness : Component {
  std::vector<std::string>* log;
  Ref<GameObject> other;  // destroyed along with this one, from OnDestroy
  explicit Witness(std::vector<std::string>* l) : log(l) {}
  void LateUpdate() override { log->push_back(name() + ".LateUpdate"); }
  void OnDestroy() override {
    log->push_back(name() + ".OnDestroy");
    if (other) Destroy(*other);
  }
};

struct Killer : Component {
  Ref<GameObject> victim;
  void Update() override {
    if (victim) Destroy(*victim);
  }
};

}  // namespace

TEST(Destroy, AnObjectDestroyedInUpdateLivesThroughLateUpdateAndIsGoneBeforeDrawing) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  auto& probe = e.AddSystem<DrawProbe>();
  GameObject& board = e.CreateGameObject("Board");
  board.AddComponent<Witness>(&log);
  e.CreateGameObject("Manager").AddComponent<Killer>().victim = &board;
  probe.watched = &board;
  e.Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Board.LateUpdate", "Board.OnDestroy"}));
  EXPECT_EQ(probe.aliveAtDraw, std::vector<bool>{false});
  EXPECT_EQ(e.Find("Board"), nullptr);
  EXPECT_EQ(e.objectCount(), 1u);
}

TEST(Destroy, DelayedDestructionCountsScaledTime) {
  struct Case {
    float delay;
    float timeScale;
    int goneInFrame;  // frames of 0.1 s
  };
  const std::vector<Case> cases = {
      {0.0f, 1.0f, 1}, {0.1f, 1.0f, 1}, {0.25f, 1.0f, 3}, {0.3f, 1.0f, 3},
      {1.0f, 1.0f, 10}, {0.3f, 0.5f, 6}, {0.3f, 0.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delay << " s at scale " << c.timeScale);
    Engine e;
    GameObject& o = e.CreateGameObject("Cell");
    Ref<GameObject> handle(&o);
    e.time().timeScale = c.timeScale;
    e.Destroy(o, c.delay);
    int gone = -1;
    for (int frame = 1; frame <= 20 && gone < 0; ++frame) {
      e.Frame(0.1f);
      if (!handle) gone = frame;
    }
    EXPECT_EQ(gone, c.goneInFrame);
  }
}

TEST(Destroy, HandlesReadEmptyForTheObjectItsChildrenAndComponents) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& holder = e.CreateGameObject("LevelHolder");
  GameObject& cell = e.CreateGameObject("Cell", &holder.transform());
  Ref<GameObject> holderRef(&holder);
  Ref<GameObject> cellRef(&cell);
  Ref<Witness> witness(&cell.AddComponent<Witness>(&log));
  Ref<Transform> cellTransform(&cell.transform());
  Ref<Object> asObject(holderRef);
  e.Destroy(holder);
  EXPECT_TRUE(holderRef && cellRef && witness && cellTransform);
  EXPECT_TRUE(holder.isMarkedForDestroy() && cell.isMarkedForDestroy());
  e.Frame(0.1f);
  EXPECT_FALSE(holderRef);
  EXPECT_FALSE(cellRef);
  EXPECT_FALSE(witness);
  EXPECT_FALSE(cellTransform);
  EXPECT_FALSE(asObject);
  EXPECT_EQ(witness.get(), nullptr);
  // New objects reuse the freed slots; the old handles must not come back to life.
  for (int i = 0; i < 4; ++i) e.CreateGameObject("New").AddComponent<Witness>(&log);
  EXPECT_FALSE(holderRef || cellRef || witness || cellTransform);
}

TEST(Destroy, ARemovedComponentGoesAloneAndADestroyFromOnDestroyLandsTheSameFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& piece = e.CreateGameObject("Piece");
  GameObject& ghost = e.CreateGameObject("Ghost");
  Witness& w = piece.AddComponent<Witness>(&log);
  Ref<GameObject> ghostRef(&ghost);
  w.other = &ghost;
  e.Frame(0.1f);
  log.clear();
  e.Destroy(w);
  e.Frame(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Piece.LateUpdate", "Piece.OnDestroy"}));
  EXPECT_EQ(piece.GetComponent<Witness>(), nullptr);
  EXPECT_FALSE(ghostRef);  // destroyed from OnDestroy, in the same frame
  EXPECT_EQ(e.Find("Piece"), &piece);
}

TEST(Destroy, NeverAwokenComponentsGetNoOnDestroy) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& o = e.CreateGameObject("Sleeping");
  o.SetActive(false);
  o.AddComponent<Witness>(&log);
  e.Destroy(o);
  e.Frame(0.1f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.objectCount(), 0u);
}

namespace {

// Counts its routine's ticks; the routine starts when the object is enabled.
struct TickOnEnable : Component {
  int* ticks;
  bool* destroyed;
  TickOnEnable(int* t, bool* d) : ticks(t), destroyed(d) {}
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++*ticks;
    }
  }
  void OnEnable() override { StartCoroutine(Tick()); }
  void OnDestroy() override { *destroyed = true; }
};

// Leaves an effect under the dying board while it goes.
struct SpawnOnDestroy : Component {
  int* ticks;
  bool* effectDestroyed;
  SpawnOnDestroy(int* t, bool* d) : ticks(t), effectDestroyed(d) {}
  void OnDestroy() override {
    GameObject& effect = Engine::Current().CreateGameObject("Effect", transform().parent());
    effect.AddComponent<TickOnEnable>(ticks, effectDestroyed);
  }
};

}  // namespace

TEST(DestroyEdges, ObjectsMadeUnderADyingSubtreeDuringOnDestroyGoWithIt) {
  Engine e;
  int ticks = 0;
  bool effectDestroyed = false;
  GameObject& board = e.CreateGameObject("LevelHolder");
  e.CreateGameObject("Cell", &board.transform()).AddComponent<SpawnOnDestroy>(&ticks, &effectDestroyed);
  e.Destroy(board);
  e.Frame(0.1f);
  EXPECT_TRUE(effectDestroyed);
  EXPECT_EQ(e.Find("Effect"), nullptr);
  for (int i = 0; i < 3; ++i) e.Frame(0.1f);  // its routine must not run on freed memory
  EXPECT_EQ(ticks, 0);
}

TEST(DestroyEdges, EnginesMayGoInTheOrderTheyWereMade) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  first.reset();
  EXPECT_EQ(&Engine::Current(), second.get());
  second->CreateGameObject("Still here");
  second.reset();
  EXPECT_FALSE(Engine::HasCurrent());
}

TEST(DestroyEdges, AnObjectCopiedUnderItselfIsCopiedOnce) {
  Engine e;
  GameObject& piece = e.CreateGameObject("Piece");
  e.CreateGameObject("Block", &piece.transform());
  GameObject& copy = e.Instantiate(piece, &piece.transform());
  EXPECT_EQ(piece.transform().childCount(), 2);  // the block and the copy
  EXPECT_EQ(copy.transform().childCount(), 1);   // the copy's block only
}

namespace {

// A board that keeps plain pointers to its cells, as the puzzle code does, and reads them when
// it goes: its cells must still be there.
struct CellPart : Component {
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};
struct BoardPart : Component {
  std::vector<std::string>* log = nullptr;
  std::vector<CellPart*> cells;  // not owned: children of this object
  void OnDestroy() override {
    log->push_back(name() + ".OnDestroy");
    for (CellPart* c : cells) log->push_back("reads " + c->name());
  }
};

}  // namespace

TEST(DestroyEdges, AParentDestroyedInTheSameFrameAsItsChildGoesFirst) {
  // Level > Board > Cell; each case destroys some of them in the given order, in one frame.
  struct Case {
    std::vector<std::string> destroyed;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> boardFirst = {"Board.OnDestroy", "reads Cell", "Cell.OnDestroy"};
  const Case cases[] = {
      {{"Cell", "Board"}, boardFirst},
      {{"Board", "Cell"}, boardFirst},
      {{"Cell", "Level"}, boardFirst},
      {{"Cell", "Board", "Level"}, boardFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyed.front() + " first");
    std::vector<std::string> log;
    Engine e;
    GameObject& level = e.CreateGameObject("Level");
    GameObject& board = e.CreateGameObject("Board", &level.transform());
    GameObject& cell = e.CreateGameObject("Cell", &board.transform());
    BoardPart& b = board.AddComponent<BoardPart>();
    b.log = &log;
    CellPart& cp = cell.AddComponent<CellPart>();
    cp.log = &log;
    b.cells.push_back(&cp);
    e.Frame(0.1f);
    for (const std::string& name : c.destroyed) e.Destroy(*e.Find(name));
    e.Frame(0.1f);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(e.Find("Cell"), nullptr);
  }
}

namespace {

// A platform that hands its rider back to the world when it goes.
struct Platform : Component {
  Transform* rider = nullptr;  // not owned: a child of this object
  void OnDestroy() override { rider->SetParent(nullptr); }
};

}  // namespace

TEST(DestroyEdges, AChildCannotBeMovedOutOfAHierarchyThatIsBeingDestroyed) {
  // The rider has heard OnDestroy with the rest; moved out, it lived on with no components.
  LogCapture logs;
  std::vector<std::string> riderLog;
  Engine e;
  GameObject& platform = e.CreateGameObject("Platform");
  GameObject& rider = e.CreateGameObject("Rider", &platform.transform());
  rider.AddComponent<CellPart>().log = &riderLog;
  platform.AddComponent<Platform>().rider = &rider.transform();
  Ref<GameObject> riderRef(&rider);
  e.Frame(0.1f);
  e.Destroy(platform);
  e.Frame(0.1f);
  EXPECT_FALSE(riderRef);
  EXPECT_EQ(e.Find("Rider"), nullptr);
  EXPECT_EQ(riderLog, std::vector<std::string>{"Rider.OnDestroy"});
  EXPECT_EQ(logs.Texts(LogType::Warning).size(), 1u);
}
