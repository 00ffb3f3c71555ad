// The house adverts' kept canvas, drawn over every other canvas (the curtain included).
#pragma once

namespace engine {
class Engine;
}

class HouseAds;

namespace content {

inline constexpr int kHouseAdsCanvasSortingOrder = 1000;

// Makes the house adverts' object ("HouseAds", kept for the run) with its three formats
// hidden. The environment may set TRAILMAZE_HOUSE_ADS_LATENCY (s a load takes, 0 to 600) and
// TRAILMAZE_HOUSE_ADS_FAIL_SHARE (the share of loads that fail, 0 to 1); a value that is no
// such number gets one log line and the default.
HouseAds& BuildHouseAds(engine::Engine& e);

}  // namespace content
