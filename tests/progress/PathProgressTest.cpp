// The path progress bar through the real board: built per level with its points evenly spread,
// filled after every drop and lift, completed with its end marker and faded out, shown when a
// level rises and hidden on the home board; bad calls and a bar without its parts stay safe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "progress/ProgressScene.h"
#include "scene/ThemeManager.h"

using progresstest::ProgressScene;

namespace {

constexpr float kCover = 0.068f;  // the fill past a reached point's centre

float CentreX(const engine::GameObject& object) {
  const engine::Rect r = object.GetComponent<engine::RectTransform>()->screenRect();
  return r.x + r.width * 0.5f;
}
float Width(const engine::GameObject& object) {
  return object.GetComponent<engine::RectTransform>()->rect().width;
}
glm::vec4 ColourOf(const engine::GameObject& object) {
  return object.GetComponent<engine::Image>()->color();
}

}  // namespace

// Point k of n sits at k / (n + 1) of the bar, between n + 1 segments that tile it; the
// coloured copies lie exactly over the grey ones.
TEST_F(ProgressScene, TheBarHoldsOnePointPerNecessaryCellEvenlySpreadOverItsSegments) {
  BuildAll();
  const float width = bar->pathProgressHolder->rect().width;
  ASSERT_GT(width, 100.0f);
  for (int points : {0, 1, 3, 40}) {
    SCOPED_TRACE("points " + std::to_string(points));
    bar->CreatePoints(points);
    Frames(1);  // laid out
    ASSERT_EQ(bar->backgroundPoints.size(), std::size_t(points));
    ASSERT_EQ(bar->maskPoints.size(), std::size_t(points));
    ASSERT_EQ(bar->backgroundLines.size(), std::size_t(points + 1));
    ASSERT_EQ(bar->maskLines.size(), std::size_t(points + 1));

    const engine::Rect holder = bar->pathProgressHolder->screenRect();
    const float scale = holder.width / width;  // screen pixels per canvas unit
    const float b = width / static_cast<float>(points + 1);
    int lastLine = -1;
    for (int i = 0; i <= points; ++i) {
      const engine::GameObject& line = *bar->backgroundLines[std::size_t(i)];
      const engine::GameObject& copy = *bar->maskLines[std::size_t(i)];
      EXPECT_NEAR(Width(line), b, 1e-3f) << "segment " << i;
      EXPECT_NEAR(CentreX(line), holder.x + (b * i + b * 0.5f) * scale, 0.5f) << "segment " << i;
      EXPECT_NEAR(CentreX(copy), CentreX(line), 1e-3f);
      EXPECT_EQ(copy.transform().parent(), &bar->mask->transform());
      EXPECT_EQ(ColourOf(copy), ThemeManager::GetInnerConnectColor());
      lastLine = std::max(lastLine, line.transform().GetSiblingIndex());
    }
    EXPECT_EQ(ColourOf(*bar->backgroundLines.back()), ThemeManager::GetProgressBarColor());
    for (int k = 1; k <= points; ++k) {
      const engine::GameObject& point = *bar->backgroundPoints[std::size_t(k - 1)];
      const engine::GameObject& copy = *bar->maskPoints[std::size_t(k - 1)];
      const float fraction = static_cast<float>(k) / static_cast<float>(points + 1);
      EXPECT_NEAR(CentreX(point), holder.x + fraction * holder.width, 0.5f) << "point " << k;
      EXPECT_NEAR(CentreX(copy), CentreX(point), 1e-3f);
      EXPECT_GT(point.transform().GetSiblingIndex(), lastLine) << "drawn over the segments";
      EXPECT_EQ(ColourOf(point), ThemeManager::GetProgressBarColor());
      EXPECT_EQ(ColourOf(copy), ThemeManager::GetInnerConnectColor());
    }
  }
}

