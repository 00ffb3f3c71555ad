// The difficulty rating on the level popup: rating a level counts as Next, once per level, and
// only while the popup has not moved on.
#pragma once

#include "engine/core/Component.h"

class RateLevelPanel : public engine::Component {
 public:
  int sendedLevelID = -1;  // remote id of the last rated level
  void RateLevel(int rate);
};
