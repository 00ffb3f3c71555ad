// The rate request's text and the store page its OK opens.
#include "content/popups/RateRequest.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

namespace content {
namespace {

constexpr const char* kStorePage = "market://details?id=com.tarnwick.trailmaze";

void OpenStorePage() {
  engine::Platform* platform = engine::Platform::Current();
  if (!platform) {
    engine::Log::Warning(std::string("RateRequest: no platform to open ") + kStorePage);
    return;
  }
  platform->OpenURL(kStorePage);
}

}  // namespace

void ShowRateRequest() {
  if (!PopupManager::instance) return;
  MessagePopup* popup = PopupManager::instance->CreateMessagePopup();
  if (!popup) return;
  std::string text = "<color=#D9CA1C>RATE US</color>\n";
  for (int star = 0; star < 5; ++star) text += "<sprite=\"Star\" index=0>";
  popup->SetMessageText(text);
  popup->SetOKCallback(OpenStorePage);
  popup->Show();
}

}  // namespace content