TEST_F(ProgressScene, ANewLevelsBarDestroysEveryPointAndSegmentOfTheLastAndStartsEmpty) {
  BuildAll();
  bar->CreatePoints(3);
  bar->GlowEndPoint();
  Seconds(1.1f);
  ASSERT_FLOAT_EQ(Fill(), 1.0f);
  ASSERT_FLOAT_EQ(EndFill(), 1.0f);
  std::vector<engine::Ref<engine::GameObject>> old;
  for (auto* list : {&bar->backgroundPoints, &bar->maskPoints, &bar->backgroundLines,
                     &bar->maskLines}) {
    old.insert(old.end(), list->begin(), list->end());
  }
  ASSERT_EQ(old.size(), 14u);

  bar->CreatePoints(1);
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_EQ(EndFill(), 0.0f);
  Frames(1);
  for (const auto& object : old) EXPECT_FALSE(object) << "left over from the last level";
  EXPECT_EQ(bar->innerHolder->transform().children().size(), 3u);  // two segments, one point
  EXPECT_EQ(bar->mask->transform().children().size(), 3u);
  Seconds(1.0f);
  EXPECT_EQ(Fill(), 0.0f) << "the last level's fill does not go on";
  EXPECT_EQ(EndFill(), 0.0f) << "nor its end marker";
}

// Level 1: necessary cells at 2x0 and 4x0 (three segments); A on 1x0 links B on 2x0 to the start.
TEST_F(ProgressScene, EachDropAndLiftFillsTheBarUpToTheNecessaryCellsReachedFromTheStart) {
  BuildAll();
  Play(1);
  ASSERT_EQ(bar->maskLines.size(), 3u);
  BlockGroup& a = Piece(0);
  BlockGroup& b = Piece(1);
  const float one = 1.0f / 3.0f + kCover;
  struct Step {
    const char* what;
    BlockGroup* piece;
    Cell at;  // {-1, -1}: lifted off the board
    float fill;
  };
  const Step steps[] = {
      {"B on the necessary cell, cut off from the start", &b, {2, 0}, 0.0f},
      {"A links it to the start", &a, {1, 0}, one},
      {"A lifted: the fill goes down", &a, {-1, -1}, 0.0f},
      {"A back", &a, {1, 0}, one},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.at.x < 0) {
      Lift(*s.piece);
      ASSERT_FALSE(s.piece->onBoard);
    } else {
      Drag(*s.piece, {s.at});
      ASSERT_TRUE(s.piece->onBoard);
    }
    EXPECT_NEAR(bar->targetFill(), s.fill, 1e-5f);
    Seconds(0.6f);
    EXPECT_NEAR(Fill(), s.fill, 1e-5f);
  }
  EXPECT_EQ(EndFill(), 0.0f);
  EXPECT_FALSE(Config::isGameBusy);
}

// Level 2: four single blocks and no necessary cells: a quarter for each piece joined to the start.
TEST_F(ProgressScene, WithoutNecessaryCellsTheBarFillsByThePiecesJoinedToTheStart) {
  BuildAll();
  Play(2);
  ASSERT_EQ(bar->backgroundPoints.size(), 0u);
  ASSERT_EQ(bar->maskLines.size(), 1u);
  struct Step {
    const char* what;
    int piece;
    Cell at;  // {-1, -1}: lifted off the board
    float fill;
  };
  const Step steps[] = {
      {"one joined", 0, {1, 0}, 0.25f},
      {"two joined", 1, {2, 0}, 0.5f},
      {"a third apart from them counts nothing", 2, {4, 1}, 0.5f},
      {"the first lifted cuts the second off", 0, {-1, -1}, 0.0f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.at.x < 0) {
      Lift(Piece(s.piece));
    } else {
      Drag(Piece(s.piece), {s.at});
      ASSERT_TRUE(Piece(s.piece).onBoard);
    }
    Seconds(0.6f);
    EXPECT_NEAR(Fill(), s.fill, 1e-5f);
  }
}

