// The rate request: a message popup asking for stars, its OK opening the store page.
#pragma once

#include <string>
#include <string_view>

#include "services/InstallSettings.h"

namespace content {

// Opens the request through the scene's popup manager; without one, nothing.
void ShowRateRequest();

// The store page a platform opens (Platform::name()): the browser opens only web addresses, so
// it gets the page's https form; the others the store's own link. Empty when none is set.
std::string StorePageFor(std::string_view platformName, const InstallSettings& settings);

}  // namespace content
