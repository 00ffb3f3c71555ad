// Stopping on SIGTERM and SIGINT: the handler only notes the signal; the loops look at the note
// before each frame and end at the next one, so the program finishes its run and exits itself.
#pragma once

namespace engine {

class StopSignals {
 public:
  StopSignals() = delete;

  // Installs the handlers (once per process is enough). A second signal of the same kind gets
  // the default action, so a program that hangs still goes on a second Ctrl-C.
  static void Install();
  // The signal that asked to stop (SIGTERM, SIGINT), or 0.
  static int caught();
  // "SIGTERM", "SIGINT", or the number.
  static const char* Name(int signal);
  // Forgets a caught signal (tests).
  static void Clear();
};

}  // namespace engine
