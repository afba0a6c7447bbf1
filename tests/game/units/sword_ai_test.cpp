// The sword AI's leap: a front- or second-line sword unit running fast leaps when the point one
// second of running ahead of it lands on its attack position.
#include "game/ai/sword_ai.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/units/units_fixture.h"

namespace game::testing {
namespace {

struct LeapTriggerCase {
  const char* name;
  int line;
  float speed;        // the sword unit's x velocity
  float targetX;      // the target's attack position is 1.05 (0.7 of the range 1.5) short of it
  float targetSpeed;  // the target's x velocity
  float depthOffset;  // the target's y minus the unit's
  bool hasTarget;
  bool leaps;
};

void PrintTo(const LeapTriggerCase& c, std::ostream* os) { *os << c.name; }

class SwordAiLeap : public UnitsFixture, public ::testing::WithParamInterface<LeapTriggerCase> {};

TEST_P(SwordAiLeap, LeapsWhenRunningOntoItsAttackPosition) {
  const LeapTriggerCase& c = GetParam();
  Swordsman* s = MakeSwordsman(Friendly(), 0);
  Swordsman* foe = MakeSwordsman(Enemy(), c.targetX, kMidY + c.depthOffset);
  auto* ai = dynamic_cast<SwordAi*>(s->ai.get());
  ASSERT_NE(ai, nullptr);
  ai->line = c.line;
  ai->frontOfRow = true;
  if (c.hasTarget) ai->target = foe;
  s->rigidbody2d->set_velocity({c.speed, 0});
  foe->rigidbody2d->set_velocity({c.targetSpeed, 0});

  ai->Tick();

  EXPECT_EQ(TrackName(s) == "Attack-Jump", c.leaps);
  EXPECT_EQ(s->lastJumpAttackTime == Now(), c.leaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwordAiLeap,
                         ::testing::Values(LeapTriggerCase{"front_line_on_position", 0, 3, 4.05f, 0, 0, true, true},
                                           LeapTriggerCase{"second_line_on_position", 1, 3, 4.05f, 0, 0, true, true},
                                           LeapTriggerCase{"third_line", 2, 3, 4.05f, 0, 0, true, false},
                                           LeapTriggerCase{"too_slow", 0, 1.9f, 2.95f, 0, 0, true, false},
                                           LeapTriggerCase{"short_of_position", 0, 3, 4.2f, 0, 0, true, false},
                                           LeapTriggerCase{"other_depth", 0, 3, 4.05f, 0, 0.4f, true, false},
                                           // A target coming on is met 0.8 of its speed further out.
                                           LeapTriggerCase{"target_coming_on", 0, 3, 4.85f, -1, 0, true, true},
                                           LeapTriggerCase{"no_target", 0, 3, 4.05f, 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitsFixture, SwordAiLeapsOncePerCooldown) {
  Swordsman* s = MakeSwordsman(Friendly(), 0);
  Swordsman* foe = MakeSwordsman(Enemy(), 4.05f);
  auto* ai = dynamic_cast<SwordAi*>(s->ai.get());
  ASSERT_NE(ai, nullptr);
  ai->target = foe;
  ai->frontOfRow = true;
  s->rigidbody2d->set_velocity({3, 0});
  ai->Tick();
  ASSERT_EQ(TrackName(s), "Attack-Jump");
  const float leapt = s->lastJumpAttackTime;

  StepSeconds(2);  // the leap is over
  s->SetPosition({0, kMidY, 0});
  foe->SetPosition({4.05f, kMidY, 0});
  s->rigidbody2d->set_velocity({3, 0});
  foe->rigidbody2d->set_velocity({0, 0});
  ai->target = foe;
  ai->Tick();
  EXPECT_FLOAT_EQ(s->lastJumpAttackTime, leapt) << "an AI sword unit waits out the cooldown";
}

}  // namespace
}  // namespace game::testing
