// The current level's pieces: made from the level's matrices, laid out in the waiting area one
// empty cell apart, locked through the intro, dragged by the first finger (directly or through
// the growing touch sphere), their ghosts, and the previous level's pieces.
//
// Sections: making pieces | waiting area | ghosts | touches | the drag and the flights home |
// level flow
#include "scene/BlockGroupsManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "levels/Join.h"
#include "levels/LevelManager.h"
#include "puzzle/BlockTypes.h"
#include "scene/BlockGroup.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "services/Config.h"

// Turns a level's matrices into piece objects and keeps the state that decides who may hold them.
// CreateBlockGroupObjects fills waitingBlockGroups by piece key, then rebuilds the waiting board
// and lets each piece claim nodes in waitFillBoard, so the board must already be built when it
// runs. Update turns the first finger into OnBeginDrag and OnEndDrag calls. The drag itself lives
// in dragPhase_ and dragged_, the flights in flyingHome_, and SyncFlags copies both into the flags
// the pieces carry. Pieces of the level before stay in previousBlockGroups until
// DestroyPreviousBlockGroups.
engine::Ref<BlockGroupsManager> BlockGroupsManager::instance;

namespace {

constexpr int kTouchTriggerLayer = 21;

// Guards the layout search: a piece without a standart cell would fit at the first node tried,
// since isFitBoardPos skips its other cells.
bool HasStandardCell(const CellMatrix& matrix) {
  for (std::int32_t i = 0; i < matrix.Width(); ++i) {
    for (std::int32_t j = 0; j < matrix.Height(); ++j) {
      if (matrix(i, j) == BlockTypes::standart) return true;
    }
  }
  return false;
}

}  // namespace

void BlockGroupsManager::Awake() {
  // When the claim fails, nothing below runs, so no second touch sphere is made.
  if (!engine::ClaimInstance(instance, this)) return;
  previousBlockGroups.clear();
  engine::GameObject& sphere = engine().CreateGameObject("TouchTrigger", &transform());
  sphere.transform().SetLocalScale(glm::vec3(0.1f));
  sphere.tag = "TouchTrigger";
  sphere.layer = kTouchTriggerLayer;
  sphere.AddComponent<engine::SphereCollider>().isTrigger = true;
  // A trigger pair needs a body on one side; the sphere's own lets it meet any piece.
  sphere.AddComponent<engine::Rigidbody>().isKinematic = true;
  // Out of play until a finger comes down.
  sphere.SetActive(false);
  TouchTrigger = &sphere;
}

// Null covers an index past the end, an empty slot, a piece that is gone and an object without the
// component, so callers need just one test.
BlockGroup* BlockGroupsManager::Group(std::size_t index) const {
  if (index >= waitingBlockGroups.size() || !waitingBlockGroups[index]) return nullptr;
  return waitingBlockGroups[index]->GetComponent<BlockGroup>();
}

// ---- making pieces ----

void BlockGroupsManager::CreateBlockGroupObjects(int levelID) {
  // Old pieces leave their parents before the new layout, because the wait points are moved below
  // and would carry along whatever still hangs on them. Empty slots are dropped here, so
  // previousBlockGroups receives live pieces.
  for (const auto& old : waitingBlockGroups) {
    if (!old) continue;
    old->transform().SetParent(nullptr, true);
    previousBlockGroups.push_back(old);
  }
  waitingBlockGroups.clear();
  if (!LevelManager::instance) {
    engine::Log::Error("BlockGroupsManager::CreateBlockGroupObjects: no level manager");
    return;
  }
  const auto& matrices = LevelManager::instance->GetLevelBlockType(levelID);
  const std::size_t count = matrices.size();
  // Every key gets its slot up front. A piece that cannot be made leaves its slot empty instead of
  // shifting the later ones, which keeps the index equal to the piece key.
  waitingBlockGroups.assign(count, {});
  for (std::size_t q = 0; q < count; ++q) {
    // Keys are expected to run from 0 to count - 1; a number without a matrix is logged and
    // skipped.
    auto matrix = matrices.find(static_cast<std::int32_t>(q));
    if (matrix == matrices.end()) {
      engine::Log::Error(Join("BlockGroupsManager: level ", levelID, " has no piece ", q));
      continue;
    }
    if (q >= waitPoints.size() || !waitPoints[q]) {
      engine::Log::Error(Join("BlockGroupsManager: no wait point for piece ", q, " of level ",
                              levelID, "; the piece is left out"));
      continue;
    }
    engine::GameObject& piece = engine().Instantiate(blockGroupPrefap, waitPoints[q].get());
    piece.name = Join("BlockGroup_", q);
    piece.transform().SetLocalPosition(glm::vec3(0.0f));
    if (BlockGroup* group = piece.GetComponent<BlockGroup>()) {
      group->CreateBlocks(matrix->second, waitPoints[q].get());
      group->waitPointIndex = static_cast<std::int32_t>(q);
    }
    waitingBlockGroups[q] = &piece;
  }
  // Fresh pieces stay locked until the routine started by MoveUpBlockGroups unlocks them.
  setBlockGroupsToUnmovable();
  // This clears and rebuilds the waiting board, so it has to come before any piece looks for a
  // place there; run later, it would wipe the nodes already claimed.
  SetPosition();
  const std::vector<engine::Ref<engine::GameObject>> copy = waitingBlockGroups;
  // Placement is greedy: each piece takes the first node where it fits and later ones work around
  // it. The order therefore shapes the whole layout, and big pieces choose while the board is
  // emptiest.
  for (std::int32_t index : SortWaitingGroups(copy)) {
    if (BlockGroup* group = Group(static_cast<std::size_t>(index))) FindAndSendToEmptyPlace(*group);
  }
}

