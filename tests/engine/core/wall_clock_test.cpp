// The calendar clock follows the system until a test sets it.
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace eng {
namespace {

// Checks a clock that follows the system time while unset and holds a fixed time once set. The
// override is static state shared by the whole process, so the fixture clears it after each test;
// otherwise one test's time would leak into the next. Expected real times come from SystemSeconds,
// read just before the clock under test.
class WallClockTest : public ::testing::Test {
 protected:
  void TearDown() override { WallClock::Clear(); }
};

double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

TEST_F(WallClockTest, UnsetItReadsTheSystemClock) {
  EXPECT_FALSE(WallClock::isSet());
  const double before = SystemSeconds();
  const double now = WallClock::Now();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, 60) << "the same clock, not another epoch";
  EXPECT_GT(now, 1.6e9) << "seconds since 1970, not since start-up";
}

TEST_F(WallClockTest, ASetClockHoldsUntilAdvancedOrCleared) {
  WallClock::Set(1'700'000'000.75);
  EXPECT_TRUE(WallClock::isSet());
  EXPECT_DOUBLE_EQ(WallClock::Now(), 1'700'000'000.75);
  EXPECT_EQ(WallClock::NowSeconds(), 1'700'000'000);
  EXPECT_DOUBLE_EQ(WallClock::Now(), 1'700'000'000.75) << "a set clock does not run";
  WallClock::Advance(86'400);
  EXPECT_EQ(WallClock::NowSeconds(), 1'700'086'400);
  WallClock::Set(-1.5);  // before the epoch rounds down, not towards zero
  EXPECT_EQ(WallClock::NowSeconds(), -2);
  WallClock::Clear();
  EXPECT_FALSE(WallClock::isSet());
  EXPECT_GT(WallClock::Now(), 1.6e9);
}

TEST_F(WallClockTest, AdvancingAnUnsetClockStartsFromTheRealTime) {
  const double before = SystemSeconds();
  WallClock::Advance(3600);
  EXPECT_TRUE(WallClock::isSet());
  EXPECT_GE(WallClock::Now(), before + 3600);
  // Leaves 60 seconds for a slow run: the clock was fixed at real time plus 3600, and before was
  // read a moment earlier.
  EXPECT_LT(WallClock::Now(), before + 3660);
}

}  // namespace
}  // namespace eng
