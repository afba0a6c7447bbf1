// The archer AI: the ballistic aim.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/physics2d.h"
#include "game/ai/archer_ai.h"

namespace game {
namespace {

struct BallisticCase {
  // Also used as the suffix of the generated test name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  // Signed horizontal distance to the target, and launch speed.
  float x, v;
  float angle;  // degrees
  bool reachable;
};
void PrintTo(const BallisticCase& c, std::ostream* os) { *os << c.name; }

class BallisticAngle : public ::testing::TestWithParam<BallisticCase> {
 protected:
  // Gravity is a global setting, so it is put back before each case in case another test changed
  // it.
  void SetUp() override { eng::Physics2D::ResetSettings(); }  // gravity (0, -9.81)
};

TEST_P(BallisticAngle, LowSolutionAtTheSameHeight) {
  const BallisticCase& c = GetParam();
  const ArcherAi::Aim aim = ArcherAi::BallisticAngle(c.x, c.v);
  EXPECT_EQ(aim.reachable, c.reachable);
  // For a target out of reach the angle is expected to be 0, not the angle of the longest shot.
  EXPECT_NEAR(aim.angle, c.angle, 0.01f);
  if (aim.reachable && c.x != 0) {
    // The flight it gives lands at x: range = v^2 sin(2a) / |g|.
    const float a = aim.angle / 57.29578f;
    EXPECT_NEAR(c.v * c.v * std::sin(2 * std::fabs(a)) / 9.81f, std::fabs(c.x), 1e-3f);
  }
}

// At 15 the farthest reach is 15^2 / 9.81 = 22.94.
INSTANTIATE_TEST_SUITE_P(Cases, BallisticAngle,
                         ::testing::Values(BallisticCase{"ahead_reachable", 10, 15, -12.93f, true},
                                           BallisticCase{"behind_reachable", -10, 15, 12.93f, true},
                                           BallisticCase{"near_the_limit", 22.9f, 15, -43.40f, true},
                                           BallisticCase{"out_of_reach", 30, 15, 0, false},
                                           BallisticCase{"straight_down_the_lane", 0, 15, 0, true},
                                           BallisticCase{"no_speed_never_reaches", 5, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallisticAngleGravity, FollowsThePhysicsSetting) {
  eng::Physics2D::set_gravity({0, -20});
  const float stronger = ArcherAi::BallisticAngle(10, 15).angle;
  // Restored before the second shot, which has to use normal gravity, and so that the change does
  // not leak into later tests.
  eng::Physics2D::ResetSettings();
  // Less-than means steeper because angles ahead are negative: about -31.4 at gravity 20 against
  // -12.93 at 9.81.
  EXPECT_LT(stronger, ArcherAi::BallisticAngle(10, 15).angle) << "stronger gravity, steeper shot";
}

}  // namespace
}  // namespace game
