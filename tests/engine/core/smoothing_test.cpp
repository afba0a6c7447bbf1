// Easing a value towards a target: the smooth step and the damped spring.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/smoothing.h"

namespace eng {
namespace {

TEST(SmoothStep, EasesBetweenTheEndsAndClampsItsProgress) {
  struct Case {
    float from, to, t, expected;
  };
  const Case cases[] = {
      {0, 1, 0, 0},          {0, 1, 1, 1},         {0, 1, 0.5f, 0.5f},
      {0, 1, 0.25f, 0.15625f},  // 3/16 - 2/64
      {2, 4, 0.75f, 3.6875f},   // 2 + 2 * 0.84375
      {0, 1, -3, 0},         {0, 1, 7, 1},         {5, 1, 0.5f, 3},  // falling as well as rising
      {3, 3, 0.4f, 3},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(c.from, c.to, c.t), c.expected) << c.from << " -> " << c.to << " at " << c.t;
}

// Steps a spring at a fixed step until it settles, recording how it got there.
struct SpringRun {
  float value, velocity = 0;
  float highest, lowest;
  int steps = 0;
};
SpringRun Settle(float from, float target, float smoothTime, float maxSpeed, float dt, int maxSteps = 2000) {
  SpringRun r{from, 0, from, from};
  for (; r.steps < maxSteps && r.value != target; ++r.steps) {
    r.value = Mathf::SmoothDamp(r.value, target, r.velocity, smoothTime, maxSpeed, dt);
    r.highest = std::max(r.highest, r.value);
    r.lowest = std::min(r.lowest, r.value);
  }
  return r;
}

TEST(SmoothDamp, ArrivesWithoutOvershootingAtAnyStep) {
  const float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float from, target, smoothTime, dt;
  };
  // Small and large steps against the smoothing time, both directions.
  const Case cases[] = {{0, 10, 0.3f, 1 / 60.f}, {10, 0, 0.3f, 1 / 60.f}, {0, 10, 0.1f, 0.5f},
                        {-4, 4, 1, 0.02f},       {0, 1, 0.f, 0.02f}};
  for (const auto& c : cases) {
    const SpringRun r = Settle(c.from, c.target, c.smoothTime, kInf, c.dt);
    const std::string what = std::to_string(c.from) + " -> " + std::to_string(c.target) + " dt " + std::to_string(c.dt);
    EXPECT_NEAR(r.value, c.target, 1e-3f) << what;
    EXPECT_LE(r.highest, std::max(c.from, c.target) + 1e-4f) << what;
    EXPECT_GE(r.lowest, std::min(c.from, c.target) - 1e-4f) << what;
  }
}

TEST(SmoothDamp, TakesAboutTheSmoothingTimeAndMovesMostAtTheStart) {
  float v = 0, value = 0;
  const float dt = 0.01f;
  float first = Mathf::SmoothDamp(value, 100, v, 1, std::numeric_limits<float>::infinity(), dt);
  EXPECT_GT(first, 0);
  value = first;
  for (int i = 1; i < 100; ++i) value = Mathf::SmoothDamp(value, 100, v, 1, std::numeric_limits<float>::infinity(), dt);
  // After one smoothing time a critically damped spring with omega = 2 / T has covered
  // 1 - 3 e^-2 of the way: about 59 %.
  EXPECT_NEAR(value, 100 * (1 - 3 * std::exp(-2.f)), 1.5f);
}

TEST(SmoothDamp, NeverFasterThanTheSpeedLimit) {
  float v = 0, value = 0;
  const float dt = 0.1f, maxSpeed = 2;
  for (int i = 0; i < 30; ++i) {
    const float next = Mathf::SmoothDamp(value, 1000, v, 0.5f, maxSpeed, dt);
    EXPECT_LE(next - value, maxSpeed * dt + 1e-4f) << "step " << i;
    value = next;
  }
  EXPECT_GT(value, 0);
}

TEST(SmoothDamp, AZeroOrNegativeStepChangesNothing) {
  for (float dt : {0.f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
    float v = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1.f, 5.f, v, 0.3f, 100.f, dt), 1.f);
    EXPECT_EQ(v, 3.f);
  }
}

TEST(SmoothDamp, VectorsMoveStraightAtTheTarget) {
  Vector2 v2{}, p2{0, 0};
  Vector3 v3{}, p3{1, 1, 1};
  for (int i = 0; i < 10; ++i) {
    p2 = Mathf::SmoothDamp(p2, Vector2{3, 4}, v2, 0.5f, 100.f, 0.05f);
    p3 = Mathf::SmoothDamp(p3, Vector3{1, 1, 7}, v3, 0.5f, 100.f, 0.05f);
  }
  EXPECT_NEAR(p2.y / p2.x, 4.f / 3.f, 1e-4f) << "stays on the line to the target";
  EXPECT_LT(p2.magnitude(), 5.f);
  EXPECT_FLOAT_EQ(p3.x, 1);
  EXPECT_FLOAT_EQ(p3.y, 1);
  EXPECT_GT(p3.z, 1);
  EXPECT_LT(p3.z, 7);
  // Overshoot in two dimensions stops on the target too.
  Vector2 fast{50, 0}, at{0, 0};
  at = Mathf::SmoothDamp(at, Vector2{1, 0}, fast, 0.1f, 1000.f, 0.5f);
  EXPECT_EQ(at, (Vector2{1, 0}));
  EXPECT_EQ(fast, Vector2{});
}

}  // namespace
}  // namespace eng
