// The archer AI in a small battle: where a field archer stands to shoot, the targets it never
// shoots, obeying the garrison order, and the depth it shoots at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ai/archer_ai.h"
#include "tests/game/units/arrow_fixture.h"

namespace game::testing {
namespace {

class ArcherAiBattle : public ArrowFixture {
 public:
  void SetUp() override {
    ArrowFixture::SetUp();
    RegisterArrowPool();
    // The order decides whether an archer may shoot at all, as the garrison test shows, so the
    // fixture starts from ATTACK.
    Friendly()->command = Team::ArmyCommand::ATTACK;
    Enemy()->command = Team::ArmyCommand::DEFEND;
  }
  // An enemy that stands still and never strikes back.
  Swordsman* Dummy(float x, float y = kMidY) {
    Swordsman* s = Target(Enemy(), x, y, 100000);
    s->attackAnimations.clear();
    s->runPower = 0;
    return s;
  }
  // Gives null when the unit is driven by some other AI, which ArcherStands checks before going
  // on.
  ArcherAi* AiOf(Archer* a) { return dynamic_cast<ArcherAi*>(a->ai.get()); }
};

struct StandCase {
  const char* name;
  float targetX;  // the archer starts at 0
  float standsAt;
  bool shoots;
};
// GoogleTest calls this to print a parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }
class ArcherStands : public ArcherAiBattle, public ::testing::WithParamInterface<StandCase> {};

TEST_P(ArcherStands, WhereAFieldArcherShootsFrom) {
  const StandCase& c = GetParam();
  Archer* a = MakeArcher(Friendly(), 0);
  ASSERT_NE(AiOf(a), nullptr) << "an archer is driven by the archer AI";
  Swordsman* t = Dummy(c.targetX);
  // Lets the AI run as the battle steps; the tests further down call Tick or the range checks
  // themselves.
  AiDriver::ticking = true;
  const float before = t->health;
  StepSeconds(6);
  // For the close target the distance 0.9 is reached at 0.5 - 0.9 = -0.4, and the archer stops
  // near there. Walking on to 3 from the target would end at -2.5, well outside the tolerance.
  EXPECT_NEAR(a->x(), c.standsAt, 0.5f);
  // Judged by damage, so false means that no arrow hit, not that none was fired.
  EXPECT_EQ(t->health < before, c.shoots);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ArcherStands,
    ::testing::Values(StandCase{"within_reach_stays_put", 8, 0, true},
                      StandCase{"far_within_reach_stays_put", 9.5f, 0, true},
                      // The enemy wall stands at 10: the arrows fly over a unit behind it.
                      StandCase{"behind_its_wall_is_flown_over", 11, 0, false},
                      // Closer than 0.9 it heads for 3 from the target, but once past 0.9 it
                      // is within reach again and stays to shoot.
                      StandCase{"too_close_steps_back", 0.5f, -0.6f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcherAiBattle, ATargetCloserThanEightTenthsIsNeverShotAt) {
  Archer* a = MakeArcher(Friendly(), 0);
  Swordsman* t = Dummy(0.5f);
  a->ai->target = t;
  EXPECT_FALSE(a->ai->InAttackRange(t, a));
  // 0.5 is too close and 0.9 is not, so the two positions enclose the minimum distance.
  t->SetPosition({0.9f, kMidY, 0});
  EXPECT_TRUE(a->ai->InAttackRange(t, a));
}

// A depth difference of 0.3 is refused for a standing target but accepted when it moves
// vertically; 0.7 is refused even then, and a barricade is accepted at 1.5.
TEST_F(ArcherAiBattle, DepthToleranceIsTightUnlessTheTargetFliesOrIsABarricade) {
  Archer* a = MakeArcher(Friendly(), 0);
  struct Case {
    const char* name;
    float dy, vy;
    bool barricade, inRange;
  };
  const Case cases[] = {{"same_depth", 0.05f, 0, false, true},       {"off_by_0_3", 0.3f, 0, false, false},
                        {"off_by_0_3_jumping", 0.3f, 2, false, true}, {"off_by_0_7_jumping", 0.7f, 2, false, false},
                        {"barricade_anywhere", 1.5f, 0, true, true}};
  float x = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Targets stand at 3, 4, 5, 6 and 7, apart from each other and within horizontal reach, so
    // depth alone decides.
    x += 1;
    Swordsman* t = Dummy(x, kMidY + c.dy);
    // The object is still a Swordsman; the range check goes by the type field.
    if (c.barricade) t->type = UnitType::BARRICADE;
    t->rigidbody2d->set_velocity({0, c.vy});
    EXPECT_EQ(a->ai->InAttackRange(t, a), c.inRange);
  }
}

// The same target at distance 6 is refused by aiming, range and engagement alike while the
// garrison order stands, so distance is not the cause.
TEST_F(ArcherAiBattle, AFieldArcherObeysTheGarrisonOrder) {
  Archer* a = MakeArcher(Friendly(), 0);
  Swordsman* t = Dummy(6);
  Friendly()->command = Team::ArmyCommand::GARRISON;
  auto* ai = AiOf(a);
  EXPECT_FALSE(ai->ShouldAim(t));
  EXPECT_FALSE(ai->InAttackRange(t, a));
  EXPECT_FALSE(ai->ShouldEngage(t, a));
  a->isCastleArcher = true;
  a->isCastleArcherActivated = true;
  EXPECT_TRUE(ai->ShouldAim(t)) << "castle archers ignore the order";
}

TEST_F(ArcherAiBattle, ACastleArcherThatIsNotActivatedNeitherShootsNorMoves) {
  Archer* a = MakeArcher(Friendly(), -kWallX - 1);
  a->isCastleArcher = true;
  a->isCastleArcherActivated = false;
  // The target is 7 away from the archer, a distance at which an active field archer shoots.
  Swordsman* t = Dummy(-kWallX + 6);
  a->ai->target = t;
  // The formation place is where it already stands, so any movement would have to come from the AI
  // acting on the target.
  a->ai->SetFormationPosition({a->x(), a->y()});
  const float before = t->health;
  for (int k = 0; k < 300; ++k) {
    a->ai->Tick();
    Step();
  }
  EXPECT_FLOAT_EQ(t->health, before);
  EXPECT_NEAR(a->x(), -kWallX - 1, 0.1f);
}

TEST_F(ArcherAiBattle, AimingLastsAtLeastTwoSecondsOnceStarted) {
  Archer* a = MakeArcher(Friendly(), 0);
  Swordsman* t = Dummy(10);
  auto* ai = AiOf(a);
  a->ai->target = t;
  // This tick starts the aiming and has to run while the target is still in reach.
  ai->Tick();
  ASSERT_TRUE(ai->aiming);
  t->SetPosition({40, kMidY, 0});  // far out of reach
  EXPECT_TRUE(ai->ShouldAim(t));
  StepSeconds(2.1f);
  // At 2.1 seconds the minimum time is over, and with the target at 40 nothing else keeps the
  // archer aiming.
  EXPECT_FALSE(ai->ShouldAim(t));
}

}  // namespace
}  // namespace game::testing