// Level 1 solved by C on 3x0: full at 0.5 s, the end marker full 0.5 s later, and the bar gone
// with the in-game buttons 1.3 s after that.
TEST_F(ProgressScene, TheCompletingDropFillsTheBarThenItsEndMarkerThenFadesItOut) {
  BuildAll();
  Play(1);
  ASSERT_FLOAT_EQ(Alpha(), 1.0f);
  Drag(Piece(0), {{1, 0}});
  Drag(Piece(1), {{2, 0}});
  Seconds(0.6f);
  const float before = Fill();
  ASSERT_NEAR(before, 1.0f / 3.0f + kCover, 1e-5f);

  Drag(Piece(2), {{3, 0}});  // the route is complete in the frame the finger lifts
  ASSERT_TRUE(Config::isGameBusy);
  EXPECT_NEAR(bar->targetFill(), 1.0f + kCover, 1e-5f);
  struct Moment {
    float at;  // s after the completing drop
    float fillAtLeast, fillAtMost;
    float endAtLeast, endAtMost;
    float alphaAtLeast, alphaAtMost;  // the bar's and the in-game buttons'
  };
  const Moment moments[] = {
      {0.25f, before + 0.1f, 0.99f, 0.0f, 0.0f, 1.0f, 1.0f},  // filling
      {0.45f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},            // past the end shows full
      {0.75f, 1.0f, 1.0f, 0.05f, 0.95f, 1.0f, 1.0f},          // the end marker filling
      {1.25f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},            // waiting to fade
      {1.8f, 1.0f, 1.0f, 1.0f, 1.0f, 0.05f, 0.95f},           // fading together
      {2.4f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},             // gone
  };
  ASSERT_FLOAT_EQ(ButtonsAlpha(), 1.0f);
  float now = 0.0f;
  for (const Moment& m : moments) {
    SCOPED_TRACE("at " + std::to_string(m.at) + " s");
    Seconds(m.at - now);
    now = m.at;
    EXPECT_GE(Fill(), m.fillAtLeast);
    EXPECT_LE(Fill(), m.fillAtMost);
    EXPECT_GE(EndFill(), m.endAtLeast);
    EXPECT_LE(EndFill(), m.endAtMost);
    EXPECT_GE(Alpha(), m.alphaAtLeast);
    EXPECT_LE(Alpha(), m.alphaAtMost);
    EXPECT_GE(ButtonsAlpha(), m.alphaAtLeast);
    EXPECT_LE(ButtonsAlpha(), m.alphaAtMost);
  }
}

// Level 3: three necessary cells. The home board hides the bar at once; the level's rise
// labels it, builds its points and fades it in over half a second.
TEST_F(ProgressScene, TheBarIsHiddenOnTheHomeBoardAndFadesInWithTheLevelItShows) {
  BuildBar();
  bar->alphaGroup()->SetAlpha(1.0f);  // whatever it showed before
  Build(progresstest::kLevels);
  EXPECT_EQ(Alpha(), 0.0f) << "hidden in the first frame of the home board";

  levels->levelID = 3;
  board->InitGame(3);
  FrameBoard();
  Frames(1);
  EXPECT_EQ(Alpha(), 0.0f) << "not shown before the board rises";
  board->DestroyPreviousBoard();
  pieces->DestroyPreviousBlockGroups();
  board->BlocksMoveUp();
  pieces->MoveUpBlockGroups(1.0f, 1.0f);
  EXPECT_EQ(bar->levelText->text(), "LEVEL 3");
  EXPECT_EQ(bar->backgroundPoints.size(), 3u);
  Seconds(0.25f);
  EXPECT_GT(Alpha(), 0.1f);
  EXPECT_LT(Alpha(), 0.95f);
  Seconds(0.3f);
  EXPECT_EQ(Alpha(), 1.0f);

  // The home panel opens over the level and Continue brings the bar back; the home board
  // built halfway through that fade-in hides it at once and for good.
  bar->FadePathProgress(0.0f, 0.3f, 0.0f);
  Seconds(0.35f);
  EXPECT_EQ(Alpha(), 0.0f);
  bar->FadePathProgress(1.0f, 0.5f, 0.0f);
  Seconds(0.1f);
  ASSERT_GT(Alpha(), 0.0f);
  board->CreateStartScene();
  EXPECT_EQ(Alpha(), 0.0f);
  Seconds(1.0f);
  EXPECT_EQ(Alpha(), 0.0f) << "the fade-in under way does not bring it back";

  for (int level : {1, 38, 120}) {
    bar->SetLevelText(level);
    EXPECT_EQ(bar->levelText->text(), "LEVEL " + std::to_string(level));
  }
}

