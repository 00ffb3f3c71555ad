// A draggable piece: building its blocks, the drag cycle under the finger, the flight home,
// placing it on a board cell, its collider modes, its side bridges and its rise and fall.
//
// Sections: building | drag | placing | colliders | colours and lines | rise and fall
#include "scene/BlockGroup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/TimerSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "levels/Join.h"
#include "puzzle/BlockTypes.h"
#include "scene/Block.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/LineDrawer.h"
#include "scene/SoundManager.h"
#include "scene/ThemeManager.h"
#include "services/Config.h"

namespace {

// The pointer a drag follows: the first finger (the mouse on a desktop).
glm::vec2 PointerPosition() {
  // Falls back to the mouse position when there is no touch with finger id 0, even if other
  // fingers are down.
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.fingerId == 0) return touch.position;
  }
  return engine::Input::mousePosition();
}

}  // namespace

void BlockGroup::Awake() {
  // The first tagged object that has a Camera wins. If none has one, cam stays unset and
  // SetPosition looks for a camera elsewhere.
  for (engine::GameObject* object : engine().FindGameObjectsWithTag("MainCamera")) {
    if (auto* camera = object->GetComponent<engine::Camera>()) {
      cam = camera;
      break;
    }
  }
  handleCollider = holder ? holder->GetComponent<engine::BoxCollider>() : nullptr;
  isConnecttedWithStartPoint = false;
}

void BlockGroup::Start() {
  // A ghost of a ghost would make another on its own start, one more every frame.
  if (isFake) return;
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (!manager) return;
  // The ghost is made from waitPointIndex, so that index must be set before Start runs. It stays
  // hidden until something activates it.
  fakeObject = manager->CreateFakeBlockGroup(waitPointIndex, false);
  if (fakeObject) fakeObject->SetActive(false);
}

void BlockGroup::Update() {
  // The piece follows the pointer by polling it each frame for as long as the manager keeps
  // isOnDrag set.
  if (isOnDrag) OnDrag(PointerPosition());
}

// The range test must come before the index. In a 2 x 3 piece, cell (1, 2) is 1 * 3 + 2 = 5, the
// last slot, but (0, 3) would give 3, which belongs to cell (1, 0). Neighbour lookups rely on
// getting null past the edge.
engine::GameObject* BlockGroup::BlockObject(std::int32_t i, std::int32_t j) const {
  if (i < 0 || j < 0 || i >= size.x || j >= size.y) return nullptr;
  const std::size_t index = std::size_t(i) * std::size_t(size.y) + std::size_t(j);
  return index < blockObjectMatrix.size() ? blockObjectMatrix[index].get() : nullptr;
}

// ---- building ----

void BlockGroup::CreateBlocks(const CellMatrix& _blockTypeMatrix, engine::Transform* _firstPoint) {
  blockTypeMatrix = _blockTypeMatrix;
  firstPoint = _firstPoint;
  size = blockTypeMatrix.Size();
  // All slots start empty, so a cell skipped below for want of a template reads as null through
  // BlockObject.
  blockObjectMatrix.assign(std::size_t(size.x) * std::size_t(size.y), {});
  // Half the span between the first and last cell centres, which centres the blocks on the parent.
  // A width of 3 gives 1, so columns lie at -1, 0 and 1; a width of 2 gives 0.5, so they lie at
  // -0.5 and 0.5.
  const float cx = static_cast<float>(size.x) * 0.5f - 0.5f;
  const float cz = static_cast<float>(size.y) * 0.5f - 0.5f;
  engine::Transform* parent = holder ? holder.get() : &transform();
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      const std::int32_t code = blockTypeMatrix(i, j);
      // A code the templates do not cover is shown as a block when solid, else as a hole.
      std::size_t kind = static_cast<std::size_t>(code >= BlockTypes::standart ? 1 : 0);
      // The sign is tested before the cast, since a negative code would turn into a huge index.
      // With two templates, code 1 picks template 1, while code -1 keeps the fallback 0.
      if (code >= 0 && static_cast<std::size_t>(code) < typePrefaps.size()) {
        kind = static_cast<std::size_t>(code);
      }
      // Reached when the template list is too short even for the fallback, for instance a solid
      // code with only the hole template set.
      if (kind >= typePrefaps.size()) {
        engine::Log::Error(Join("BlockGroup::CreateBlocks: no block template for code ", code));
        continue;
      }
      engine::GameObject& object = engine().Instantiate(typePrefaps[kind], parent);
      object.transform().SetLocalPosition(
          {static_cast<float>(i) - cx, 0.0f, static_cast<float>(j) - cz});
      object.tag = "BlockObject";
      // Cell (0, 0) is the anchor even when it is a hole, so its collider starts enabled whatever
      // its code is.
      const bool base = i == 0 && j == 0;
      if (Block* block = object.GetComponent<Block>()) {
        block->blockType = code;
        block->isBase = base;
      }
      if (auto* collider = object.GetComponent<engine::BoxCollider>()) collider->SetEnabled(base);
      blockObjectMatrix[std::size_t(i) * std::size_t(size.y) + std::size_t(j)] = &object;
    }
  }
  // Has to follow the loop, because it finds each cell's LineDrawer through the finished
  // blockObjectMatrix.
  ConnectSides();
  if (handleCollider) {
    // The grab area reaches a quarter of a cell past the blocks on each side: a piece 2 cells wide
    // gets a handle 2.5 wide.
    handleCollider->size = {static_cast<float>(size.x) + 0.5f, 0.1f,
                            static_cast<float>(size.y) + 0.5f};
  }
  // A new piece waits a unit below its wait point until the level's intro raises it.
  if (!isFake) transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
}

