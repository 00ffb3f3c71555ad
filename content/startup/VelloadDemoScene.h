// The loading screen ("VelloadDemo"): the start-up backdrop with the loading bar, which waits
// for the remote values and then opens the current world.
#pragma once

namespace content {

class VelloadDemoScene {
 public:
  static void Build();
};

}  // namespace content
