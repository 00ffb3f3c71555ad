// The clock the adverts are timed by (the gap between interstitials). The game reads the
// engine's unscaled clock: real time in a window, the fixed 1/60 s step in headless runs, so a
// scripted run times its adverts the same way every time. Tests put a clock of their own.
#pragma once

class AdClock {
 public:
  virtual ~AdClock() = default;
  // Seconds on a clock that never goes back; only differences are used.
  virtual double Now() const = 0;

  // The clock in force: the one given to Set, else the game's.
  static const AdClock& Current();
  // Not owned; null puts the game's clock back.
  static void Set(const AdClock* clock);
};
