// The start-up scene's one component: on a fresh install it opens the consent screen, once the
// player has answered it the loading screen.
#pragma once

#include "engine/core/Component.h"

class loading : public engine::Component {
 public:
  static constexpr const char* consentScene = "GDPR";
  static constexpr const char* loadingScene = "VelloadDemo";

  // Reads the stored consent answer ("result_gdpr", 0 until answered) and opens the scene.
  void Start() override;
};
