// A solved level: what happens at once and in what order (the lock, the report, the popup, the
// glow), the empty cells falling after the glow, the next level built and saved as the
// character sets off, the new-world message and its two buttons, and a world's last level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/SaveManager.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/levelPopup.h"

using boardtest::BoardScene;

namespace {

class Completion : public BoardScene {
 protected:
  // The kept message popups and the level-complete popup on a world canvas, and a scene for
  // every world so that a world change can load one.
  void BuildPopups() {
    content::BuildPopupManager(world());
    engine::GameObject& canvas = world().CreateGameObject("Canvas");
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    content::BuildLevelPopup(world(), rect);
    for (const auto& [id, name] : Config::world_scenes) world().RegisterScene(id, name, [] {});
    Frames(1);
  }
  float DimmerAlpha() { return levelPopup::instance->backGroundImage->color().w; }
  MessagePopup* Message() {
    auto all = PopupManager::instance->gameObject().GetComponentsInChildren<MessagePopup>();
    return all.empty() ? nullptr : all.front();
  }
  void Tap(engine::GameObject& button) {
    const engine::Rect r = button.GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Down(at);
    Up(at);
  }
  // Pieces 0 of levels 2 and 7 solve them at 1x0.
  void Solve() { Drag(Piece(0), {{1, 0}}); }
  // Frames until the next level is loaded: the glow's steps, then a second.
  int FramesToNextLevel() {
    return static_cast<int>(std::ceil(
        (Config::glowAllDelay * static_cast<float>(board->lastRoute.size()) + 1.0f) * 60.0f));
  }
};

struct UnlockCase {
  const char* what;
  std::vector<std::string> types;
  std::vector<int> values;
  int nextWorldPopup;
  bool message;  // the new-world message rather than the level popup
};

void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.what; }

class UnlockMessage : public Completion, public testing::WithParamInterface<UnlockCase> {};

}  // namespace

// Level 2: 4 x 2, start 0x0, end 3x0; piece 0 solves it at 1x0, leaving row 1 empty.
TEST_F(Completion, ASolvedLevelLocksReportsGlowsDropsItsEmptyCellsAndBuildsTheNext) {
  Build();
  BuildPopups();
  Play(2);
  engine::Ref<engine::GameObject> holder = board->levelHolder;
  std::vector<engine::Ref<engine::GameObject>> empty, covered;
  for (std::int32_t x = 0; x < 4; ++x) empty.emplace_back(board->boardObjectMatrix.At({x, 1}));
  for (std::int32_t x = 0; x < 4; ++x) covered.emplace_back(board->boardObjectMatrix.At({x, 0}));
  auto enabledColliders = [](const std::vector<engine::Ref<engine::GameObject>>& cells) {
    int n = 0;
    for (const auto& cell : cells) {
      n += cell && cell->GetComponent<engine::BoxCollider>()->enabled();
    }
    return n;
  };

  Solve();
  // At once, in the drop that made the route.
  ASSERT_EQ(board->lastRoute, (std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_TRUE(Config::isGameBusy);
  EXPECT_TRUE(Piece(0).isUnmovable);
  EXPECT_TRUE(Piece(1).isUnmovable);
  const int seconds = static_cast<int>(std::nearbyint(board->levelEndTime - board->levelStartTime));
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"Level:Second=" + std::to_string(seconds), "level_passed"}));
  EXPECT_TRUE(levelPopup::instance->isOpen());
  EXPECT_FLOAT_EQ(DimmerAlpha(), 0.0f);  // it shows after its delay
  // No character to wait for: the route glows straight away.
  for (Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{2, 0}, Cell{3, 0}}) {
    EXPECT_TRUE(LinesAt(c)->isGlowing) << c;
  }
  EXPECT_FLOAT_EQ(board->glowCounter, 4.0f);

  // The empty cells fall once the glow has run its 3 steps of 0.07 s.
  Frames(10);
  EXPECT_EQ(enabledColliders(empty), 4);
  Frames(5);
  EXPECT_EQ(enabledColliders(empty), 0);
  EXPECT_EQ(enabledColliders(covered), 4);

  // A second later the character sets off and the next level is saved and built beyond.
  Frames(55);
  EXPECT_EQ(levels->levelID, 2);
  EXPECT_EQ(SaveManager::GetLevel(0), 1);
  Frames(6);
  EXPECT_EQ(levels->levelID, 3);
  EXPECT_EQ(SaveManager::GetLevel(0), 3);
  EXPECT_TRUE(levels->isNextLevelLoaded);
  EXPECT_EQ(board->boardSize, (Cell{3, 3}));
  EXPECT_EQ(board->previousLevelHolder, holder);
  EXPECT_FALSE(Config::isGameBusy);

  // The level popup's 2.5 s delay, counted from the drop.
  Frames(68);  // 2.4 s
  EXPECT_FLOAT_EQ(DimmerAlpha(), 0.0f);
  Frames(12);
  EXPECT_GT(DimmerAlpha(), 0.0f);
  for (const auto& cell : empty) EXPECT_FALSE(cell);
  for (const auto& cell : covered) EXPECT_TRUE(cell);
}

