// The board, piece and stair templates: every part the game's components reach for is wired,
// the colliders the drag and the walk rely on meet, the half-lines grow toward their
// neighbours, bridges close the gaps, and a small board drawn offscreen reads at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/scenery/GroundTiles.h"
#include "content/templates/BlockTemplates.h"
#include "content/templates/CellTemplates.h"
#include "content/templates/PieceMaterials.h"
#include "content/templates/PieceTemplate.h"
#include "content/templates/StepTemplate.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "puzzle/BoardTypes.h"
#include "render/OffscreenFixture.h"
#include "scene/Block.h"
#include "scene/BlockGroup.h"
#include "scene/BoardBlock.h"
#include "scene/EndObject.h"
#include "scene/EndStep.h"
#include "scene/LineDrawer.h"
#include "scene/NecessaryObject.h"
#include "scene/StartObject.h"
#include "scene/TouchTrigger.h"
#include "scene/Twinkle.h"
#include "services/Config.h"

using engine::GameObject;

namespace {

// One simulated 1/60 s step. The tests run a frame with it where the engine has to act between a
// change and the check, as with trigger entries and destroyed objects.
constexpr float kFrame = 1.0f / 60.0f;

// Names of the objects whose colliders entered this object's.
class TriggerLog : public engine::Component {
 public:
  // In order of arrival, repeats included. The name is copied at the moment of entry, so an object
  // must have its final name before the frame that makes it touch.
  std::vector<std::string> entered;
  void OnTriggerEnter(engine::Collider& other) override {
    entered.push_back(other.gameObject().name);
  }
};

// Exact match on the whole name; an empty list gives false.
bool Has(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

// World box around every renderer at or below `object`.
engine::Bounds DrawnBounds(const GameObject& object) {
  // The box starts inside out, so the first renderer replaces both corners. An object with no
  // renderer gets this inverted box back, so check it with Drawn first where that can happen.
  engine::Bounds b{glm::vec3(std::numeric_limits<float>::max()),
                   glm::vec3(std::numeric_limits<float>::lowest())};
  // The true argument takes in switched-off children too: bridges and lines are measured even
  // while they are not shown.
  for (auto* r : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Bounds rb = r->worldBounds();
    b.min = glm::min(b.min, rb.min);
    b.max = glm::max(b.max, rb.max);
  }
  return b;
}

// A part counts when it is wired and has a renderer at or below it. The reference is tested first,
// so an unwired part gives false instead of being dereferenced. A part that is switched off or
// scaled to nothing still counts.
bool Drawn(const engine::Ref<GameObject>& part) {
  return part && !part->GetComponentsInChildren<engine::MeshRenderer>(true).empty();
}

// Every part a line drawer works with; `energy` when the energy point belongs to it.
void ExpectCircuit(const LineDrawer* d, bool energy, const std::string& what) {
  // A failed ASSERT leaves only this helper, not the test that called it. It keeps the lines below
  // from reading through a null drawer.
  ASSERT_NE(d, nullptr) << what;
  EXPECT_TRUE(Drawn(d->innerPoint)) << what;
  EXPECT_TRUE(Drawn(d->sideTop)) << what;
  EXPECT_TRUE(Drawn(d->sideRight)) << what;
  EXPECT_TRUE(Drawn(d->innerLineTop)) << what;
  EXPECT_TRUE(Drawn(d->innerLineDown)) << what;
  EXPECT_TRUE(Drawn(d->innerLineLeft)) << what;
  EXPECT_TRUE(Drawn(d->innerLineRight)) << what;
  // Compared for equality, so the check works both ways: start and end cells must have a drawn
  // energy point, while blocks and steps must have none.
  EXPECT_EQ(Drawn(d->energyPoint), energy) << what;
}

class Templates : public ::testing::Test {
 protected:
  // Places the object by world position at the top of the hierarchy. The world owns it, so the
  // reference holds only until the object is destroyed.
  GameObject& Make(const engine::Template& t, const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject& o = world.Instantiate(t);
    o.transform().SetPosition(at);
    return o;
  }
  // The framework builds a new fixture for each test, so no object is carried over from one test
  // to the next.
  engine::Engine world;
};

// ---- cells ----

struct CellCase {
  // Doubles as the index of the cell's template in CellTemplates().
  std::int32_t code;
  const char* name;
};
// Each row carries its own code, so the order of rows need not follow the order of the templates.
// A test that keeps results per row must index them by row, not by code.
constexpr CellCase kCells[] = {
    {BoardTypes::empty, "empty"},         {BoardTypes::standart, "standart"},
    {BoardTypes::start, "start"},         {BoardTypes::impassable, "impassable"},
    {BoardTypes::necessary, "necessary"}, {BoardTypes::end, "end"}};

// Parts special to one kind of cell are checked in both directions: a start must have its
// StartObject, and the other five kinds must not. A component added to the wrong template fails
// here as surely as a forgotten one.
TEST_F(Templates, EveryCellCarriesItsFacesColliderAndBody) {
  const std::vector<engine::Template> cells = content::CellTemplates();
  // Must stop the test on failure, because the codes index this vector without a range check.
  ASSERT_EQ(cells.size(), 6u);
  for (const CellCase& c : kCells) {
    GameObject& cell = Make(cells[static_cast<std::size_t>(c.code)]);
    const auto* board = cell.GetComponent<BoardBlock>();
    ASSERT_NE(board, nullptr) << c.name;
    EXPECT_TRUE(Drawn(board->bottomObject)) << c.name;
    EXPECT_TRUE(Drawn(board->topObject)) << c.name;
    const auto* box = cell.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_TRUE(box->isTrigger) << c.name;
    // Only the footprint is held to about one unit, the spacing of cells on the board; the
    // collider's height is left open.
    EXPECT_NEAR(box->size.x, 1.0f, 0.05f) << c.name;
    EXPECT_NEAR(box->size.z, 1.0f, 0.05f) << c.name;
    const auto* body = cell.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << c.name;
    EXPECT_TRUE(body->isKinematic) << c.name;

    const bool start = c.code == BoardTypes::start, end = c.code == BoardTypes::end;
    EXPECT_EQ(cell.GetComponent<StartObject>() != nullptr, start) << c.name;
    EXPECT_EQ(cell.GetComponent<EndObject>() != nullptr, end) << c.name;
    // Start and end are the two cells a line can begin or finish on, so they alone carry a line
    // drawer, with its energy point.
    if (start || end) {
      ExpectCircuit(cell.GetComponent<LineDrawer>(), true, c.name);
    } else {
      EXPECT_EQ(cell.GetComponent<LineDrawer>(), nullptr) << c.name;
    }
    if (start) {
      const auto* s = cell.GetComponent<StartObject>();
      ASSERT_TRUE(s->beginPoint) << c.name;
      EXPECT_TRUE(s->beginPoint->IsChildOf(&cell.transform()));
      EXPECT_TRUE(Drawn(s->innerPointHole));
    }
    if (end) {
      const auto* e = cell.GetComponent<EndObject>();
      ASSERT_TRUE(e->finishPoint) << c.name;
      EXPECT_TRUE(e->finishPoint->IsChildOf(&cell.transform()));
      EXPECT_TRUE(Drawn(e->innerPointHole));
      // The template is a plain member, so it counts as wired once its build function is set. The
      // stair's steps are instantiated from it.
      EXPECT_TRUE(e->stepPrefap.build);
    }
    // The gem's component sits on a child of the cell, not on its root, hence the search through
    // the children, switched-off ones included.
    auto* necessary = cell.GetComponentInChildren<NecessaryObject>(true);
    EXPECT_EQ(necessary != nullptr, c.code == BoardTypes::necessary) << c.name;
    if (necessary) {
      EXPECT_TRUE(Drawn(necessary->innerObject));
      EXPECT_TRUE(necessary->particle.build);
      const auto* sphere = necessary->GetComponent<engine::SphereCollider>();
      ASSERT_NE(sphere, nullptr);
      EXPECT_TRUE(sphere->isTrigger);
    }
    // The cells are made at the same spot, the origin. The frame lets the engine deal with the
    // destroyed one before the next is placed there.
    world.Destroy(cell);
    world.Frame(kFrame);
  }
}

TEST_F(Templates, APiecesBaseBlockEntersEveryCell) {
  // A dragged piece floats its base block at height 0.2 with the in-air collider; the board
  // finds the cell under it by that trigger alone.
  const std::vector<engine::Template> cells = content::CellTemplates();
  // Index 1 is the block that carries lines; the half-line test below measures the same one.
  const std::vector<engine::Template> blocks = content::BlockTemplates();
  std::vector<TriggerLog*> logs;
  for (const CellCase& c : kCells) {
    // Cells stand three units apart with colliders about one unit wide, so a block can reach only
    // the cell it was made for. Code 2, for example, puts its cell at x = 6 and its block at x =
    // 6.3.
    const float x = 3.0f * static_cast<float>(c.code);
    GameObject& cell = Make(cells[static_cast<std::size_t>(c.code)], {x, 0.0f, 0.0f});
    cell.name = c.name;
    cell.tag = "BoardObject";
    GameObject& piece = world.CreateGameObject("Piece");
    // The body belongs to the piece and the collider to the block below it, the same split as in a
    // real piece.
    piece.AddComponent<engine::Rigidbody>().isKinematic = true;
    GameObject& block = world.Instantiate(blocks[1], &piece.transform());
    block.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Off the cell's centre by 0.3 and 0.2 on purpose: a drag seldom lines up, and the trigger
    // must still fire.
    piece.transform().SetPosition({x + 0.3f, 0.2f, -0.2f});
    block.GetComponent<engine::BoxCollider>()->size = Config::blockColliderOnAirSize;
    // Pushed in the order of kCells, so logs[i] belongs to kCells[i] in the loop after the frame.
    logs.push_back(&block.AddComponent<TriggerLog>());
  }
  world.Frame(kFrame);
  for (std::size_t i = 0; i < logs.size(); ++i) {
    // Asks whether the cell is among the entries, not whether it is the only one, so other
    // colliders the block meets do not matter.
    EXPECT_TRUE(Has(logs[i]->entered, kCells[i].name))
        << kCells[i].name << ": the base block never entered the cell";
  }
}

TEST_F(Templates, TheGemShinesInItsOwnGoldAndItsGlintsComeAndGo) {
  const std::vector<engine::Template> cells = content::CellTemplates();
  GameObject& cell = Make(cells[BoardTypes::necessary]);
  world.Frame(kFrame);
  auto* necessary = cell.GetComponentInChildren<NecessaryObject>();
  ASSERT_NE(necessary, nullptr);
  GameObject& gem = *necessary->innerObject;
  const auto* body = gem.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  // Unlit: no world's light (the orange of Lava, the violet underground) tints it.
  EXPECT_FALSE(body->sharedMaterial()->lit);
  // An exact match: the gem's gold is a fixed colour of the look, not a shade within a tolerance.
  EXPECT_EQ(body->sharedMaterial()->color, content::BoardLook::Hex(0xFFD23F));
  EXPECT_GT(gem.transform().localScale().y, 0.5f) << "big enough to read at a glance";
  std::vector<Twinkle*> glints = gem.GetComponentsInChildren<Twinkle>();
  ASSERT_EQ(glints.size(), 2u);
  // Over a cycle each glint is seen for a moment and gone the rest of the time.
  for (Twinkle* glint : glints) {
    // Starting values that the first sample replaces: any positive size beats 0 and any sensible
    // size is under 1e9.
    float biggest = 0.0f, smallest = 1e9f;
    // 120 frames are 2 s. The glints are watched one after the other, so each must both peak and
    // vanish within its own 2 s window, wherever in its cycle that window begins.
    for (int frame = 0; frame < 120; ++frame) {
      world.Frame(kFrame);
      const float size = glint->transform().localScale().x;
      biggest = std::max(biggest, size);
      smallest = std::min(smallest, size);
    }
    EXPECT_GT(biggest, 0.15f);
    EXPECT_LT(smallest, 1e-3f);
  }
}

TEST_F(Templates, ThePlayerTakesTheGem) {
  const std::vector<engine::Template> cells = content::CellTemplates();
  GameObject& cell = Make(cells[BoardTypes::necessary]);
  world.Frame(kFrame);
  auto* necessary = cell.GetComponentInChildren<NecessaryObject>();
  ASSERT_NE(necessary, nullptr);
  ASSERT_TRUE(necessary->innerObject);
  ASSERT_TRUE(necessary->innerObject->activeInHierarchy());

  // The character's trigger, passing at walking height through the cell's middle.
  GameObject& player = world.CreateGameObject("Player");
  // The tag marks this plain object as the character; no character component is attached.
  player.tag = "Player";
  player.AddComponent<engine::Rigidbody>().isKinematic = true;
  // A box in spite of its name. With height 0.9 and its centre at 0.45 it reaches from 0 to 0.9,
  // so the object's origin is at the feet.
  auto& capsule = player.AddComponent<engine::BoxCollider>();
  capsule.isTrigger = true;
  capsule.size = {0.3f, 0.9f, 0.3f};
  capsule.center = {0.0f, 0.45f, 0.0f};
  // The box is 0.3 wide, so here it spans x from -0.95 to -0.65, clear of the cell, whose collider
  // ends near -0.5.
  player.transform().SetPosition({-0.8f, 0.0f, 0.0f});
  world.Frame(kFrame);
  EXPECT_TRUE(necessary->innerObject->activeSelf()) << "taken before the character came";
  player.transform().SetPosition({0.0f, 0.0f, 0.05f});
  world.Frame(kFrame);
  // Taking the gem switches it off rather than destroying it, which is why the reference can still
  // be followed here.
  EXPECT_FALSE(necessary->innerObject->activeSelf()) << "the character walked through the gem";
  // The spark burst where the gem was: its root throws the sparks, a child the glint.
  const engine::Transform* burst = cell.transform().Find("Necessary/SparkBurst");
  ASSERT_NE(burst, nullptr) << "a burst of sparks where the gem was";
  int sparks = 0;
  // Adds up what the bursts are set to throw instead of counting live particles, so the result
  // does not depend on how far the effect has played.
  for (const auto& b : burst->gameObject().GetComponent<engine::ParticleSystem>()->bursts) {
    sparks += b.count;
  }
  EXPECT_GE(sparks, 20);
  EXPECT_LE(sparks, 30);
}

// ---- lines ----

struct LineCase {
  // A pointer to member lets one loop check the same four lines on any drawer, whatever object
  // carries it.
  engine::Ref<GameObject> LineDrawer::*line;
  glm::vec3 toward;  // the neighbour's direction, in the unturned template
  const char* name;
};
// Top and down run along world Z, left and right along world X: the board's y is the world's z.
const LineCase kLines[] = {{&LineDrawer::innerLineTop, {0, 0, 1}, "top"},
                           {&LineDrawer::innerLineDown, {0, 0, -1}, "down"},
                           {&LineDrawer::innerLineLeft, {-1, 0, 0}, "left"},
                           {&LineDrawer::innerLineRight, {1, 0, 0}, "right"}};

// Where a half-line's drawing starts and ends along `toward`, from its owner's origin, and how
// far it strays sideways.
struct Reach {
  // The ends are signed distances along the direction, nearEnd being the smaller. sideways is how
  // far the middle is off the axis, not how wide the line is, and lowest is a height relative to
  // the owner's origin.
  float nearEnd, farEnd, sideways, lowest;
};
// Projects both corners of the drawn box onto the direction, which must be a unit vector along a
// world axis. Example: an owner at x = 2 with a left line drawn from 1.6 to 2.0 gives 0.4 for the
// minimum corner and 0 for the maximum; sorting them yields nearEnd 0 and farEnd 0.4.
Reach ReachOf(const GameObject& owner, const GameObject& line, const glm::vec3& toward) {
  const engine::Bounds b = DrawnBounds(line);
  const glm::vec3 o = owner.transform().position();
  const float a = glm::dot(b.min - o, toward), c = glm::dot(b.max - o, toward);
  const glm::vec3 mid = b.center() - o;
  // Takes away the part of the middle that lies along the direction. Height is dropped on return
  // because lowest covers it.
  const glm::vec3 side = mid - toward * glm::dot(mid, toward);
  return {std::min(a, c), std::max(a, c), glm::length(glm::vec3(side.x, 0.0f, side.z)),
          b.min.y - o.y};
}

TEST_F(Templates, HalfLinesGrowFromTheCentreTowardTheirNeighbour) {
  const std::vector<engine::Template> cells = content::CellTemplates();
  struct Owner {
    engine::Template t;
    glm::vec3 euler;
    const char* name;
  };
  const Owner owners[] = {{content::BlockTemplates()[1], {0, 0, 0}, "block"},
                          {cells[BoardTypes::start], {0, 0, 0}, "start"},
                          {cells[BoardTypes::end], {0, 0, 0}, "end"},
                          {content::StepTemplate(), {0, 0, 0}, "step"}};
  for (const Owner& owner : owners) {
    // Away from the origin, so that a line placed in world instead of local coordinates would show
    // up as an offset.
    GameObject& o = Make(owner.t, {2.0f, 0.0f, 3.0f});
    const auto* drawer = o.GetComponent<LineDrawer>();
    ASSERT_NE(drawer, nullptr) << owner.name;
    for (const LineCase& l : kLines) {
      GameObject& line = *(drawer->*l.line);
      const std::string what = std::string(owner.name) + " " + l.name;
      // A line's length is its local x scale, so 0 means nothing is drawn yet. This has to be read
      // before the scale is changed below.
      EXPECT_NEAR(line.transform().localScale().x, 0.0f, 1e-6f) << what << " starts hidden";
      glm::vec3 s = line.transform().localScale();
      // Only the length changes; the line keeps its own width and thickness. One unit of scale is
      // one unit of length, so 0.4 must end 0.4 from the centre.
      line.transform().SetLocalScale({0.4f, s.y, s.z});
      const Reach r = ReachOf(o, line, l.toward);
      EXPECT_NEAR(r.nearEnd, 0.0f, 0.01f) << what;
      EXPECT_NEAR(r.farEnd, 0.4f, 0.01f) << what;
      EXPECT_LT(r.sideways, 0.01f) << what;
      EXPECT_GE(r.lowest, -0.001f) << what << " lies on the walking surface";
    }
  }
}

TEST_F(Templates, TheStairsLongLineRunsAlongATurnedStep) {
  // A stair along +X turns its steps by (0, 90, 0); the long line then runs along +X.
  GameObject& step = Make(content::StepTemplate());
  step.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  // The same line that points along +Z on an unturned step; the quarter turn carries it to +X, the
  // direction measured here.
  GameObject& line = *step.GetComponent<LineDrawer>()->innerLineTop;
  line.transform().SetLocalScale({0.9f, 1.0f, 1.0f});
  const Reach r = ReachOf(step, line, {1, 0, 0});
  EXPECT_NEAR(r.nearEnd, 0.0f, 0.01f);
  EXPECT_NEAR(r.farEnd, 0.9f, 0.01f);
}

// ---- the step and the piece ----

TEST_F(Templates, TheStepIsAThinSlabWithItsTopAtTheWalkingSurface) {
  GameObject& step = Make(content::StepTemplate(), {0.0f, 0.0f, 0.0f});
  const auto* endStep = step.GetComponent<EndStep>();
  ASSERT_NE(endStep, nullptr);
  ASSERT_TRUE(Drawn(endStep->bottomObject));
  ASSERT_TRUE(Drawn(endStep->topObject));
  ExpectCircuit(step.GetComponent<LineDrawer>(), false, "step");
  ASSERT_NE(step.GetComponent<engine::BoxCollider>(), nullptr);
  ASSERT_NE(step.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(step.GetComponent<engine::Rigidbody>()->isKinematic);

  // Joins the boxes of the two slabs only, leaving lines and bridges out. With the top at 0 and a
  // height of 0.25, the step reaches down to about -0.25.
  engine::Bounds b = DrawnBounds(*endStep->bottomObject);
  const engine::Bounds top = DrawnBounds(*endStep->topObject);
  b.min = glm::min(b.min, top.min);
  b.max = glm::max(b.max, top.max);
  EXPECT_NEAR(b.size().x, 0.9f, 0.03f);
  EXPECT_NEAR(b.size().y, 0.25f, 0.03f);
  EXPECT_NEAR(b.size().z, 0.9f, 0.03f);
  EXPECT_NEAR(b.max.y, 0.0f, 0.01f) << "the character walks at the step's origin";
}

// Checks the template's own wiring first, then has the group build a shape and checks what came
// out: a hole without drawing, solid blocks with a full circuit, and bridges that close the inner
// gaps.
TEST_F(Templates, APieceBuildsItsBlocksUnderItsHolderWithBridgesAcrossTheGaps) {
  GameObject& home = world.CreateGameObject("WaitPoint0");
  GameObject& piece = world.Instantiate(content::PieceTemplate(), &home.transform());
  auto* group = piece.GetComponent<BlockGroup>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->typePrefaps.size(), 2u);
  ASSERT_TRUE(group->holder);
  GameObject& holder = group->holder->gameObject();
  EXPECT_EQ(holder.tag, "HolderCollider");
  EXPECT_NE(holder.GetComponent<TouchTrigger>(), nullptr);
  ASSERT_NE(holder.GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(holder.GetComponent<engine::BoxCollider>()->isTrigger);
  ASSERT_NE(piece.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(piece.GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_NE(piece.GetComponent<engine::BoxCollider>(), nullptr);

  // An L: (0, 0), (1, 0) and (1, 1) solid, (0, 1) a hole.
  CellMatrix shape(2, 2, 1);
  // Indexed as (x, y). The matrix was filled with 1 for solid, and 0 makes this square a hole.
  shape(0, 1) = 0;
  group->CreateBlocks(shape, &home.transform());
  world.Frame(kFrame);
  // A hole is still an object with a Block and a collider; it only draws nothing. Code that walks
  // the shape can therefore expect an object at every square of it.
  GameObject* hole = group->BlockObject(0, 1);
  ASSERT_NE(hole, nullptr);
  EXPECT_NE(hole->GetComponent<Block>(), nullptr);
  EXPECT_NE(hole->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(hole->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
  for (const Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{1, 1}}) {
    GameObject* b = group->BlockObject(c.x, c.y);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->transform().IsChildOf(group->holder.get()));
    const auto* block = b->GetComponent<Block>();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Drawn(block->topObject));
    ASSERT_NE(b->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(b->GetComponent<engine::BoxCollider>()->isTrigger);
    ExpectCircuit(b->GetComponent<LineDrawer>(), false, "block");
  }

  // The bridge from (0, 0) to (1, 0) and from (1, 0) to (1, 1) reach over both top plates,
  // just under their surface.
  struct Gap {
    Cell from, to;
    bool right;
  };
  for (const Gap& g : {Gap{{0, 0}, {1, 0}, true}, Gap{{1, 0}, {1, 1}, false}}) {
    const auto* drawer = group->BlockObject(g.from.x, g.from.y)->GetComponent<LineDrawer>();
    const GameObject& bridge = g.right ? *drawer->sideRight : *drawer->sideTop;
    EXPECT_TRUE(bridge.activeInHierarchy()) << "the piece opens its inner bridges";
    // The right bridge crosses along world X (component 0) and the top bridge along world Z
    // (component 2).
    const int axis = g.right ? 0 : 2;
    const engine::Bounds span = DrawnBounds(bridge);
    const engine::Bounds a =
        DrawnBounds(*group->BlockObject(g.from.x, g.from.y)->GetComponent<Block>()->topObject);
    const engine::Bounds b =
        DrawnBounds(*group->BlockObject(g.to.x, g.to.y)->GetComponent<Block>()->topObject);
    // Together with the next check this means the bridge starts before its own plate ends and
    // stops after the neighbour's begins, so no gap shows between them.
    EXPECT_LT(span.min[axis], a.max[axis]) << "the bridge leaves a gap at its own block";
    EXPECT_GT(span.max[axis], b.min[axis]) << "the bridge leaves a gap at the neighbour";
    // The bridge's upper face has to lie within the plate's thickness: not above the plate's
    // surface, where it would stand out, and not below its underside.
    EXPECT_LE(span.max.y, a.max.y);
    EXPECT_GT(span.max.y, a.min.y);
  }
  // The open side of (0, 0) (its hole above) keeps its bridge shut.
  EXPECT_FALSE(group->BlockObject(0, 0)->GetComponent<LineDrawer>()->sideTop->activeSelf());
}

TEST_F(Templates, APieceWaitingToRiseLiesWhollyUnderTheGround) {
  // A new piece waits a unit under its slot; the ground's tiles are laid at -0.9. Any face of
  // the piece at the ground's height would fight it for depth, so the whole piece, lines and
  // bridges included, stays clearly under the surface until it rises.
  GameObject& home = world.CreateGameObject("WaitPoint0");
  GameObject& piece = world.Instantiate(content::PieceTemplate(), &home.transform());
  auto* group = piece.GetComponent<BlockGroup>();
  ASSERT_NE(group, nullptr);
  CellMatrix shape(2, 2, 1);
  shape(0, 1) = 0;
  group->CreateBlocks(shape, &home.transform());
  world.Frame(kFrame);
  // The starting height is what the comparison with the ground rests on, so the test stops here if
  // a new piece no longer waits one unit down.
  ASSERT_FLOAT_EQ(piece.transform().position().y, -1.0f);
  // Every part, also the lines still hidden until they are drawn, at full length.
  for (engine::MeshRenderer* r : piece.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->gameObject().SetActive(true);
    glm::vec3 scale = r->transform().localScale();
    // A zero x scale marks a line not drawn yet. It is opened to full length so that its faces
    // count in the bounds; parts with a length keep theirs.
    if (scale.x == 0.0f) r->transform().SetLocalScale({1.0f, scale.y, scale.z});
  }
  world.Frame(kFrame);
  // The height of the tiles' upper face: where the tiles are laid plus the height of their top
  // above their own origin.
  const float ground = -0.9f + content::GroundTiles::kTopY;
  float top = -std::numeric_limits<float>::infinity();
  for (engine::MeshRenderer* r : piece.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    top = std::max(top, r->worldBounds().max.y);
  }
  EXPECT_LT(top, ground - 0.02f) << "the piece's highest face against the ground at " << ground;
}

TEST(PieceMaterials, GhostAndHintAreSeeThroughAndToldApart) {
  const auto ghost = content::GhostMaterial();
  const auto hint = content::HintMaterial();
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(hint, nullptr);
  // Same pointer on a second call, so pieces painted as ghosts share one material.
  EXPECT_EQ(ghost, content::GhostMaterial()) << "one shared ghost material";
  for (const auto* m : {ghost.get(), hint.get()}) {
    EXPECT_TRUE(m->transparent()) << m->name;
    // The alpha must be high enough for the shape to be seen and low enough for the cell
    // underneath to show through.
    EXPECT_GT(m->color.w, 0.2f) << m->name;
    EXPECT_LT(m->color.w, 0.7f) << m->name;
  }
  // Sums the differences of the three colour channels and leaves alpha out. Differences of 0.1,
  // 0.2 and 0.3 add up to 0.6 and would pass.
  const glm::vec3 d = glm::abs(glm::vec3(ghost->color) - glm::vec3(hint->color));
  EXPECT_GT(d.x + d.y + d.z, 0.5f) << "a hint must not pass for a ghost";
}

// ---- the drawn board ----

// A 5 x 3 board with every cell code, a piece dropped from the start over one necessary cell,
// a ghost, a hint, a waiting piece and the first steps of the stair.
//   y=2  standart  necessary  impassable  standart  end
//   y=1  standart  necessary  standart    standart  standart
//   y=0  start     standart   empty       standart  standart
class TemplatesFrame : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    // A fatal failure in the base set-up returns only from that call. Without this check the lines
    // below would go on to use a world that may not have been made.
    if (HasFatalFailure()) return;
    const glm::vec3 centre(1.8f, 0.0f, 0.5f);
    GameObject& camObject = world->CreateGameObject("Main Camera");
    camObject.tag = "MainCamera";
    camera = &camObject.AddComponent<engine::Camera>();
    camera->orthographicSize = 3.9f;
    camera->backgroundColor = {0x8F / 255.0f, 0xD3 / 255.0f, 0xE8 / 255.0f, 1.0f};
    camObject.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
    // The view is orthographic, so the distance along this offset does not change the size of the
    // picture; orthographicSize does.
    camObject.transform().SetPosition(centre + glm::vec3(-20.0f, 20.0f, -20.0f));
    GameObject& sun = world->CreateGameObject("Directional Light");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>().shadows = engine::LightShadows::Soft;
    renderer->ambientLight = {0x8A / 255.0f, 0xA8 / 255.0f, 0xB8 / 255.0f};
    GameObject& ground = world->CreateGameObject("Ground");
    ground.transform().SetPosition({0.0f, -1.2f, 0.0f});
    ground.transform().SetLocalScale(glm::vec3(4.0f));
    ground.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Plane(),
        engine::Material::Create("Ground", {0x2A / 255.0f, 0x7F / 255.0f, 0x9E / 255.0f, 1.0f}));

    const std::vector<engine::Template> cells = content::CellTemplates();
    // Indexed [x][y], so each row here is one column of the map above, read from y = 0 upwards.
    // codes[2], for example, is empty, standart, impassable.
    const std::int32_t codes[5][3] = {
        {BoardTypes::start, BoardTypes::standart, BoardTypes::standart},
        {BoardTypes::standart, BoardTypes::necessary, BoardTypes::necessary},
        {BoardTypes::empty, BoardTypes::standart, BoardTypes::impassable},
        {BoardTypes::standart, BoardTypes::standart, BoardTypes::standart},
        {BoardTypes::standart, BoardTypes::standart, BoardTypes::end}};
    GameObject& holder = world->CreateGameObject("LevelHolder");
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 3; ++y) {
        GameObject& cell =
            world->Instantiate(cells[static_cast<std::size_t>(codes[x][y])], &holder.transform());
        // Later lookups by path depend on this naming: x first, then y, so Cell_4_2 is the end.
        cell.name = "Cell_" + std::to_string(x) + "_" + std::to_string(y);
        cell.tag = "BoardObject";
        cell.transform().SetLocalPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
      }
    }

    // The dropped piece: (1, 0), (1, 1), (2, 1), with a hole over the empty cell.
    CellMatrix l(2, 2, 1);
    // Leaves (0, 0), (0, 1) and (1, 1) solid. Sent to x = 1, they cover (1, 0), (1, 1) and (2, 1),
    // and the hole falls on the empty cell (2, 0).
    l(1, 0) = 0;
    BlockGroup& dropped = Piece(holder, l, false);
    dropped.SendToBoardPosition({1.0f, 0.0f, 0.0f});
    dropped.ChangeColliderSizeOnBoard();
    GameObject& start = *GameObject::Find("LevelHolder/Cell_0_0");
    LineDrawer& s = *start.GetComponent<LineDrawer>();
    LineDrawer& a = *dropped.BlockObject(0, 0)->GetComponent<LineDrawer>();
    LineDrawer& b = *dropped.BlockObject(0, 1)->GetComponent<LineDrawer>();
    LineDrawer& c = *dropped.BlockObject(1, 1)->GetComponent<LineDrawer>();
    // The flags read top, down, left, right. Two neighbours have to agree for a line to join: the
    // start's right meets a's left, a's top meets b's down, and b's right meets c's left.
    s.DrawLines(false, false, false, true, 0.0f);
    a.DrawLines(true, false, true, false, 0.0f);
    b.DrawLines(false, true, false, true, 0.0f);
    c.DrawLines(false, false, true, false, 0.0f);
    c.CheckOneConnection(0.0f);
    // b lies over the necessary cell (1, 1), so its centre takes the look of a necessary point.
    b.changeInnerPointToNecessaryPoint();
    for (LineDrawer* d : {&s, &a, &b, &c}) d->ConnectColorOn(0.0f);
    s.GlowColorOn(0.0f);

    // The ghost where the straight piece would land, the hint beside the start.
    CellMatrix bar(1, 2, 1);
    // One wide and two deep: sent to (3, 0, 0) it covers (3, 0) and (3, 1), while the hint at (0,
    // 0, 1) covers (0, 1) and (0, 2). The colour checks rely on (1, 2) and (3, 2) staying
    // uncovered.
    BlockGroup& ghost = Piece(holder, bar, true);
    Paint(ghost, content::GhostMaterial());
    ghost.SendToBoardPosition({3.0f, 0.0f, 0.0f});
    BlockGroup& hint = Piece(holder, bar, true);
    Paint(hint, content::HintMaterial());
    hint.SendToBoardPosition({0.0f, 0.0f, 1.0f});
    // The straight piece waiting in front of the board.
    CellMatrix three(3, 1, 1);
    BlockGroup& waiting = Piece(holder, three, false);
    waiting.transform().SetPosition({0.0f, 0.0f, -2.2f});

    // The end's stair, three steps out along +Z, lit as they rise.
    GameObject& end = *GameObject::Find("LevelHolder/Cell_4_2");
    for (int n = 1; n <= 3; ++n) {
      GameObject& step =
          world->Instantiate(end.GetComponent<EndObject>()->stepPrefap, &end.transform());
      // Local to the end cell, which stands at (4, 0, 2), so the three steps land at z = 3, 4 and
      // 5.
      step.transform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(n)});
      LineDrawer& d = *step.GetComponent<LineDrawer>();
      d.sideTop->SetActive(true);
      d.DrawLineOneWay(0.0f);
      d.GlowColorOn(0.0f);
    }
    // 90 frames are 1.5 s. The picture is drawn once, after them, and the colour checks read that
    // single frame.
    for (int i = 0; i < 90; ++i) world->Frame(kFrame);  // tweens done, gem bobbing
    DrawFrame();
  }

  // Builds a piece under a slot of its own at the holder's origin. isFake is set before the blocks
  // are created, so the group already knows it while building.
  BlockGroup& Piece(GameObject& holder, const CellMatrix& shape, bool fake) {
    GameObject& home = world->CreateGameObject("WaitPoint", &holder.transform());
    GameObject& piece = world->Instantiate(content::PieceTemplate(), &home.transform());
    auto& group = *piece.GetComponent<BlockGroup>();
    group.isFake = fake;
    group.CreateBlocks(shape, &home.transform());
    // A new piece waits one unit below its slot; this lifts it level with the board without
    // waiting for it to rise.
    piece.transform().SetLocalPosition(glm::vec3(0.0f));
    return group;
  }
  // Gives each renderer of the piece, hidden ones included, the same material. Call it after the
  // blocks exist, since it reaches only renderers that are there already.
  static void Paint(BlockGroup& group, const std::shared_ptr<engine::Material>& m) {
    for (auto* r : group.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      r->SetSharedMaterial(m);
    }
  }
  // Projects a world point to the screen and averages the pixels around it. Narrow targets such as
  // rings need a small radius so that their surroundings do not mix in; flat tops can take a
  // larger one.
  glm::vec4 MeanAt(const glm::vec3& p, int radius = 2) const {
    return Mean(glm::vec2(camera->WorldToScreenPoint(p)), radius);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(TemplatesFrame, TheBoardReadsAtAGlance) {
  const std::string path = std::string(TRAILMAZE_BINARY_DIR) + "/templates.png";
  // Saved before the colour checks, so the picture is there to look at when one of them fails.
  EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;

  // The gem is gold, over a necessary cell and above the block covering it.
  const GameObject* gem = GameObject::Find("LevelHolder/Cell_1_1/Necessary/Gem");
  ASSERT_NE(gem, nullptr);
  // The gem bobs, so its current position is asked for rather than assumed. It has not moved since
  // the frame was drawn.
  const glm::vec4 gold = MeanAt(gem->transform().position(), 1);
  EXPECT_GT(gold.x, 0.6f);
  EXPECT_GT(gold.y, 0.45f);
  EXPECT_LT(gold.z, gold.y - 0.25f);

  // Obstacles are darker than a free cell's top.
  // An uncovered necessary cell shows its gold ring round the middle.
  const float inset = 0.32f / std::sqrt(2.0f);
  // The inset comes to about 0.23, so the sample lies near (0.77, 1.77) on the ground plane: a
  // point of the ring on the diagonal toward the camera.
  const glm::vec4 marker = MeanAt({1.0f - inset, -0.22f, 2.0f - inset}, 1);
  EXPECT_GT(marker.x, marker.z + 0.3f) << "necessary marker";

  // Brightness of a plain cell that no piece covers. Obstacles must stay under four fifths of it:
  // if this were 0.85, they would have to be below 0.68.
  const float freeTop = Luma(MeanAt({3.0f, -0.25f, 2.0f}, 3));
  EXPECT_LT(Luma(MeanAt({2.0f, 0.1f, 0.0f}, 3)), 0.8f * freeTop) << "the boulder";
  EXPECT_LT(Luma(MeanAt({2.0f, 0.0f, 2.0f}, 3)), 0.8f * freeTop) << "the spikes";

  // The start's ring is green, the end's portal violet (their nearest rims to the camera).
  const float rim = 0.33f / std::sqrt(2.0f);
  const glm::vec4 ring = MeanAt({-rim, 0.07f, -rim}, 1);
  EXPECT_GT(ring.y, ring.x + 0.1f) << "start ring";
  // Violet is tested as blue and red both above green, with the wider margin on blue.
  const glm::vec4 portal = MeanAt({4.0f - rim, 0.1f, 2.0f - rim}, 1);
  EXPECT_GT(portal.z, portal.y + 0.1f) << "portal";
  EXPECT_GT(portal.x, portal.y) << "portal";

  // The hint is yellower (the hint bulb's accent) than the white ghost; both let the cell show
  // through.
  const glm::vec4 ghost = MeanAt({3.0f, 0.0f, 0.0f}, 3);
  const glm::vec4 hint = MeanAt({0.0f, 0.0f, 1.0f}, 3);
  // Red plus green minus twice blue is 0 for any grey and grows with yellow: (0.9, 0.8, 0.4) gives
  // 0.9. Comparing the two values cancels much of what the pale cells underneath add to both.
  EXPECT_GT(hint.x + hint.y - 2.0f * hint.z, ghost.x + ghost.y - 2.0f * ghost.z + 0.2f);
}

}  // namespace
