// Makes message popups on demand; survives scene changes, so a message outlives a scene load.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class MessagePopup;

class PopupManager : public engine::Component {
 public:
  static engine::Ref<PopupManager> instance;
  engine::Template messagePopupPrefap;  // designer-set message popup template
  // Designer-set: where new popups go (the manager's own canvas); the manager's object when
  // unset.
  engine::Ref<engine::Transform> popupParent;

  void Awake() override;
  MessagePopup* CreateMessagePopup();
  // Message popups open now (those not yet closing).
  int OpenCount() const;
};
