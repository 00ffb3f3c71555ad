// The consent scene ("GDPR"): the question over the start-up backdrop, with Yes, No and the
// privacy policy, and the thanks for each answer with the way on.
#pragma once

namespace content {

class GdprScene {
 public:
  // The designer text that follows the app's name in the question.
  static const char* MainString();
  // Builds the scene into the current engine.
  static void Build();
};

}  // namespace content
