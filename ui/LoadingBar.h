// The loading screen's bar: waits for the remote values, applies them, then opens the current
// world's scene and shows how far its load has come.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

class LoadingBar : public engine::Component {
 public:
  // The filled image showing the progress, 0 to 1; the bar's own image when not set.
  engine::Ref<engine::Image> loading_image;
  // Motion shown while the remote values are awaited (a slow service must not look stuck);
  // hidden once they are applied and the bar itself moves. Optional.
  engine::Ref<engine::GameObject> waitingMotion;

  void Awake() override;
  void Start() override;

  // True once the remote values have been applied (the world's load is asked for then).
  bool remoteValuesApplied() const { return applied_; }

 private:
  engine::Routine LoadWorld();

  bool applied_ = false;
  std::shared_ptr<engine::AsyncOperation> operation_;
};