TEST_F(Completion, TheFirstLevelPassedInALaterWorldOpensIt) {
  struct Case {
    int orderIndex;
    int level;
    std::vector<std::string> after;  // events after "Level"
    int lastWorld;
  };
  const Case cases[] = {
      {0, 2, {"level_passed"}, 1},
      {2, 1, {"level_passed", "new_world_opened"}, 2},  // w3 level 1 is level 2 again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderIndex);
    FreshWorld();
    Config::WorldOrderIndex(c.orderIndex);
    Build();
    Play(c.level);
    Solve();
    ASSERT_FALSE(board->lastRoute.empty());
    ASSERT_EQ(analytics->events.size(), c.after.size() + 1);
    EXPECT_EQ(analytics->events[0].rfind("Level:Second=", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(analytics->events.begin() + 1, analytics->events.end()),
              c.after);
    EXPECT_EQ(SaveManager::GetLastWorldIndex(), c.lastWorld);
  }
}

TEST_P(UnlockMessage, TheNewWorldMessageShowsOnlyAtTheLevelThatUnlocksTheNextWorld) {
  const UnlockCase& c = GetParam();
  // Lists of exactly their length, so a read past the end is caught.
  std::vector<std::string>(c.types).swap(Config::unlockWorldType);
  std::vector<int>(c.values).swap(Config::unlockWorldValues);
  Config::nextWorldPopup = c.nextWorldPopup;
  Build();
  BuildPopups();
  Play(2);
  Solve();
  ASSERT_TRUE(Config::isGameBusy);
  EXPECT_EQ(PopupManager::instance->OpenCount(), c.message ? 1 : 0);
  EXPECT_EQ(levelPopup::instance->isOpen(), !c.message);
  if (!c.message) return;
  MessagePopup* message = Message();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->messageText->text(), "Congratulations!\nUNLOCKED NEW WORLD");
  EXPECT_EQ(message->OKButtonText->text(), "GO TO WORLD");
  EXPECT_EQ(message->NoButtonText->text(), "CONTINUE");
  // "CONTINUE" opens the level popup at once, without its usual delay.
  Seconds(0.5f);
  Tap(*message->NoButtonObject);
  EXPECT_TRUE(levelPopup::instance->isOpen());
  Frames(6);
  EXPECT_GT(DimmerAlpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockMessage,
    testing::Values(
        UnlockCase{"unlocks here", {"l", "l", "g", "g", "g"}, {0, 2, 300, 500, 700}, 1, true},
        UnlockCase{"another level", {"l", "l", "g", "g", "g"}, {0, 3, 300, 500, 700}, 1, false},
        UnlockCase{"by gold", {"l", "g", "g", "g", "g"}, {0, 2, 300, 500, 700}, 1, false},
        UnlockCase{"switched off", {"l", "l", "g", "g", "g"}, {0, 2, 300, 500, 700}, 0, false},
        UnlockCase{"both lists short", {"l"}, {0}, 1, false},
        UnlockCase{"types short", {"l"}, {0, 2}, 1, false},
        UnlockCase{"values short", {"l", "l"}, {0}, 1, false}),
    [](const testing::TestParamInfo<UnlockCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        if (*p != ' ') name += *p;
      }
      return name;
    });

TEST_F(Completion, GoToWorldBeforeTheCharacterSetsOffKeepsThePassedLevel) {
  struct Case {
    int level;
    int saved;  // the world's saved level afterwards
  };
  // Level 2 moves the world on to 3; level 7 is its last, which leaves the save as it was.
  const Case cases[] = {{2, 3}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    FreshWorld();
    Config::unlockWorldValues = {0, c.level, 300, 500, 700};
    Build();
    BuildPopups();
    Play(c.level);
    Solve();
    MessagePopup* message = Message();
    ASSERT_NE(message, nullptr);
    Seconds(0.5f);
    Tap(*message->OKButtonObject);
    EXPECT_EQ(SaveManager::GetLevel(0), c.saved);
    EXPECT_EQ(Config::WorldOrderIndex(), 1);
    ASSERT_GE(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[1], "level_passed");
    EXPECT_EQ(analytics->events.back(), "worldChanged");
    Frames(1);
    EXPECT_EQ(world().activeScene().buildIndex, Config::WorldID());
  }
}

TEST_F(Completion, PassingAWorldsLastLevelSavesAndBuildsNothing) {
  Build();
  SaveManager::SetLevel(0, 7);
  Play(7);
  engine::Ref<engine::GameObject> holder = board->levelHolder;
  Solve();
  ASSERT_FALSE(board->lastRoute.empty());
  Frames(FramesToNextLevel() + 4);
  EXPECT_EQ(levels->levelID, 8);  // one past the last until play resumes
  EXPECT_EQ(SaveManager::GetLevel(0), 7);
  EXPECT_EQ(board->levelHolder, holder);
  EXPECT_EQ(board->boardSize, (Cell{3, 3}));
  EXPECT_FALSE(levels->isNextLevelLoaded);
}

TEST_F(Completion, PassingLevelFiveSavesSixTheMomentTheCharacterSetsOff) {
  Build(LevelManager::BuiltInLevelText());
  SaveManager::SetLevel(0, 5);
  Play(5);
  const Level* five = levels->FindLevel(0, 5);
  const Level* six = levels->FindLevel(0, 6);
  ASSERT_NE(five, nullptr);
  ASSERT_NE(six, nullptr);
  ASSERT_EQ(five->paths.size(), five->blockGroups.size());
  for (std::size_t q = 0; q < five->paths.size(); ++q) {
    ASSERT_TRUE(board->lastRoute.empty()) << "solved before piece " << q;
    board->MoveToBoard(Piece(static_cast<int>(q)), five->paths[q]);
  }
  ASSERT_FALSE(board->lastRoute.empty());
  ASSERT_TRUE(Config::isGameBusy);
  const int due = FramesToNextLevel();
  Frames(due - 2);
  EXPECT_EQ(SaveManager::GetLevel(0), 5);
  EXPECT_EQ(levels->levelID, 5);
  Frames(4);
  EXPECT_EQ(SaveManager::GetLevel(0), 6);
  EXPECT_EQ(levels->levelID, 6);
  EXPECT_TRUE(levels->isNextLevelLoaded);
  EXPECT_EQ(board->boardSize, six->boardTypes.Size());
}
