// The on-screen path progress bar. Until it is built, the board's calls only keep their places.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PathProgress : public engine::Component {
 public:
  using EndDelegate = std::function<void()>;
  static engine::Ref<PathProgress> instance;
  void Awake() override;
  void GlowPoints(int count, EndDelegate end, bool onlyLines);
  void GlowEndPoint();
  void CreatePoints(int count);
  void SetLevelText(int levelID);
  void FadePathProgress(float alpha, float duration, float delay);
};
