// The current level's pieces: making them, laying them out in the waiting area without touching,
// locking and unlocking them, turning raw touches into drags, ghosts, and the previous pieces.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "puzzle/Cell.h"

class BlockGroup;

class BlockGroupsManager : public engine::Component {
 public:
  static engine::Ref<BlockGroupsManager> instance;

  engine::Template blockGroupPrefap;                     // designer-set piece template
  std::vector<engine::Ref<engine::Transform>> waitPoints;  // designer-set, one per piece slot
  std::vector<engine::Ref<engine::GameObject>> waitingBlockGroups;  // index = piece key
  std::shared_ptr<engine::Material> hintObjectMaterial;  // designer-set
  std::shared_ptr<engine::Material> glowObjectMaterial;  // designer-set
  // The waiting board, [row k][column l]: manager-local (x, z) of a piece's cell (0, 0).
  std::vector<std::vector<glm::vec2>> waitBoardPos;
  std::vector<std::vector<bool>> waitFillBoard;
  Cell boardSize;
  std::vector<engine::Ref<engine::GameObject>> testCubes;
  bool createTestCube = false;
  std::vector<engine::Ref<engine::GameObject>> previousBlockGroups;
  engine::Ref<engine::GameObject> TouchTrigger;
  bool isThereDragObj = false;
  static constexpr float touchTriggerMaxSize = 6.0f;
  float touchTriggerSize = 1.0f;
  bool wayRight = true;  // never reset between levels

  static constexpr int kWaitRows = 20;

  void Awake() override;
  void Update() override;

  void CreateBlockGroupObjects(int levelID);
  static std::vector<std::int32_t> SortWaitingGroups(
      const std::vector<engine::Ref<engine::GameObject>>& waitingGroups);
  void SetPosition();
  void CreateWaitBoard();
  void FindAndSendToEmptyPlace(BlockGroup& blockGroup);
  bool isFitBoardPos(Cell boardPos, const BlockGroup& blockGroup, Cell blockSize) const;
  void FillBoardForBlockGroup(Cell boardPos, const BlockGroup& blockGroup, Cell blockSize);
  void SendToBoardPosition(glm::vec2 pos, engine::Transform& waitPoint, Cell blockSize);
  engine::GameObject* CreateFakeBlockGroup(std::int32_t index, bool isHint = true);
  int ConnecttedGroupCountWithStart() const;
  void resetBlockGroupConnections();
  void DestroyPreviousBlockGroups();
  void MoveUpBlockGroups(float duration = 1.0f, float delay = 0.0f);
  void setBlockGroupsToUnmovable();
  engine::Routine setBlockGroupsToMovable(float delay);

  // The piece component of a current piece, or null.
  BlockGroup* Group(std::size_t index) const;
};