// ---- drag ----

void BlockGroup::OnBeginDrag(glm::vec2 position) {
  // The drag is the piece manager's: a piece without one is never taken.
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  // Only one piece can be dragged at a time, and one still flying home cannot be caught in
  // mid-air.
  if (!manager || isBusy || manager->isThereDragObj || isFake || isUnmovable ||
      Config::isGameBusy) {
    return;
  }
  manager->BeginDrag(*this);
  if (onBoard && BoardManager::instance) BoardManager::instance->RemoveFromBoard(*this);
  if (SoundManager::instance) SoundManager::instance->PlaySound("blockDrag");
  SetPosition(position);
  if (manager->tutorial.stop) manager->tutorial.stop();
  // The phase advances only if this piece is still the manager's dragged one after the calls
  // above.
  if (manager->draggedPiece() == this) manager->SetDragPhase(DragPhase::dragging);
}

void BlockGroup::OnDrag(glm::vec2 position) {
  if (isFake || isUnmovable) return;
  // A busy game freezes the piece where it is but does not end the drag; OnEndDrag deals with that
  // on release.
  if (!Config::isGameBusy && isThisDragging) SetPosition(position);
}

// Casts a ray from a screen point shifted vertically by Config::handleDistance from the pointer,
// and puts the piece at the x and z where it meets the touch ground, at a fixed height of 0.2.
// Without a camera or a ground hit the piece stays where it was; with several ground hits the last
// one in the list decides.
void BlockGroup::SetPosition(glm::vec2 position) {
  engine::Camera* camera = cam.get();
  if (!camera && CameraManager::instance) camera = CameraManager::instance->cam.get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  const glm::vec2 screenPoint = position + glm::vec2(0.0f, Config::handleDistance);
  const auto hits = engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPoint), 100.0f);
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider || !hit.collider->gameObject().CompareTag("TouchGround")) continue;
    transform().SetPosition({hit.point.x, 0.2f, hit.point.z});
  }
}

void BlockGroup::OnEndDrag() {
  // A release without a running drag, such as after OnBeginDrag refused the piece, changes
  // nothing.
  if (!isOnDrag || isFake) return;
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (!manager) return;
  if (isUnmovable || Config::isGameBusy) {
    // The board locked under a running drag: the drag is given up and the piece, lifted when
    // the drag began, goes home, so no drag is left open into the next level.
    manager->EndDrag();
    if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::DropRefused);
    GotoFirstPosition();
    return;
  }
  manager->SetDragPhase(DragPhase::dropping);
  // The flag and the cell are whatever the last board check left behind; no new check is made at
  // release. Block::OnTriggerExit clears the flag when the anchor leaves the board.
  if (isDropAvailable && BoardManager::instance) {
    BoardManager::instance->MoveToBoard(*this, availablePositionOnBoard);
    if (manager->tutorial.stop) manager->tutorial.stop();
    if (SoundManager::instance) SoundManager::instance->PlaySound("blockDrop");
  } else {
    if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::DropRefused);
    GotoFirstPosition();
  }
  manager->EndDrag();
}

