// Hints: where the next piece belongs on a ghost board. Until hints are built the board's calls
// into it change nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "puzzle/Cell.h"

class HintManager : public engine::Component {
 public:
  static engine::Ref<HintManager> instance;
  bool hintUsed = false;

  void Awake() override;
  void ResetHints();
  void FadeOffFakeBlock(Cell cell);
  void FadeOnFakeBlock(Cell cell);
  void FadeOnHint(int waitPointIndex);
};
