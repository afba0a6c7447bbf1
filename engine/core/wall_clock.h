#pragma once
// The calendar clock: seconds since 1970-01-01 00:00 UTC. Game logic that cares about real
// dates (daily rewards, waiting periods) reads it only through here, so tests can set it.
#include <cstdint>

namespace eng {

class WallClock {
 public:
  // Seconds since the epoch, with the fraction.
  static double Now();
  // Whole seconds since the epoch (rounded down).
  static std::int64_t NowSeconds();

  // From now on Now() reports `secondsSinceEpoch` until advanced, set again or cleared.
  static void Set(double secondsSinceEpoch);
  // Moves a set clock on by `seconds` (starting from the real time when none was set).
  static void Advance(double seconds);
  // Back to the system's clock.
  static void Clear();
  static bool isSet();
};

}  // namespace eng
