// The advert clock: the engine's unscaled time unless a test gave its own.
#include "services/ad/AdClock.h"

#include "engine/core/Engine.h"

namespace {

class GameClock final : public AdClock {
 public:
  // The unscaled clock keeps running while the game is paused or sped up, as a wall clock would.
  double Now() const override {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime : 0.0;
  }
};

const GameClock kGameClock;
const AdClock* given = nullptr;  // not owned: the test that set it

}  // namespace

const AdClock& AdClock::Current() { return given ? *given : kGameClock; }

void AdClock::Set(const AdClock* clock) { given = clock; }
