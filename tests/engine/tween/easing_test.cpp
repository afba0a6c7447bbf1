/*
 * Checks the easing functions against their formulas and against each other. A table pins curves
 * at the start, the midpoint and the end, and further tests compare the in and out forms, look for
 * overshoot and count the names. The table also takes its test names from EaseNames, so that list
 * matters to more than the last test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/easing.h"

namespace {

// The curves share their ends, so the midpoint is what tells them apart: InQuad gives 0.5 * 0.5 =
// 0.25 and OutQuad 1 - 0.25 = 0.75. The InOut forms pass 0.5 whatever their power.
struct EaseCase {
  eng::Ease ease;
  float atHalf;  // the curve's value at t = 0.5, from the standard formulas
};
class EasingCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingCurves, StartAtZeroEndAtOneAndPassTheirMidpoint) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(eng::Evaluate(c.ease, 0), 0, 1e-6);
  EXPECT_NEAR(eng::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
  EXPECT_NEAR(eng::Evaluate(c.ease, 1), 1, 1e-6);
  // Only the progress is clamped, not the result: InBack is below 0 at its midpoint.
  EXPECT_NEAR(eng::Evaluate(c.ease, -3), 0, 1e-6) << "progress is clamped";
  EXPECT_NEAR(eng::Evaluate(c.ease, 7), 1, 1e-6);
}

// Back: s = 1.70158; Elastic: period 2 pi / 3; Bounce: 7.5625 with 2.75 segments.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurves,
    ::testing::Values(EaseCase{eng::Ease::Linear, 0.5f}, EaseCase{eng::Ease::InQuad, 0.25f},
                      EaseCase{eng::Ease::OutQuad, 0.75f}, EaseCase{eng::Ease::InOutQuad, 0.5f},
                      EaseCase{eng::Ease::InCubic, 0.125f}, EaseCase{eng::Ease::OutCubic, 0.875f},
                      EaseCase{eng::Ease::InOutCubic, 0.5f}, EaseCase{eng::Ease::InQuart, 0.0625f},
                      EaseCase{eng::Ease::OutQuart, 0.9375f}, EaseCase{eng::Ease::InOutQuart, 0.5f},
                      EaseCase{eng::Ease::InBack, -0.0876975f}, EaseCase{eng::Ease::OutBack, 1.0876975f},
                      EaseCase{eng::Ease::InOutBack, 0.5f}, EaseCase{eng::Ease::OutBounce, 0.765625f},
                      EaseCase{eng::Ease::InBounce, 0.234375f}, EaseCase{eng::Ease::InOutBounce, 0.5f},
                      EaseCase{eng::Ease::InElastic, -0.015625f}, EaseCase{eng::Ease::OutElastic, 1.015625f},
                      EaseCase{eng::Ease::InOutElastic, 0.5f}, EaseCase{eng::Ease::InSine, 0.29289322f},
                      EaseCase{eng::Ease::OutSine, 0.70710678f}, EaseCase{eng::Ease::InOutSine, 0.5f}),
    [](const auto& info) {
      // Searches the list by value. GoogleTest refuses duplicate test names, so at most one ease
      // could fall through to "Unnamed".
      for (auto& [name, value] : eng::EaseNames().entries)
        if (value == info.param.ease) return name;
      return std::string("Unnamed");
    });

// An out curve is its in curve turned by half a turn. For the quadratic pair at t = 0.25, out is
// 0.4375 and in at 0.75 is 0.5625, which add up to 1.
TEST(EasingCurves, InAndOutCurvesMirrorEachOther) {
  const std::pair<eng::Ease, eng::Ease> pairs[] = {{eng::Ease::InQuad, eng::Ease::OutQuad},
                                                   {eng::Ease::InCubic, eng::Ease::OutCubic},
                                                   {eng::Ease::InBack, eng::Ease::OutBack},
                                                   {eng::Ease::InBounce, eng::Ease::OutBounce},
                                                   {eng::Ease::InElastic, eng::Ease::OutElastic},
                                                   {eng::Ease::InSine, eng::Ease::OutSine}};
  // Adding 0.05 twenty times can land just above 1; the looser bound keeps that last step.
  for (auto [in, out] : pairs)
    for (float t = 0; t <= 1.0001f; t += 0.05f)
      EXPECT_NEAR(eng::Evaluate(out, t), 1 - eng::Evaluate(in, 1 - t), 1e-5) << "t = " << t;
}

TEST(EasingCurves, OvershootingCurvesLeaveTheRangeOnTheWay) {
  // Each starts at the opposite end of the range, so the samples replace it.
  float lowest = 1, highest = 0;
  for (float t = 0; t <= 1; t += 0.01f) {
    lowest = std::min(lowest, eng::Evaluate(eng::Ease::InBack, t));
    highest = std::max(highest, eng::Evaluate(eng::Ease::OutElastic, t));
  }
  // InBack dips to about -0.1 near t = 0.42 and OutElastic peaks near 1.37, so both limits leave
  // room for the coarse steps.
  EXPECT_LT(lowest, -0.09f);
  EXPECT_GT(highest, 1.3f);
}

TEST(EasingCurves, EveryEaseHasAName) {
  // Holds as long as the values count up from 0 without gaps and InOutElastic is the last; an ease
  // added after it changes the expected count.
  EXPECT_EQ(eng::EaseNames().entries.size(), static_cast<size_t>(eng::Ease::InOutElastic) + 1);
}

}  // namespace
