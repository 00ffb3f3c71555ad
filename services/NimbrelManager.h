// The analytics and remote-configuration service. Events go nowhere until the service client
// exists; the game's calls are already where they belong.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NimbrelManager : public engine::Component {
 public:
  static engine::Ref<NimbrelManager> instance;
  void Awake() override;
  // Virtual so that a stand-in service (a test's) can take the events.
  virtual void SendEvent(const std::string& text);
  virtual void sendAnalyticsEvent(const std::string& name, const std::string& parametreName,
                                  int parametreValue);
};
