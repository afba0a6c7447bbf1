// The calendar clock, from the system or as a test set it.
#include "engine/core/wall_clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace eng {

namespace {

std::mutex gMutex;
bool gSet = false;
// Means something only while gSet is true; both are read and written under gMutex.
double gSeconds = 0;

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double WallClock::Now() {
  std::lock_guard lock(gMutex);
  return gSet ? gSeconds : SystemNow();
}

// Uses floor and not a bare cast, which would turn -0.5 into 0 instead of -1.
std::int64_t WallClock::NowSeconds() { return static_cast<std::int64_t>(std::floor(Now())); }

void WallClock::Set(double secondsSinceEpoch) {
  std::lock_guard lock(gMutex);
  gSet = true;
  gSeconds = secondsSinceEpoch;
}

void WallClock::Advance(double seconds) {
  std::lock_guard lock(gMutex);
  // Reads SystemNow directly: Now() would lock gMutex a second time, which a std::mutex does not
  // allow on one thread.
  if (!gSet) gSeconds = SystemNow();
  gSet = true;
  gSeconds += seconds;
}

void WallClock::Clear() {
  std::lock_guard lock(gMutex);
  gSet = false;
}

bool WallClock::isSet() {
  std::lock_guard lock(gMutex);
  return gSet;
}

}  // namespace eng
