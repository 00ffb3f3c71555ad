// One message on screen: a dimmer, a box with rich text and one or two buttons; it scales in,
// and each button closes it before running its action.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "scene/SoundManager.h"

using VoidCallback = std::function<void()>;

class MessagePopup : public engine::Component {
 public:
  VoidCallback okCallback;
  VoidCallback noCallback;
  engine::Ref<engine::GameObject> Holder;  // the scaled box
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::GameObject> ActionButton, CloseButton, OKButtonObject;
  engine::Ref<engine::GameObject> NoButtonObject;
  engine::Ref<engine::Text> OKButtonText, NoButtonText;

  void Awake() override;
  void SetMessageText(const std::string& textValue);
  void SetOKButtonText(const std::string& text);
  void SetNOButtonText(const std::string& text);
  void SetOKCallback(VoidCallback action);
  void SetNOCallback(VoidCallback action);
  // Brings the box in with its cue: the popup's two notes, or a fanfare for a world opened.
  void Show(SoundManager::Cue cue = SoundManager::Cue::PopupOpen);
  void OKButton();
  void NOButton();
  void XButton();
  bool isClosing() const { return closing_; }

 private:
  void Close(const VoidCallback& then);
  bool closing_ = false;  // a second press while it closes does nothing
};