// Returns slot indices, not pieces. A slot without a piece keeps the sum -1 and so goes last:
// sizes 2x3, empty, 1x1 and 3x2 give the sums 5, -1, 2, 5 and the order 0, 3, 2, 1.
std::vector<std::int32_t> BlockGroupsManager::SortWaitingGroups(
    const std::vector<engine::Ref<engine::GameObject>>& waitingGroups) {
  std::vector<std::int32_t> order(waitingGroups.size());
  std::vector<std::int32_t> sums(waitingGroups.size(), -1);
  for (std::size_t q = 0; q < waitingGroups.size(); ++q) {
    order[q] = static_cast<std::int32_t>(q);
    const engine::GameObject* piece = waitingGroups[q].get();
    const BlockGroup* group = piece ? piece->GetComponent<BlockGroup>() : nullptr;
    if (group) sums[q] = group->size.x + group->size.y;
  }
  // Largest first; equal sums keep their index order.
  std::stable_sort(order.begin(), order.end(), [&sums](std::int32_t a, std::int32_t b) {
    return sums[std::size_t(a)] > sums[std::size_t(b)];
  });
  return order;
}

// ---- waiting area ----

void BlockGroupsManager::SetPosition() {
  // Without a board the origin stands in for the level holder.
  glm::vec3 holder(0.0f);
  if (BoardManager::instance && BoardManager::instance->levelHolder) {
    holder = BoardManager::instance->levelHolder->transform().position();
  }
  // The manager moves first because the waiting board is laid out in its local space.
  transform().SetPosition(holder + glm::vec3(-2.0f, 0.0f, -2.0f));
  CreateWaitBoard();
}

// Rebuilds the grid of nodes, turned 45 degrees against the cells. From an open node, one row and
// one column up moves z by -1, and one row up and one column down moves x by -1, so open nodes are
// whole cells apart. On a 4x4 board there are 6 columns, and node (0, 0) lies at x = -3 * 0.5 =
// -1.5, z = 2 * 0.5 = 1.
void BlockGroupsManager::CreateWaitBoard() {
  for (const auto& cube : testCubes) {
    if (cube) engine().Destroy(*cube);
  }
  testCubes.clear();
  boardSize = BoardManager::instance ? BoardManager::instance->boardSize : Cell{0, 0};
  const std::int32_t W = boardSize.x;
  const std::int32_t H = boardSize.y;
  // With no board the size is 0x0 and the sum would be -2, which as a vector size would wrap to a
  // huge number; the clamp gives an empty waiting board instead.
  const std::int32_t columns = std::max(0, W + H - 2);
  std::vector<Cell> C(static_cast<std::size_t>(columns));
  for (std::int32_t l = 0; l < columns; ++l) C[std::size_t(l)] = {l - H + 1, H - 2 - l};
  waitBoardPos.assign(kWaitRows, std::vector<glm::vec2>(std::size_t(columns)));
  waitFillBoard.assign(kWaitRows, std::vector<bool>(std::size_t(columns)));
  for (std::int32_t k = 0; k < kWaitRows; ++k) {
    for (std::int32_t l = 0; l < columns; ++l) {
      // Nodes with an odd k + l lie half a cell off the others in both x and z. Blocking them from
      // the start keeps all anchors on one lattice of whole cells.
      const bool blocked = (k + l) % 2 != 0;
      const glm::vec2 pos(static_cast<float>(C[std::size_t(l)].x - k) * 0.5f,
                          static_cast<float>(C[std::size_t(l)].y - k) * 0.5f);
      waitFillBoard[std::size_t(k)][std::size_t(l)] = blocked;
      waitBoardPos[std::size_t(k)][std::size_t(l)] = pos;
      if (!createTestCube) continue;
      // A debug cube per node, blue where the node is blocked.
      engine::GameObject& cube = engine().CreateGameObject(Join(k, "_", l), &transform());
      cube.transform().SetLocalPosition({pos.x, -0.55f, pos.y});
      cube.transform().SetLocalScale(glm::vec3(0.5f));
      const glm::vec4 colour = blocked ? glm::vec4(0.0f, 0.0f, 1.0f, 1.0f) : glm::vec4(1.0f);
      cube.AddComponent<engine::MeshRenderer>(engine::Primitives::Cube(),
                                              engine::Material::Create("TestCube", colour));
      testCubes.push_back(&cube);
    }
  }
}

