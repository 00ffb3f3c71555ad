// The circuit drawing on a cell: line ends, the path ends' fixed centre points, colours through
// connection and glow, the start's kept glow, the energy point and the end object's bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/PathEndFixture.h"
#include "scene/ThemeManager.h"

using pathtest::Kind;
using pathtest::Near;

namespace {

// Calls a LineDrawer directly on cells made by the shared fixture and reads the outcome back from
// the parts: line and point scales, colours, bridge positions and active flags. Animated values
// are checked after Seconds(), which has to outlast the animation just begun; a check with no
// frame in between demands an immediate effect. Each test calls Board() before it makes a cell,
// and where the outcome depends on the board's own start or end, that field is set before the
// drawer is called.
class LineDrawerTest : public pathtest::PathEndTest {
 protected:
  static float PointScale(LineDrawer& lines) {
    return lines.innerPoint->transform().localScale().x;
  }
  static float LineScale(const engine::Ref<engine::GameObject>& line) {
    return line->transform().localScale().x;
  }
  // A quaternion and its negative describe the same turn, so the sign of the dot product is
  // dropped. The bound lets about 1.6 degrees pass, while the 45 degree turn of a necessary point
  // gives cos(22.5 degrees), about 0.924, and is told apart.
  static bool SameTurn(const glm::quat& q, const glm::vec3& degrees) {
    return std::abs(glm::dot(q, engine::QuaternionFromEuler(degrees))) > 0.9999f;
  }
};

TEST_F(LineDrawerTest, ADeadEndShowsALargerCentrePointThatShrinksWithTheSecondLine) {
  Board({3, 3});
  LineDrawer& lines = Lines(MakeCell(Kind::Block, {1, 1}));

  // The flags run top, down, left, right, so this draws the right line alone.
  lines.DrawLines(false, false, false, true);
  EXPECT_TRUE(lines.CheckOneConnection());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(LineScale(lines.innerLineRight), 0.4f);
  EXPECT_FLOAT_EQ(PointScale(lines), 0.2f) << "one line: a line end";
  EXPECT_TRUE(lines.sideRight->activeSelf()) << "the right line opens the bridge";

  // A false flag does not take a line away: the right line from the first call still counts, so
  // adding the top one makes two and the cell stops being a line end.
  lines.DrawLines(true, false, false, false);
  EXPECT_FALSE(lines.CheckOneConnection());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(PointScale(lines), 0.1f) << "two lines: a cell inside the line";

  lines.DeleteAllLines();
  Seconds(0.4f);
  for (const auto& line : {lines.innerLineTop, lines.innerLineDown, lines.innerLineLeft,
                           lines.innerLineRight}) {
    EXPECT_FLOAT_EQ(LineScale(line), 0.0f);
  }
  // The flags and bridges have to go with the lines, or the cell would still count as connected
  // with no circuit to be seen.
  EXPECT_FALSE(lines.connectTop || lines.connectDown || lines.connectLeft || lines.connectRight);
  EXPECT_FALSE(lines.sideTop->activeSelf());
  EXPECT_FALSE(lines.sideRight->activeSelf());
}

TEST_F(LineDrawerTest, StartEndAndNecessaryCellsKeepTheirCentrePointThroughLinesAndDeletion) {
  struct Case {
    const char* name;
    Kind kind;
    bool necessary;
  };
  const Case cases[] = {
      {"start", Kind::Start, false}, {"end", Kind::End, false}, {"necessary", Kind::Block, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardManager& board = Board({4, 4});
    engine::GameObject& cell = MakeCell(c.kind, {1, 1});
    // The board's own field is what marks a cell as its start or end, so the new board is told
    // before anything is drawn.
    if (c.kind == Kind::Start) board.startObject = &cell;
    if (c.kind == Kind::End) board.endObject = &cell;
    LineDrawer& lines = Lines(cell);
    if (c.necessary) {
      lines.changeInnerPointToNecessaryPoint();
      Seconds(0.5f);
    }
    // Read from the cell instead of written as a constant, because a necessary point has already
    // grown to 0.4 while the other two have not.
    const float before = PointScale(lines);

    lines.DrawLines(false, true, false, false);
    EXPECT_TRUE(lines.CheckOneConnection()) << "still tells a single line";
    Seconds(0.5f);
    // A plain block would have gone to 0.2 here, the size of a line end.
    EXPECT_FLOAT_EQ(PointScale(lines), before);
    if (!c.necessary) {
      // A size no deletion would pick, so any change shows.
      lines.innerPoint->transform().SetLocalScale(glm::vec3(0.3f));
      lines.DeleteAllLines();
      Seconds(0.5f);
      EXPECT_FLOAT_EQ(PointScale(lines), 0.3f);
    }
    // The next case makes its own board and cell, so this one is removed and a frame is run first.
    E().Destroy(cell);
    Frames(1);
  }
}

TEST_F(LineDrawerTest, ColoursFollowConnectionAndGlowAndOnlyTheBoardsStartKeepsItsGlow) {
  struct Case {
    const char* name;
    Kind kind;
    bool isBoardStart;
    bool keepsGlow;
  };
  // The first two rows differ just in whether board.startObject is this cell, so a start component
  // alone must not be enough to hold the glow.
  const Case cases[] = {
      {"the board's start", Kind::Start, true, true},
      {"a start of another board", Kind::Start, false, false},
      {"a block", Kind::Block, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardManager& board = Board({3, 3});
    engine::GameObject& cell = MakeCell(c.kind);
    if (c.isBoardStart) board.startObject = &cell;
    LineDrawer& lines = Lines(cell);

    lines.ConnectColorOn(0.1f);
    // The waits in this test run 0.1 s past the fade they follow, so the colours have settled when
    // they are read.
    Seconds(0.2f);
    EXPECT_TRUE(lines.isConnected);
    EXPECT_TRUE(Near(ColorOf(lines.innerPoint), lines.innerConnectColor));
    EXPECT_TRUE(Near(ColorOf(lines.innerLineLeft), lines.innerConnectColor));

    lines.GlowColorOn(0.2f);
    Seconds(0.3f);
    EXPECT_TRUE(Near(ColorOf(lines.innerPoint), lines.innerGlowColor));
    EXPECT_TRUE(Near(ColorOf(lines.innerLineTop), lines.innerGlowColor));

    lines.GlowColorOff(0.1f);
    Seconds(0.2f);
    EXPECT_EQ(lines.isGlowing, c.keepsGlow);
    // A cell that loses its glow falls back to the connected colour and not to the base, because
    // it is still connected.
    const glm::vec4 expected = c.keepsGlow ? lines.innerGlowColor : lines.innerConnectColor;
    EXPECT_TRUE(Near(ColorOf(lines.innerPoint), expected));
    EXPECT_TRUE(Near(ColorOf(lines.innerLineDown), expected));

    // Disconnecting wins over a kept glow: the board's start, still glowing at this point, has to
    // reach the base colour as well.
    lines.ConnectColorOff(0.1f);
    Seconds(0.2f);
    EXPECT_FALSE(lines.isConnected);
    EXPECT_TRUE(Near(ColorOf(lines.innerPoint), lines.innerBaseColor));
    E().Destroy(cell);
    Frames(1);
  }
}

TEST_F(LineDrawerTest, AStartAndAStairStepAreConnectedFromCreationOtherCellsStartInTheBase) {
  Board({3, 3});
  struct Case {
    const char* name;
    Kind kind;
    bool connected;
  };
  const Case cases[] = {{"step", Kind::Step, true},
                        {"start", Kind::Start, true},
                        {"block", Kind::Block, false},
                        {"end", Kind::End, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineDrawer& lines = Lines(MakeCell(c.kind));
    // Before any frame: the creation colours are in place at once.
    EXPECT_EQ(lines.isConnected, c.connected);
    // Taken from the theme and not from the drawer's own colour fields, so that a wrongly filled
    // field would show up.
    const glm::vec4 expected = c.connected ? ThemeManager::GetInnerConnectColor()
                                           : ThemeManager::GetInnerBaseColor();
    EXPECT_TRUE(Near(ColorOf(lines.innerPoint), expected));
    EXPECT_TRUE(Near(ColorOf(lines.innerLineRight), expected));
    EXPECT_TRUE(Near(ColorOf(lines.sideTop), ThemeManager::GetTopBlockColor()));
    // The fixture sets no scale on the line pivots and does not hide the bridges, so both results
    // have to come from the drawer's own setup.
    EXPECT_FLOAT_EQ(LineScale(lines.innerLineTop), 0.0f);
    EXPECT_FALSE(lines.sideTop->activeSelf());
    EXPECT_FALSE(lines.sideRight->activeSelf());
    // Blocks and steps have no energy point. On an end it begins in the connected colour although
    // the centre point beside it is still in the base colour.
    if (lines.energyPoint) {
      EXPECT_TRUE(Near(ColorOf(lines.energyPoint), ThemeManager::GetInnerConnectColor()));
    }
  }
}

TEST_F(LineDrawerTest, DrawingNoLineChangesNothing) {
  Board({3, 3});
  LineDrawer& lines = Lines(MakeCell(Kind::Block));
  // One line is drawn first so that there is something to lose: reading four false flags as the
  // wanted state would clear connectDown.
  lines.DrawLines(false, true, false, false);
  Seconds(0.6f);
  // Packs five scales and six flags into one list, flags as 1 or 0, so a single comparison covers
  // the whole circuit.
  auto state = [&] {
    std::vector<float> s = {PointScale(lines),          LineScale(lines.innerLineTop),
                            LineScale(lines.innerLineDown), LineScale(lines.innerLineLeft),
                            LineScale(lines.innerLineRight)};
    for (bool b : {lines.connectTop, lines.connectDown, lines.connectLeft, lines.connectRight,
                   lines.sideTop->activeSelf(), lines.sideRight->activeSelf()}) {
      s.push_back(b ? 1.0f : 0.0f);
    }
    return s;
  };
  const std::vector<float> before = state();
  lines.DrawLines(false, false, false, false);
  Seconds(0.6f);
  EXPECT_EQ(state(), before);
}

TEST_F(LineDrawerTest, DeletingALineStopsItsDrawingOnTheWay) {
  Board({3, 3});
  LineDrawer& lines = Lines(MakeCell(Kind::Block));
  lines.DrawLines(true, false, false, false, 0.5f);
  Seconds(0.1f);
  // The drawing would end at 0.5 s and the deletion ends at 0.1 + 0.3 = 0.4 s, so a drawing left
  // running would have the last word and bring the line back.
  lines.DeleteTopLine(0.3f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(LineScale(lines.innerLineTop), 0.0f) << "the half-drawn line came back";
  EXPECT_FALSE(lines.connectTop);
  EXPECT_FALSE(lines.sideTop->activeSelf());
}

TEST_F(LineDrawerTest, TheEndObjectsBridgeWaitsBelowUntilItsTopLineIsDrawn) {
  Board({3, 3});
  LineDrawer& lines = Lines(MakeCell(Kind::End));
  // The fixture leaves the bridge at height 0, so the drop to -1 is made by the drawer when the
  // end object is created.
  EXPECT_FLOAT_EQ(lines.sideTop->transform().localPosition().y, -1.0f);
  EXPECT_FALSE(lines.sideTop->activeSelf());

  lines.OpenSides(true, true);
  EXPECT_FALSE(lines.sideTop->activeSelf()) << "the end object keeps its bridges to itself";
  EXPECT_FALSE(lines.sideRight->activeSelf());

  // No frame runs before the checks: height and visibility have to change within the call itself.
  lines.DrawLines(true, false, false, false);
  EXPECT_FLOAT_EQ(lines.sideTop->transform().localPosition().y, -0.05f);
  EXPECT_TRUE(lines.sideTop->activeSelf());
}

TEST_F(LineDrawerTest, TheEnergyPointLightsWithTheCentrePointAndFadesOut) {
  Board({3, 3});
  LineDrawer& lines = Lines(MakeCell(Kind::Start));
  const glm::vec4 connect = lines.innerConnectColor;

  lines.GlowColorOn(0.2f, 0.5f);
  // With a fade of 0.2 s and a delay of 0.5 s, nothing may have changed at 0.4 s; at 0.9 s the
  // fade, over at 0.7 s, is complete.
  Seconds(0.4f);
  EXPECT_TRUE(Near(ColorOf(lines.energyPoint), connect)) << "waits for the centre point";
  Seconds(0.5f);
  EXPECT_TRUE(Near(ColorOf(lines.energyPoint), lines.innerGlowColor));

  // The last argument picks the colour to fade towards: true gives the connected one, false the
  // base one. Alpha goes to 0 in both cases.
  lines.GlowEnergyPointOff(0.2f, 0.0f, true);
  Seconds(0.3f);
  const glm::vec4 faded = ColorOf(lines.energyPoint);
  EXPECT_TRUE(Near(glm::vec3(faded), glm::vec3(connect)));
  EXPECT_FLOAT_EQ(faded.w, 0.0f);

  // Switched off at once while a glow is still on its way: the glow does not come back.
  lines.GlowEnergyPointOn(1.0f, 0.0f);
  Seconds(0.2f);
  lines.GlowEnergyPointOff(0.0f, 0.0f, false);
  // The interrupted glow had 0.8 s left, so one that was still running would have finished within
  // this wait.
  Seconds(1.0f);
  EXPECT_TRUE(Near(ColorOf(lines.energyPoint),
                   glm::vec4(glm::vec3(lines.innerBaseColor), 0.0f)));
}

TEST_F(LineDrawerTest, ANecessaryCellTurnsItsCentrePointIntoADiamondAndBack) {
  Board({3, 3});
  LineDrawer& lines = Lines(MakeCell(Kind::Block));
  engine::Transform& point = lines.innerPoint->transform();

  lines.changeInnerPointToNecessaryPoint();
  Seconds(0.5f);
  EXPECT_TRUE(lines.isOnNecesserayPoint);
  EXPECT_FLOAT_EQ(point.localScale().x, 0.4f);
  EXPECT_TRUE(SameTurn(point.localRotation(), {90.0f, 45.0f, 0.0f}));

  // The way back has to restore both size and turn, to the 0.1 and the flat 90 degrees that the
  // fixture gave the point.
  lines.changeNecessaryPointToInnerPoint();
  Seconds(0.5f);
  EXPECT_FALSE(lines.isOnNecesserayPoint);
  EXPECT_FLOAT_EQ(point.localScale().x, 0.1f);
  EXPECT_TRUE(SameTurn(point.localRotation(), {90.0f, 0.0f, 0.0f}));
}

}  // namespace
