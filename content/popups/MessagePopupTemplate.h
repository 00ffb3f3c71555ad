// The message popup's template: what PopupManager makes for every message.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// "MessagePopup" (a dimmer over everything, holding the MessagePopup) with its box "Holder":
// the text, "OKButton" (default text "OK"), "NoButton" (hidden until used) and the corner
// cross "CloseButton".
engine::Template MessagePopupTemplate();

}  // namespace content