// Tests a piece with its cell (0, 0) on node boardPos, where x is the row and y the column. A step
// in i goes one row down and one column up, a step in j one row down and one column down: from
// node (4, 4), cell (1, 0) falls on (3, 5) and cell (0, 1) on (3, 3). Both steps lower the row, so
// a full 2x2 piece needs at least row 2. Cells that are not standart may hang over the edge or
// over taken nodes.
bool BlockGroupsManager::isFitBoardPos(Cell boardPos, const BlockGroup& blockGroup,
                                       Cell blockSize) const {
  const std::int32_t columns =
      waitFillBoard.empty() ? 0 : static_cast<std::int32_t>(waitFillBoard[0].size());
  for (std::int32_t i = 0; i < blockSize.x; ++i) {
    for (std::int32_t j = 0; j < blockSize.y; ++j) {
      if (blockGroup.blockTypeMatrix.At({i, j}) != BlockTypes::standart) continue;
      const std::int32_t r = boardPos.x - i - j;
      const std::int32_t c = boardPos.y + i - j;
      if (r < 0 || r >= kWaitRows || c < 0 || c >= columns) return false;
      if (waitFillBoard[std::size_t(r)][std::size_t(c)]) return false;
    }
  }
  return true;
}

// Claims the piece's nodes and a ring around them, using the same mapping as isFitBoardPos; the
// two must change together or pieces would be marked where they do not lie.
void BlockGroupsManager::FillBoardForBlockGroup(Cell boardPos, const BlockGroup& blockGroup,
                                                Cell blockSize) {
  const std::int32_t columns =
      waitFillBoard.empty() ? 0 : static_cast<std::int32_t>(waitFillBoard[0].size());
  auto mark = [&](std::int32_t r, std::int32_t c) {
    // Ring nodes past the edge are simply dropped, since only the piece's own cells were checked
    // against the borders.
    if (r < 0 || r >= kWaitRows || c < 0 || c >= columns) return;
    waitFillBoard[std::size_t(r)][std::size_t(c)] = true;
  };
  for (std::int32_t i = 0; i < blockSize.x; ++i) {
    for (std::int32_t j = 0; j < blockSize.y; ++j) {
      if (blockGroup.blockTypeMatrix.At({i, j}) != BlockTypes::standart) continue;
      const std::int32_t r = boardPos.x - i - j;
      const std::int32_t c = boardPos.y + i - j;
      // The diagonal nodes of this 3x3 patch are the cell's four side neighbours. The patch's
      // straight neighbours are odd nodes, which are blocked anyway.
      for (std::int32_t a = -1; a <= 1; ++a) {
        for (std::int32_t b = -1; b <= 1; ++b) mark(r + a, c + b);
      }
      // Two nodes straight out along a row or a column are the cell's corner neighbours, for
      // example (r - 2, c) is x + 1, z + 1. Without these four marks, pieces could touch at their
      // corners.
      mark(r + 2, c);
      mark(r - 2, c);
      mark(r, c + 2);
      mark(r, c - 2);
    }
  }
}