TEST_F(ProgressScene, TheEndActionRunsWhenTheFillEndsAndANewerFillTakesOver) {
  BuildAll();
  bar->CreatePoints(3);
  int ended = 0;
  bar->GlowPoints(1, [&ended] { ++ended; }, false);
  Seconds(0.4f);
  EXPECT_EQ(ended, 0);
  Seconds(0.2f);
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(Fill(), 0.25f + kCover, 1e-5f);
  Seconds(1.0f);
  EXPECT_EQ(ended, 1);

  // A drop and at once a lift: the lift's fill is the one that stays.
  bar->GlowPoints(3, nullptr, false);
  Frames(3);
  bar->GlowPoints(0, nullptr, false);
  Seconds(1.0f);
  EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(ProgressScene, BadCallsSayWhatWasWrongAndLeaveTheBarSafe) {
  BuildAll();  // the home board: no pieces
  struct Case {
    const char* what;
    void (*call)(PathProgress&);
    std::size_t points;
    float fill;
  };
  const Case cases[] = {
      {"fewer than no points", [](PathProgress& p) { p.CreatePoints(-2); }, 0, 0.0f},
      {"more points than the bar shows apart", [](PathProgress& p) { p.CreatePoints(1000000); },
       100, 0.0f},
      {"a negative count", [](PathProgress& p) { p.GlowPoints(-3, nullptr, false); }, 100, 0.0f},
      {"a fill by pieces on a level without pieces",
       [](PathProgress& p) { p.GlowPoints(2, nullptr, true); }, 100, 0.0f},
      {"a fade to no number",
       [](PathProgress& p) { p.FadePathProgress(std::numeric_limits<float>::quiet_NaN(), 1, 0); },
       100, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.lines.clear();
    c.call(*bar);
    Seconds(0.6f);
    EXPECT_EQ(bar->backgroundPoints.size(), c.points);
    EXPECT_EQ(Fill(), c.fill);
    EXPECT_EQ(log.lines.size(), 1u);
    if (!log.lines.empty()) {
      EXPECT_NE(log.lines[0].text.find("PathProgress"), std::string::npos);
    }
  }
  EXPECT_EQ(Alpha(), 0.0f);
}

// The bare component as a scene without the bar's artwork has it: nothing to draw, one line
// said once, and what waits on a fill still goes on.
TEST_F(ProgressScene, ABarWithoutItsPartsSaysSoOnceAndStillRunsWhatWaitsOnIt) {
  engine::GameObject& object = world().CreateGameObject("PathProgress");
  PathProgress& bare = object.AddComponent<PathProgress>();
  Build(progresstest::kLevels);
  Play(1);
  int ended = 0;
  bare.GlowPoints(1, [&ended] { ++ended; }, false);
  bare.GlowEndPoint();
  bare.SetLevelText(4);
  bare.FadePathProgress(1.0f, 0.5f, 0.0f);
  Drag(Piece(0), {{1, 0}});
  Seconds(1.0f);
  EXPECT_EQ(ended, 1);
  int warnings = 0;
  for (const auto& line : log.lines) {
    if (line.text.find("PathProgress") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1);
}
