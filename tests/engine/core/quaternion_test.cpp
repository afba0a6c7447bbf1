// Turning vectors by an angle about an axis and by euler angles.
#include "engine/core/quaternion.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The checks do not stop the test, so a wrong result reports all of its bad components at once.
// Failures point at these shared lines, and only the label in what tells which call was wrong.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(Quaternion, AngleAxisTurnsVectorsRightHanded) {
  struct Case {
    float degrees;
    Vector3 axis, v, expected;
  };
  // sqrt(0.5) is both cos 45 and sin 45, so x turned by 45 degrees about z lands on (h, h, 0).
  const float h = std::sqrt(0.5f);
  // A positive angle about z takes x to y, about x takes y to z, and about y takes z to x. The
  // turn of 120 degrees about (1, 1, 1) makes that whole cycle x to y to z to x.
  const Case cases[] = {
      {90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},     {-90, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
      {90, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},     {90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {180, {0, 0, 1}, {2, 3, 0}, {-2, -3, 0}},  {45, {0, 0, 5}, {1, 0, 0}, {h, h, 0}},  // axis of any length
      {360, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},    {30, {0, 0, 1}, {0, 0, 2}, {0, 0, 2}},  // along the axis
      {120, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},    {90, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},  // no axis, no turn
  };
  for (const auto& c : cases)
    ExpectNear(Quaternion::AngleAxis(c.degrees, c.axis) * c.v, c.expected, std::to_string(c.degrees) + " degrees");
}

TEST(Quaternion, ProductsApplyTheRightFactorFirstAndInversesUndo) {
  const Quaternion a = Quaternion::AngleAxis(90, {0, 0, 1});
  const Quaternion b = Quaternion::AngleAxis(90, {1, 0, 0});
  // The vector y tells the two orders apart: b lifts it to z, which a leaves alone, while a first
  // turns it to -x, which b leaves alone.
  const Vector3 v{0, 1, 0};
  ExpectNear((a * b) * v, a * (b * v), "a * b is b, then a");
  ExpectNear((a * b) * v, {0, 0, 1}, "y about x gives z, z stays about z");
  ExpectNear((b * a) * v, {-1, 0, 0}, "the other order differs");
  ExpectNear(a.inverse() * (a * Vector3{3, -2, 5}), {3, -2, 5}, "inverse");
  ExpectNear(Quaternion::identity() * Vector3{3, -2, 5}, {3, -2, 5}, "identity");
}

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
  const Vector3 v{1, 0, 0};
  // Step by step, z takes x to y, x takes y to z, and y takes z back to x. In the reverse order
  // the same vector would end at -x.
  const Quaternion e = Quaternion::Euler(90, 90, 90);
  const Vector3 stepwise = Quaternion::AngleAxis(90, {0, 1, 0}) *
                           (Quaternion::AngleAxis(90, {1, 0, 0}) * (Quaternion::AngleAxis(90, {0, 0, 1}) * v));
  ExpectNear(e * v, stepwise, "z, x, y");
  ExpectNear(Quaternion::Euler(Vector3{0, 0, 90}) * v, {0, 1, 0}, "a turn in the plane");
  // Rotations keep lengths.
  EXPECT_NEAR((Quaternion::Euler(17, -40, 133) * Vector3{3, 4, 12}).magnitude(), 13, 1e-4f);
}

}  // namespace
}  // namespace eng