// Takes the first fitting node, row by row. If none fits, the wait point stays where it was,
// nothing is claimed and the scan direction is kept.
void BlockGroupsManager::FindAndSendToEmptyPlace(BlockGroup& blockGroup) {
  const Cell size = blockGroup.blockTypeMatrix.Size();
  if (!HasStandardCell(blockGroup.blockTypeMatrix)) return;
  const std::int32_t columns =
      waitFillBoard.empty() ? 0 : static_cast<std::int32_t>(waitFillBoard[0].size());
  for (std::int32_t k = 0; k < kWaitRows; ++k) {
    for (std::int32_t n = 0; n < columns; ++n) {
      // Scanning from the other end mirrors the column: with 6 columns, n = 0 tries column 5
      // first.
      const std::int32_t l = wayRight ? n : columns - 1 - n;
      if (!isFitBoardPos({k, l}, blockGroup, size)) continue;
      FillBoardForBlockGroup({k, l}, blockGroup, size);
      // The wait point is moved, not the piece, which sits at its local origin. The piece must
      // therefore still hang under its wait point when this is called.
      if (engine::Transform* waitPoint = blockGroup.transform().parent()) {
        SendToBoardPosition(waitBoardPos[std::size_t(k)][std::size_t(l)], *waitPoint, size);
      }
      // The direction flips after each placed piece, so successive pieces start their search from
      // opposite ends.
      wayRight = !wayRight;
      return;
    }
  }
}

// The node belongs to the centre of cell (0, 0), while the wait point stands at the middle of the
// piece's rectangle. For a 3x1 piece the shift is 3 * 0.5 - 0.5 = 1 in x and 1 * 0.5 - 0.5 = 0 in
// z.
void BlockGroupsManager::SendToBoardPosition(glm::vec2 pos, engine::Transform& waitPoint,
                                             Cell blockSize) {
  waitPoint.SetLocalPosition({pos.x + static_cast<float>(blockSize.x) * 0.5f - 0.5f, 0.0f,
                              pos.y + static_cast<float>(blockSize.y) * 0.5f - 0.5f});
}

// ---- ghosts ----

engine::GameObject* BlockGroupsManager::CreateFakeBlockGroup(std::int32_t index, bool isHint) {
  if (!LevelManager::instance) return nullptr;
  const LevelManager& levels = *LevelManager::instance;
  const auto& matrices = levels.GetLevelBlockType(levels.levelID);
  auto matrix = matrices.find(index);
  if (matrix == matrices.end()) {
    engine::Log::Error(Join("BlockGroupsManager::CreateFakeBlockGroup: level ", levels.levelID,
                            " has no piece ", index));
    return nullptr;
  }
  engine::Transform* parent = nullptr;
  if (BoardManager::instance && BoardManager::instance->levelHolder) {
    parent = &BoardManager::instance->levelHolder->transform();
  }
  // The copy is marked fake before it wakes, so nothing of it ever takes a touch.
  const engine::Template& piece = blockGroupPrefap;
  // The wrapper runs the normal build first, because the BlockGroup it marks exists only
  // afterwards. It refers to the member template rather than copying it, so it must not outlive
  // this manager.
  engine::Template fake{piece.name, [&piece](engine::GameObject& root) {
                          if (piece.build) piece.build(root);
                          if (auto* group = root.GetComponent<BlockGroup>()) group->isFake = true;
                        }};
  engine::GameObject& copy = engine().Instantiate(fake, parent);
  copy.transform().SetLocalPosition(glm::vec3(0.0f));
  // A negative index becomes a huge number in the cast and so yields no wait point instead of
  // reading out of bounds.
  engine::Transform* waitPoint = std::size_t(index) < waitPoints.size()
                                     ? waitPoints[std::size_t(index)].get()
                                     : nullptr;
  if (BlockGroup* group = copy.GetComponent<BlockGroup>()) {
    group->CreateBlocks(matrix->second, waitPoint);
  }
  copy.name = Join("FakeBlockGroup_", index);
  for (auto* collider : copy.GetComponentsInChildren<engine::Collider>(true)) {
    collider->SetEnabled(false);  // out of this frame's casts too
    engine().Destroy(*collider);
  }
  const auto& material = isHint ? hintObjectMaterial : glowObjectMaterial;
  // With no material set, the copy keeps the look of the real piece.
  if (material) {
    for (auto* renderer : copy.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      renderer->SetSharedMaterial(material);
    }
  }
  return &copy;
}

