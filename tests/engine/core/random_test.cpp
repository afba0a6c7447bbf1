// The seeded generator: reproducible, and every draw inside its stated range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/random.h"

namespace eng {
namespace {

// A mixed run through every kind of draw, flattened to numbers.
std::vector<double> Draws(uint64_t seed, int n) {
  // Reseeding here makes the result depend on the arguments alone, whatever was drawn before.
  Random::InitState(seed);
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    // Each round appends seven numbers. A double holds 32-bit integers and floats exactly, so two
    // runs can be compared with == and no tolerance.
    out.push_back(Random::NextUInt());
    out.push_back(Random::Value());
    out.push_back(Random::Value01Open());
    out.push_back(Random::Range(-50, 50));
    out.push_back(Random::Range(-2.5f, 7.5f));
    // The point is kept in a variable so that x and y come from the same draw.
    Vector2 v = Random::insideUnitCircle();
    out.push_back(v.x);
    out.push_back(v.y);
  }
  return out;
}

// Zero and 0x8000000000000000 agree in their low 63 bits, so a generator that ignored the high
// half of the seed would start both alike.
const uint64_t kSeeds[] = {0, 1, 2, 1234, 0x8000000000000000ULL, UINT64_MAX};

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  for (uint64_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    std::vector<double> first = Draws(seed, 200);
    std::vector<double> second = Draws(seed, 200);
    EXPECT_EQ(first, second);
    // seed() must still report the starting seed after all those draws, not the advanced state.
    EXPECT_EQ(Random::seed(), seed);
  }
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  // Keyed by the whole sequence: emplace fails on a repeat and returns the entry already there,
  // which names the earlier seed in the message.
  std::map<std::vector<double>, uint64_t> seen;
  for (uint64_t seed : kSeeds) {
    auto [it, fresh] = seen.emplace(Draws(seed, 8), seed);
    EXPECT_TRUE(fresh) << "seeds " << seed << " and " << it->second << " start alike";
  }
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  Random::InitState(99);
  uint32_t a = Random::NextUInt();
  // These draws move the state on, so the match below can only come from reseeding.
  for (int i = 0; i < 10; ++i) Random::NextUInt();
  Random::InitState(99);
  EXPECT_EQ(Random::NextUInt(), a);
}

TEST(RandomTest, IntegerRangeNeverReturnsTheUpperBound) {
  struct Case {
    int min, max;
  };
  // The cases include ranges touching both ends of int and spans such as INT_MIN to INT_MAX, which
  // do not fit in an int.
  const Case cases[] = {{0, 1},       {0, 2},       {-5, 5},  {0, 10},          {-3, -1},
                        {100, 103},   {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MIN, INT_MAX},
                        {-1, INT_MAX}, {INT_MIN, 0}};
  Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
    // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and would overflow an
    // int.
    const int64_t span = static_cast<int64_t>(c.max) - c.min;
    std::map<int, int> hits;
    for (int i = 0; i < 20000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      // Only short spans are tallied. The longest here is 10 values, about 2000 hits each in 20000
      // draws, so a value that is missing at the end is a real gap and not bad luck.
      if (span <= 16) ++hits[v];
    }
    if (span <= 16) {
      EXPECT_EQ(static_cast<int64_t>(hits.size()), span) << "some value never came out";
    }
  }
}

TEST(RandomTest, AnEmptyOrReversedIntegerRangeGivesTheMinimum) {
  Random::InitState(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range yields its first argument, 5, not the smaller of the two. The float
    // overload differs: there a reversed pair still spans the values between.
    EXPECT_EQ(Random::Range(5, 3), 5);
  }
}

TEST(RandomTest, IntegerRangeIsEven) {
  Random::InitState(2024);
  const int kBuckets = 10, kDraws = 100000;
  std::vector<int> hits(kBuckets);
  // The exclusive upper bound is what keeps the index inside hits.
  for (int i = 0; i < kDraws; ++i) ++hits[Random::Range(0, kBuckets)];
  for (int b = 0; b < kBuckets; ++b) {
    // Each bucket expects 10000 hits and may be off by 500. The standard deviation is about 95, so
    // an even generator stays well within that.
    EXPECT_NEAR(hits[b], kDraws / kBuckets, kDraws / kBuckets * 0.05) << "bucket " << b;
  }
}

TEST(RandomTest, FloatDrawsStayInTheirRanges) {
  Random::InitState(5);
  double sum = 0, sumOpen = 0;
  int low = 0, high = 0;
  const int n = 50000;
  int quadrants[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    // Value may return exactly 1, while Value01Open must stay below it; the two upper checks
    // differ for that reason.
    float v = Random::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    sum += v;
    float o = Random::Value01Open();
    ASSERT_GE(o, 0.f);
    ASSERT_LT(o, 1.f);
    sumOpen += o;
    float r = Random::Range(-2.f, 3.f);
    ASSERT_GE(r, -2.f);
    ASSERT_LE(r, 3.f);
    // Each end zone is 0.5 wide out of a range of 5, a tenth of the draws: 5000, give or take 500.
    if (r < -1.5f) ++low;
    if (r > 2.5f) ++high;
    float rev = Random::Range(4.f, 1.f);  // reversed bounds still stay between them
    ASSERT_GE(rev, 1.f);
    ASSERT_LE(rev, 4.f);
    Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(c.sqrMagnitude(), 1.f);
    // A negative x adds 1 and a negative y adds 2, giving an index from 0 to 3. Each quadrant
    // expects 12500 points, within 1250.
    ++quadrants[(c.x >= 0 ? 0 : 1) + (c.y >= 0 ? 0 : 2)];
  }
  EXPECT_NEAR(sum / n, 0.5, 0.01);
  EXPECT_NEAR(sumOpen / n, 0.5, 0.01);
  // Both ends of a float range are reached about equally.
  EXPECT_NEAR(low, n / 10, n / 100);
  EXPECT_NEAR(high, n / 10, n / 100);
  for (int q : quadrants) EXPECT_NEAR(q, n / 4, n / 40);
}

TEST(RandomTest, ValueAndItsAliasShareOneSequence) {
  Random::InitState(3);
  float a = Random::value();
  float b = Random::Value();
  Random::InitState(3);
  // The replay calls the two names in swapped order. If each name had its own stream, the first
  // draw here would equal b rather than a.
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::value(), b);
}

}  // namespace
}  // namespace eng
