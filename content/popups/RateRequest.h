// The rate request: a message popup asking for stars, its OK opening the store page.
#pragma once

namespace content {

// Opens the request through the scene's popup manager; without one, nothing.
void ShowRateRequest();

}  // namespace content