// ---- touches ----

void BlockGroupsManager::Update() {
  std::optional<engine::Touch> touch;
  for (const engine::Touch& t : engine::Input::touches()) {
    // Only the first finger drags; a second one is ignored.
    if (t.fingerId == 0) touch = t;
  }
  if (!touch) return;
  // A touch that came down on a button belongs to the UI for as long as it lasts: pressing
  // Continue or restart over a waiting piece must not also pick the piece up.
  if (const auto* ui = engine().GetSystem<engine::UiSystem>();
      ui && ui->IsPointerOverUI(touch->fingerId)) {
    return;
  }
  engine::GameObject* sphere = TouchTrigger.get();
  if (sphere) sphere->SetActive(true);
  // Any phase other than these three counts as the release: the drag is closed and the sphere is
  // hidden and set back to size 1 for the next press.
  if (touch->phase != engine::TouchPhase::Began && touch->phase != engine::TouchPhase::Moved &&
      touch->phase != engine::TouchPhase::Stationary) {
    if (sphere) sphere->SetActive(false);
    ReleaseDrag();
    touchTriggerSize = 1.0f;
    if (sphere) sphere->transform().SetLocalScale(glm::vec3(1.0f));
    return;
  }
  // While a piece is held, no new one is searched for, so one finger cannot collect a second piece
  // on its way.
  if (isThereDragObj) return;
  if (sphere) sphere->SetActive(true);
  engine::Camera* camera = CameraManager::instance ? CameraManager::instance->cam.get() : nullptr;
  if (!camera) camera = engine::Camera::main();
  engine::Collider* grabbed = nullptr;
  if (camera) {
    const engine::Ray ray = camera->ScreenPointToRay(touch->position);
    const auto hits = engine::Physics::RaycastAll(ray, 100.0f);
    // The first piece collider in the list ends the search. A ground hit met before it may already
    // have moved the sphere, which does no harm, as the sphere is switched off once something is
    // grabbed.
    for (const engine::RaycastHit& hit : hits) {
      if (!hit.collider) continue;
      const engine::GameObject& object = hit.collider->gameObject();
      if (object.CompareTag("HolderCollider") || object.CompareTag("BlockObject")) {
        grabbed = hit.collider;
        break;
      }
      if (object.CompareTag("TouchGround") && sphere) {
        // The sphere follows the finger over the ground at a fixed height, so a press that misses
        // narrowly can still reach a piece by touching it.
        sphere->transform().SetPosition({hit.point.x, 0.2f, hit.point.z});
      }
    }
  }
  if (grabbed) {
    if (sphere) sphere->SetActive(false);
    if (auto* group = grabbed->gameObject().GetComponentInParent<BlockGroup>()) {
      group->OnBeginDrag(touch->position);
    }
    engine::Log::Info(grabbed->gameObject().tag);
  }
  // The reach grows by 0.5 per update for as long as no piece is held: from 1 it takes ten updates
  // to arrive at 6.
  if (touchTriggerSize < touchTriggerMaxSize) {
    touchTriggerSize += 0.5f;
    if (sphere) sphere->transform().SetLocalScale(glm::vec3(touchTriggerSize));
  }
}

// ---- the drag and the flights home ----

bool BlockGroupsManager::isFlyingHome(const BlockGroup& piece) const {
  return std::any_of(flyingHome_.begin(), flyingHome_.end(),
                     [&piece](const engine::Ref<BlockGroup>& p) { return p.get() == &piece; });
}

// Compares addresses over the slots. A piece lying on the board still counts, because dropping it
// does not empty its slot; pieces moved to previousBlockGroups do not.
bool BlockGroupsManager::IsCurrent(const BlockGroup& piece) const {
  for (std::size_t q = 0; q < waitingBlockGroups.size(); ++q) {
    if (Group(q) == &piece) return true;
  }
  return false;
}

void BlockGroupsManager::BeginDrag(BlockGroup& piece) {
  if (TouchTrigger) TouchTrigger->SetActive(false);
  // The piece must be set before the phase, since SetDragPhase turns every phase into idle when
  // nothing is held.
  dragged_ = &piece;
  SetDragPhase(DragPhase::lifting);
}