// Flies the piece to its wait point in half a second. The flying state is set before the tween
// starts and cleared when it completes, which keeps OnBeginDrag from taking the piece in between.
// Without a firstPoint there is no flight, but the handle and board steps below still run.
void BlockGroup::GotoFirstPosition() {
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (firstPoint) {
    if (manager) manager->SetFlyingHome(*this, true);
    if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::FlyHome);
    // The completion runs later, when the piece may be gone, so it holds a Ref and tests it
    // instead of using this.
    engine::Ref<BlockGroup> self(this);
    engine::TweenMove(transform(), firstPoint->position(), 0.5f).OnComplete([self] {
      if (self && BlockGroupsManager::instance) {
        BlockGroupsManager::instance->SetFlyingHome(*self, false);
      }
    });
  }
  // Undoes ChangeColliderSizeOnBoard, which switches the handle off; without it the piece could
  // not be grabbed by its handle at home.
  if (handleCollider) handleCollider->SetEnabled(true);
  // Covers a piece sent home while it is still on the board, without a drag having lifted it
  // first.
  if (onBoard && BoardManager::instance) BoardManager::instance->RemoveFromBoard(*this);
}

// ---- placing ----

void BlockGroup::SendToBoardPosition(glm::vec3 _pos) {
  // A flight home still running would pull the piece off the cell it is put on.
  engine::Tween::KillAll(transform());
  // The flying state is normally cleared by the completion of the tween stopped above, so it is
  // cleared here; otherwise the piece could stay busy and refuse later drags.
  if (isBusy && BlockGroupsManager::instance) {
    BlockGroupsManager::instance->SetFlyingHome(*this, false);
  }
  // The same centring offset as in CreateBlocks, added back so that cell (0, 0), not the piece's
  // centre, lands on _pos. A 3 x 2 piece is moved by 1 in x and 0.5 in z. The two formulas must
  // change together.
  const float cx = static_cast<float>(size.x) * 0.5f - 0.5f;
  const float cz = static_cast<float>(size.y) * 0.5f - 0.5f;
  transform().SetPosition(_pos + glm::vec3(cx, 0.0f, cz));
}

// ---- colliders ----

void BlockGroup::ChangeColliderSizeOnBoard() {
  // On the board the single handle gives way to the colliders of the solid blocks, so the holes in
  // the shape are not covered by it.
  if (handleCollider) handleCollider->SetEnabled(false);
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      if (blockTypeMatrix(i, j) != BlockTypes::standart) continue;
      engine::GameObject* object = BlockObject(i, j);
      if (Block* block = object ? object->GetComponent<Block>() : nullptr) {
        block->changeColliderSizeOnboard();
      }
    }
  }
}

void BlockGroup::ChangeColliderSizeOnAir() {
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      engine::GameObject* object = BlockObject(i, j);
      Block* block = object ? object->GetComponent<Block>() : nullptr;
      if (!block) continue;
      // The anchor is included even when it is a hole, because its trigger events drive the drop
      // check. The handle is not touched here; GotoFirstPosition turns it back on.
      if (blockTypeMatrix(i, j) == BlockTypes::standart || block->isBase) {
        block->changeColliderSizeOnAir();
      }
    }
  }
}

// Unlike the two modes above, this ignores cell codes and disables every collider the search
// returns. Calling either mode afterwards would enable some of them again.
void BlockGroup::TriggersOff() {
  if (handleCollider) handleCollider->SetEnabled(false);
  for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
    collider->SetEnabled(false);
  }
}

// ---- colours and lines ----

