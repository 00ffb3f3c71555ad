// The rate request's text and the store page its OK opens.
#include "content/popups/RateRequest.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

namespace content {
namespace {

// Runs when OK is pressed, so the platform and the installation's settings are read at that moment
// and not when the popup is built.
void OpenStorePage() {
  engine::Platform* platform = engine::Platform::Current();
  // Without a platform the name is "", which takes the branch for the non-web platforms, so the
  // warning below can still name the address.
  const std::string url =
      StorePageFor(platform ? platform->name() : "", InstallSettings::Current());
  if (url.empty()) {
    engine::Log::Warning("RateRequest: the installation names no store page");
    return;
  }
  if (!platform) {
    engine::Log::Warning("RateRequest: no platform to open " + url);
    return;
  }
  platform->OpenURL(url);
}

}  // namespace

std::string StorePageFor(std::string_view platformName, const InstallSettings& settings) {
  if (platformName == "web") return settings.storePageWebUrl;
  // The fallback goes one way: a missing store link gives way to the web address, but "web" gets
  // its own address even when that is empty.
  return settings.storePageUrl.empty() ? settings.storePageWebUrl : settings.storePageUrl;
}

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