void BlockGroupsManager::SetDragPhase(DragPhase phase) {
  // If the held piece has been destroyed meanwhile, the requested phase is replaced by idle, so a
  // drag cannot go on without its piece.
  dragPhase_ = dragged_ ? phase : DragPhase::idle;
  isThereDragObj = dragPhase_ != DragPhase::idle;
  // The flags are written while dragged_ still names the piece. Letting go of it first would leave
  // its drag flags set for good.
  if (BlockGroup* piece = dragged_.get()) SyncFlags(*piece);
  if (dragPhase_ == DragPhase::idle) dragged_ = nullptr;
}

void BlockGroupsManager::EndDrag() { SetDragPhase(DragPhase::idle); }

// The release goes to the piece the press took, wherever it is now. Handing it to the current
// pieces lost it when that piece had left them, a level built or its pieces cleared under a
// finger held since the level was solved: the drag then stayed open and no piece could ever be
// taken again.
void BlockGroupsManager::ReleaseDrag() {
  if (dragPhase_ == DragPhase::idle) return;
  BlockGroup* piece = dragged_.get();
  if (piece && IsCurrent(*piece)) {
    piece->OnEndDrag();
    return;
  }
  // A piece of a level gone by stays where the finger let go, and goes with its old board.
  EndDrag();
}

void BlockGroupsManager::SetFlyingHome(BlockGroup& piece, bool flying) {
  // Removing the piece before adding it keeps it in the list at most once, however often a flight
  // is restarted. Entries of destroyed pieces are swept out on the same pass.
  std::erase_if(flyingHome_, [&piece](const engine::Ref<BlockGroup>& p) {
    return !p || p.get() == &piece;
  });
  if (flying) flyingHome_.emplace_back(&piece);
  SyncFlags(piece);
}

// The flags are worked out afresh from the phase and the flight list, so calling this more than
// once changes nothing.
void BlockGroupsManager::SyncFlags(BlockGroup& piece) const {
  const bool held = dragPhase_ != DragPhase::idle && dragged_.get() == &piece;
  piece.isThisDragging = held;
  piece.isOnDrag = held;
  piece.isBusy = isFlyingHome(piece);
}

// ---- level flow ----

int BlockGroupsManager::ConnecttedGroupCountWithStart() const {
  int count = 0;
  for (std::size_t q = 0; q < waitingBlockGroups.size(); ++q) {
    if (const BlockGroup* group = Group(q); group && group->isConnecttedWithStartPoint) ++count;
  }
  return count;
}

// ApplyFlood only sets this flag, so it has to be cleared here before a new flood, or pieces cut
// off from the start would still count in ConnecttedGroupCountWithStart.
void BlockGroupsManager::resetBlockGroupConnections() {
  for (std::size_t q = 0; q < waitingBlockGroups.size(); ++q) {
    if (BlockGroup* group = Group(q)) group->isConnecttedWithStartPoint = false;
  }
}

void BlockGroupsManager::DestroyPreviousBlockGroups() {
  while (!previousBlockGroups.empty()) {
    engine::Ref<engine::GameObject> piece = previousBlockGroups.back();
    previousBlockGroups.pop_back();
    if (piece) engine().Destroy(*piece);
  }
}

void BlockGroupsManager::MoveUpBlockGroups(float duration, float delay) {
  for (std::size_t q = 0; q < waitingBlockGroups.size(); ++q) {
    if (BlockGroup* group = Group(q)) group->MoveUp(duration, delay);
  }
  const int levelID = LevelManager::instance ? LevelManager::instance->levelID : 0;
  if (Config::maxTutorialLevelID >= levelID && tutorial.show) tutorial.show(delay);
  // The lock ends at half the duration: with duration 1 and delay 0 the pieces can be taken after
  // 0.5 s.
  StartCoroutine(setBlockGroupsToMovable(duration * 0.5f + delay));
}

void BlockGroupsManager::setBlockGroupsToUnmovable() {
  for (std::size_t q = 0; q < waitingBlockGroups.size(); ++q) {
    if (BlockGroup* group = Group(q)) group->isUnmovable = true;
  }
}

// The slots are read after the wait, so it unlocks the pieces that are current then and no piece
// pointer is kept across the pause.
engine::Routine BlockGroupsManager::setBlockGroupsToMovable(float delay) {
  co_await engine::WaitForSeconds(delay);
  for (std::size_t q = 0; q < waitingBlockGroups.size(); ++q) {
    if (BlockGroup* group = Group(q)) group->isUnmovable = false;
  }
}