void BlockGroup::ConnectSides() {
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      if (blockTypeMatrix(i, j) != BlockTypes::standart) continue;
      // Each cell looks only up and right, so a shared edge gets one bridge: of cells (0, 0) and
      // (1, 0), the first opens its right side and the second adds nothing to the left. The bounds
      // test comes first so the matrix is not read past its edge.
      const bool top = j + 1 < size.y && blockTypeMatrix(i, j + 1) == BlockTypes::standart;
      const bool right = i + 1 < size.x && blockTypeMatrix(i + 1, j) == BlockTypes::standart;
      engine::GameObject* object = BlockObject(i, j);
      if (auto* lines = object ? object->GetComponent<LineDrawer>() : nullptr) {
        lines->OpenSides(top, right);
      }
    }
  }
}

void BlockGroup::DeleteAllLines() {
  for (const auto& object : blockObjectMatrix) {
    if (auto* lines = object ? object->GetComponent<LineDrawer>() : nullptr) {
      lines->DeleteAllLines(0.3f);
    }
  }
}

void BlockGroup::changeBlockObjectsToActiveColor() {
  for (const auto& object : blockObjectMatrix) {
    if (Block* block = object ? object->GetComponent<Block>() : nullptr) {
      block->changeToActiveColor();
    }
  }
}

void BlockGroup::changeUnableBlocksSideColor() {
  // A neighbour outside the matrix has no object and counts as not unable, so the calls below need
  // no bounds tests.
  auto unable = [this](std::int32_t i, std::int32_t j) {
    engine::GameObject* object = BlockObject(i, j);
    Block* block = object ? object->GetComponent<Block>() : nullptr;
    return block && block->isUnable;
  };
  const glm::vec4 unableColour = ThemeManager::GetUnableBlockColor();
  const glm::vec4 topColour = ThemeManager::GetTopBlockColor();
  for (std::int32_t i = 0; i < size.x; ++i) {
    for (std::int32_t j = 0; j < size.y; ++j) {
      if (blockTypeMatrix(i, j) != BlockTypes::standart) continue;
      engine::GameObject* object = BlockObject(i, j);
      auto* lines = object ? object->GetComponent<LineDrawer>() : nullptr;
      if (!lines) continue;
      // A bridge takes the unable colour only when the blocks at both its ends are unable. If (0,
      // 0) is unable and (0, 1) is not, the bridge between them keeps the top colour. The isUnable
      // flags must therefore be up to date before this runs.
      const bool self = unable(i, j);
      lines->changeSideTopColor(self && unable(i, j + 1) ? unableColour : topColour);
      lines->changeSideRightColor(self && unable(i + 1, j) ? unableColour : topColour);
    }
  }
}

// ---- rise and fall ----

void BlockGroup::MoveUp(float duration, float delay) {
  // Raises the piece to the level of its wait point, from the -1 at which CreateBlocks left it.
  engine::TweenLocalMoveY(transform(), 0.0f, duration)
      .SetDelay(delay)
      .SetEase(engine::Ease::OutQuad);
}

void BlockGroup::FadeOut(float duration) {
  engine::TweenLocalMoveY(transform(), -2.0f, duration).SetEase(engine::Ease::OutQuad);
}

// Drops the piece after a random wait of up to durationMax, so pieces told to fall together start
// at different moments. The wait is drawn once and shared by the fall and the final Destroy.
void BlockGroup::FadeOutAndDestroy(float durationMax) {
  // Takes only the colliders on the piece's own object; those of its child blocks are left as they
  // are.
  for (auto* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  const float delay = engine().random().Range(0.0f, durationMax);
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::Invoke(*this, "fall", delay, [self] {
    if (!self) return;
    // A kinematic body is not moved by forces, so clearing the flag lets gravity pull the piece
    // down.
    if (auto* body = self->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    for (auto* renderer : self->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      engine::Material& material = renderer->material();
      material.renderMode = engine::RenderMode::Transparent;  // so the alpha shows
      // Each renderer fades its own alpha to 0 over one second, with the renderer as the tween's
      // target.
      engine::Tween::To(
          engine::Ref<engine::Object>(renderer),
          [renderer] { return renderer->material().color.w; },
          [renderer](float alpha) { renderer->material().color.w = alpha; }, 0.0f, 1.0f);
    }
  });
  // Leaves time for the one-second fade after the wait: with a delay of 0.4 the fall starts at 0.4
  // and the object is destroyed at 1.4. A longer fade would need a larger margin here.
  engine().Destroy(gameObject(), delay + 1.0f);
}
