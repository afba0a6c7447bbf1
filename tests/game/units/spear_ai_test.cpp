// The spear AI: the shield stays up on the move, except when charging archers and giants, and
// a granted throw goes at a target ahead, 3 to 8 away in its lane.
#include "game/ai/spear_ai.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/game/units/spear_fixture.h"

namespace game::testing {
namespace {

struct BlockCase {
  const char* name;
  bool running;
  std::optional<UnitType> target;  // none: no target
  bool blocks;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class SpearAiBlock : public SpearFixture, public ::testing::WithParamInterface<BlockCase> {};

// An enemy volley fired just now while the side defends: the base rule raises shields.
TEST_P(SpearAiBlock, BlocksWhileRunningExceptAtArchersAndGiants) {
  const BlockCase& c = GetParam();
  Spearman* s = MakeSpearman(Friendly(), -5);
  auto* ai = dynamic_cast<SpearAi*>(s->ai.get());
  ASSERT_NE(ai, nullptr);
  Friendly()->command = Team::ArmyCommand::DEFEND;
  StepSeconds(1);
  // The volley is stamped after the step, so it has age zero when the shield rule is asked. Target
  // and track are set after the step too, so no simulated time passes between setup and check.
  Enemy()->lastRangedAttackTime = Now();
  if (c.target) ai->target = MakeUnitOfType(Enemy(), *c.target, 15);
  if (c.running) PutOnTrack(s, "Run", 0.1f);
  ASSERT_EQ(s->IsRunning(), c.running);
  // Proves that danger is present in each row. Without it, a lowered shield below could come from
  // a missing threat instead of the exception for archers and giants.
  ASSERT_TRUE(ai->ShouldRaiseShield());

  ai->UpdateBlock();

  EXPECT_EQ(s->IsBlocking(), c.blocks);
  // The base rule never blocks on the move.
  UnitAi base(s);
  // The plain rule gets the same unit, target and moment, so the AI class is the only difference
  // between the two results.
  base.target = ai->target;
  s->lastBlockTime = -10;
  base.UpdateBlock();
  // In the row running_at_a_swordsman the spear AI has just raised the shield, so here the base
  // update must also lower one that is already up.
  EXPECT_EQ(s->IsBlocking(), !c.running);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpearAiBlock,
    ::testing::Values(BlockCase{"standing_no_target", false, std::nullopt, true},
                      BlockCase{"standing_at_an_archer", false, UnitType::ARCHER, true},
                      BlockCase{"running_at_a_swordsman", true, UnitType::SWORDSMAN, true},
                      BlockCase{"running_at_a_spearman", true, UnitType::SPEARMAN, true},
                      BlockCase{"running_at_an_archer", true, UnitType::ARCHER, false},
                      BlockCase{"running_at_a_giant", true, UnitType::GIANT, false},
                      BlockCase{"running_at_the_giant_boss", true, UnitType::GIANT_BOSS, false},
                      BlockCase{"running_without_target", true, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Same unit, target and track as the row running_at_a_swordsman, which does block; only the defend
// order and the volley are left out.
TEST_F(SpearFixture, SpearAiKeepsItsShieldDownWhenThereIsNoDanger) {
  Spearman* s = MakeSpearman(Friendly(), -5);
  auto* ai = dynamic_cast<SpearAi*>(s->ai.get());
  ASSERT_NE(ai, nullptr);
  ai->target = MakeUnitOfType(Enemy(), UnitType::SWORDSMAN, 15);
  PutOnTrack(s, "Run", 0.1f);
  ASSERT_FALSE(ai->ShouldRaiseShield());
  ai->UpdateBlock();
  EXPECT_FALSE(s->IsBlocking());
}

struct ThrowCase {
  const char* name;
  bool ready;
  float dx;      // the target's x minus the unit's (the unit faces +1)
  float dy;      // the target's y minus the unit's
  bool throws;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class SpearAiThrow : public SpearFixture, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(SpearAiThrow, AGrantedThrowGoesAtATargetAheadInReach) {
  const ThrowCase& c = GetParam();
  Spearman* s = MakeSpearman(Friendly(), 0);
  auto* ai = dynamic_cast<SpearAi*>(s->ai.get());
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->throwReady) << "nothing grants the throw by itself";
  s->FaceDirection(1);
  ai->throwReady = c.ready;
  // The unit stands at x 0 on kMidY, so dx and dy are plain offsets from it.
  ai->target = MakeUnitOfType(Enemy(), UnitType::SWORDSMAN, c.dx, kMidY + c.dy);

  ai->Tick();

  EXPECT_EQ(TrackName(s) == "Throw", c.throws);
  // A refused throw keeps the permission for a later tick: too_close leaves it true, in_reach
  // clears it, and not_granted had none to lose.
  EXPECT_EQ(ai->throwReady, c.ready && !c.throws) << "the permission is used up by a throw";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpearAiThrow,
                         ::testing::Values(ThrowCase{"in_reach", true, 5, 0, true},
                                           ThrowCase{"not_granted", false, 5, 0, false},
                                           ThrowCase{"too_close", true, 2.9f, 0, false},
                                           ThrowCase{"just_far_enough", true, 3.1f, 0, true},
                                           ThrowCase{"just_near_enough", true, 7.9f, 0.4f, true},
                                           ThrowCase{"too_far", true, 8.1f, 0, false},
                                           ThrowCase{"other_lane", true, 5, 0.6f, false},
                                           ThrowCase{"behind", true, -5, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
