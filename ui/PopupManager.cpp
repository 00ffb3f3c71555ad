// The kept maker of message popups.
#include "ui/PopupManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "ui/MessagePopup.h"

// Builds message popups from a template under one parent and counts those still open. The instance
// is kept across scene loads, and callers fill in and show the popup they get.
engine::Ref<PopupManager> PopupManager::instance;

void PopupManager::Awake() {
  // An object that fails to claim the instance must not be kept across scenes as well.
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
}

MessagePopup* PopupManager::CreateMessagePopup() {
  if (!messagePopupPrefap.build) {
    engine::Log::Error("PopupManager: no message popup template; the message is not shown");
    return nullptr;
  }
  engine::Transform* parent = popupParent ? popupParent.get() : &transform();
  engine::GameObject& made = engine().Instantiate(messagePopupPrefap, parent);
  auto* popup = made.GetComponent<MessagePopup>();
  // A copy without the component is destroyed at once, so no stray object stays on screen, and the
  // caller gets null.
  if (!popup) {
    engine::Log::Error("PopupManager: the message popup template has no MessagePopup");
    engine().Destroy(made);
  }
  return popup;
}

int PopupManager::OpenCount() const {
  const engine::GameObject& root = popupParent ? popupParent->gameObject() : gameObject();
  int open = 0;
  for (MessagePopup* popup : root.GetComponentsInChildren<MessagePopup>()) {
    if (!popup->isClosing() && !popup->gameObject().isMarkedForDestroy()) ++open;
  }
  return open;
}
