// The stop-signal note: one sig_atomic_t, the only thing a handler may safely write.
#include "engine/platform/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t gCaught = 0;

void Note(int signal) { gCaught = signal; }

}  // namespace

void StopSignals::Install() {
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction action = {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

int StopSignals::caught() { return gCaught; }

const char* StopSignals::Name(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a signal";
  }
}

void StopSignals::Clear() { gCaught = 0; }

}  // namespace engine
