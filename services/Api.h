// The backend client. Reports go nowhere until the client exists; the game's calls are already
// where they belong.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Api : public engine::Component {
 public:
  static engine::Ref<Api> instance;
  void Awake() override;
  void sendDeviceID();
  void sendLevelSecond(int remoteID, int seconds);
  // Virtual so that a stand-in client (a test's) can take the ratings.
  virtual void sendLevelDiffuculty(int remoteID, int difficulty);
  // A paid hint was taken on the level of that remote id.
  virtual void sendHintUsed(int remoteID);
};
