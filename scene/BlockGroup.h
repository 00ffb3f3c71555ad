// A draggable piece: its blocks built from a matrix, the drag cycle, the flight home, its
// collider modes and its side bridges.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

class BlockGroup : public engine::Component {
 public:
  std::vector<engine::Template> typePrefaps;  // designer-set: [0] a hole's object, [1] a block
  Cell size;                                  // matrix dimensions
  engine::Ref<engine::Transform> firstPoint;  // the wait point, the piece's home
  std::int32_t waitPointIndex = 0;            // index in the level's pieces and wait points
  CellMatrix blockTypeMatrix;                 // the shape: 1 block, 0 hole
  // The object made for every cell, holes included, indexed [x * size.y + y].
  std::vector<engine::Ref<engine::GameObject>> blockObjectMatrix;
  // isThisDragging, isOnDrag and isBusy read the piece manager's drag and flights: written
  // only by BlockGroupsManager (a piece is dragged while lifted, dragged or dropped).
  bool isThisDragging = false;
  bool onBoard = false;
  Cell onBoardPosition;             // board cell under cell (0, 0) while on the board
  bool isDropAvailable = false;
  Cell availablePositionOnBoard{-1, -1};
  bool isFake = false;              // ghost or hint ghost: never touched
  engine::Ref<engine::GameObject> fakeObject;  // this piece's ghost
  bool isConnecttedWithStartPoint = false;
  engine::Ref<engine::Transform> holder;       // designer-set: parents the blocks
  bool isUnmovable = false;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::BoxCollider> handleCollider;
  bool isOnDrag = false;            // the same as isThisDragging
  bool isBusy = false;              // flying back to its wait point

  void Awake() override;
  void Start() override;
  void Update() override;

  // The block object at a matrix cell, or null outside the matrix.
  engine::GameObject* BlockObject(std::int32_t i, std::int32_t j) const;

  void CreateBlocks(const CellMatrix& _blockTypeMatrix, engine::Transform* _firstPoint);
  void OnBeginDrag(glm::vec2 position);
  void OnDrag(glm::vec2 position);
  void OnEndDrag();
  void SetPosition(glm::vec2 position);
  void GotoFirstPosition();
  void SendToBoardPosition(glm::vec3 _pos);
  void ChangeColliderSizeOnBoard();
  void ChangeColliderSizeOnAir();
  void TriggersOff();
  void ConnectSides();
  void DeleteAllLines();
  void changeBlockObjectsToActiveColor();
  void changeUnableBlocksSideColor();
  void MoveUp(float duration = 1.0f, float delay = 0.0f);
  void FadeOut(float duration = 1.0f);
  void FadeOutAndDestroy(float durationMax = 1.0f);
};
