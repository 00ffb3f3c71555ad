// One board cell object: its place on the board, its faces, its rise into view and its fall.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "puzzle/Cell.h"

class BoardBlock : public engine::Component {
 public:
  Cell positionOnBoard;                       // the cell's board coordinate
  std::int32_t blockType = 0;                 // the cell's BoardTypes code
  engine::Ref<engine::GameObject> bottomObject;  // designer-set side and bottom part
  engine::Ref<engine::GameObject> topObject;     // designer-set top face

  // Paints the faces in the world's colours.
  void Awake() override;

  // Rises to local height 0 over 1 s after (x + y) x 0.1 s, InOutQuad; active from its start.
  void FadeIn();
  // Collider off; after a random delay up to durationMax the body falls; gone 1 s later.
  void FadeOutAndDestroy(float durationMax = 1.0f);
  // The cell becomes standart in the board's type matrix and hands over its collectible.
  void TakeNecessaryObject();
};
