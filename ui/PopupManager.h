// Makes message popups on demand; survives scene changes, so a message outlives a scene load.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

class MessagePopup;

class PopupManager : public engine::Component {
 public:
  static engine::Ref<PopupManager> instance;
  engine::Template messagePopupPrefap;  // designer-set message popup template

  void Awake() override;
  MessagePopup* CreateMessagePopup();
  // Message popups open now (those not yet closing), oldest first.
  int OpenCount() const;
};
