// The start-up scene ("loading", the first a run opens): the backdrop, the kept start-up
// managers, and the choice between the consent screen and the loading screen.
#pragma once

namespace content {

class LoadingScene {
 public:
  static void Build();
};

}  // namespace content
