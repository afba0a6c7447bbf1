// Status effects over game time: burn, slow, freeze, stun and poison, and the healing that
// runs in the physics step.
#include <algorithm>

#include "tests/game/core/unit_fixture.h"

namespace game::testing {
namespace {

using Kind = Unit::HealthTickKind;
// A few frames: at least one physics step, far less than any period under test.
constexpr float kStep = 0.05f;

// These tests run units through burn, slow, freeze, stun, poison and healing on simulated time. A
// typical test makes a unit, applies an effect, moves the clock on with StepSeconds and then reads
// the unit's flags, health and animation track. Health changes are also recorded in ticks, which
// Count sums by kind. The healing tests at the end depend on which unit is selected, where it
// stands and a regeneration clock common to both teams.
class UnitStatus : public UnitFixture {
 protected:
  // The count covers whatever has been recorded since ticks was last cleared and does not look at
  // the unit, so a test using it keeps to one affected unit.
  int Count(Kind k) const {
    return static_cast<int>(std::count_if(ticks.begin(), ticks.end(), [k](const auto& t) { return t.kind == k; }));
  }
  // A maximum of 1000 health keeps the damage here far from lethal: a whole burn takes 96 and
  // three poison ticks of 7 take 21.
  Unit* Sturdy(Team* team, float x = 0) {
    return MakeUnit(team, x, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
  }
};

TEST_F(UnitStatus, BurnTicksThreeTimesInTenSeconds) {
  Unit* u = Sturdy(Enemy());
  // Drops anything recorded while the unit was made, so the counts below start from zero.
  ticks.clear();
  u->Burn();
  EXPECT_TRUE(u->IsBurnt());
  // The times bracket each tick: one at once, the second between 3.9 and 4.2 s, the third by 8.2
  // s. The last two rows show that no fourth follows.
  struct Checkpoint {
    float at;  // seconds since the burn started
    int ticks;
  } checkpoints[] = {{0.1f, 1}, {3.9f, 1}, {4.2f, 2}, {8.2f, 3}, {10.5f, 3}, {14, 3}};
  float elapsed = 0;
  for (const Checkpoint& c : checkpoints) {
    // Checkpoints are absolute times, so the step is the difference from the last one: 3.9 - 0.1 =
    // 3.8 s for the second row. They must stay in ascending order.
    StepSeconds(c.at - elapsed);
    elapsed = c.at;
    SCOPED_TRACE(c.at);
    EXPECT_EQ(Count(Kind::FIRE), c.ticks);
  }
  EXPECT_FLOAT_EQ(u->maxHealth - u->health, 3 * 32);
  EXPECT_FALSE(u->IsBurnt());
}

TEST_F(UnitStatus, BurnKillPassesNoHeadshot) {
  // The unit is given a headshot animation so that a kill counted as a headshot would have one to
  // play instead of "Death".
  Unit* u = MakeUnit(Enemy(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* v) { v->headShotDeathAnimations = {"Death-Headshot"}; });
  // Ten health is less than the 32 of one burn tick, so the immediate first tick kills.
  u->health = 10;
  u->Burn();
  StepSeconds(kStep);
  EXPECT_TRUE(u->IsDead());
  EXPECT_EQ(TrackName(u), "Death");
}

TEST_F(UnitStatus, SlowLowersTheAnimationSpeedForOneSecond) {
  Unit* u = Sturdy(Friendly());
  u->Slow();
  EXPECT_TRUE(u->IsSlowed());
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(u->AnimationSpeed(), 0.75f);
  // Brings the total to 1.1 s, just past the one second the slow lasts.
  StepSeconds(0.6f);
  EXPECT_FALSE(u->IsSlowed());
  EXPECT_FLOAT_EQ(u->AnimationSpeed(), 1);
}

TEST_F(UnitStatus, FreezeStopsTheUnitAndEndsAfterItsPeriod) {
  Unit* u = Sturdy(Friendly());
  // The unit must be moving beforehand, or the zero velocity checked later would prove nothing
  // about the freeze.
  u->rigidbody2d->set_velocity({3, 0});
  u->Freeze();
  ASSERT_TRUE(u->IsFrozen());
  const std::string bodyBefore = TrackName(u);
  StepSeconds(1.0f);
  EXPECT_TRUE(u->IsFrozen());
  EXPECT_LT(u->AnimationSpeed(), 0.1f);
  EXPECT_FLOAT_EQ(u->rigidbody2d->velocity().x, 0);
  EXPECT_FALSE(u->CanRun());
  EXPECT_EQ(TrackName(u), bodyBefore);  // the frame update is skipped
  // Still frozen at 1.0 s and free at 1.4 s: the period is pinned between these two, not to an
  // exact length.
  StepSeconds(0.4f);
  EXPECT_FALSE(u->IsFrozen());
  EXPECT_FLOAT_EQ(u->AnimationSpeed(), 1);
}

TEST_F(UnitStatus, BossesIgnoreFreezeAndStun) {
  Unit* u = Sturdy(Friendly());
  u->SetIsBoss(true);
  u->Freeze();
  // Asks for the fall as well, so the track check below also covers the animation of an ignored
  // stun.
  u->Stun(2, true);
  EXPECT_FALSE(u->IsFrozen());
  EXPECT_FALSE(u->IsStunned());
  EXPECT_NE(TrackName(u), "Fall");
}

TEST_F(UnitStatus, StunIsNotExtendedWhileStunned) {
  Unit* u = Sturdy(Friendly());
  u->Stun(2, false);
  const float end = u->stunEndTime;
  EXPECT_FLOAT_EQ(end, Now() + 2);
  StepSeconds(1);
  // One second in, a restarted stun would end at 6 s; the end must stay at 2 s after the first
  // call.
  u->Stun(5, false);
  EXPECT_FLOAT_EQ(u->stunEndTime, end);
  EXPECT_TRUE(u->IsStunned());
  EXPECT_FALSE(u->CanRun());
  EXPECT_FALSE(u->CanAttack());
  StepSeconds(1.1f);
  EXPECT_FALSE(u->IsStunned());
  u->Stun(1, false);  // a new stun once the old one is over
  EXPECT_FLOAT_EQ(u->stunEndTime, Now() + 1);
}

// The reduction skin leaves a fifth of the requested 2 s, which is 0.4 s. The fall flag changes
// the animation but not the length.
TEST_F(UnitStatus, StunLengthAndFall) {
  struct Case {
    const char* name;
    bool reductionSkin, fall;
    float length;
    const char* body;
  } cases[] = {
      {"plain", false, false, 2, "Stand"},
      {"skin cuts it to a fifth", true, false, 0.4f, "Stand"},
      {"fall plays a fall animation", false, true, 2, "Fall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Sturdy(Friendly());
    // Puts a known animation on the track first, so "Stand" afterwards means that the stun left it
    // alone.
    PutOnTrack(u, "Stand", 0, 0, true);
    if (c.reductionSkin) u->SetSkin(SkinWith([](Skin& s) { s.hasStunReduction = true; }), 1);
    u->Stun(2, c.fall);
    EXPECT_NEAR(u->stunEndTime - Now(), c.length, 1e-3);
    EXPECT_EQ(TrackName(u), c.body);
    EXPECT_FLOAT_EQ(u->rigidbody2d->drag(), u->runningDrag);
  }
}

TEST_F(UnitStatus, PoisonTicksEveryTwoSecondsUntilGarrisonHealingCuresIt) {
  Unit* u = Sturdy(Friendly(), -5);
  ticks.clear();
  u->Poison(7);
  EXPECT_TRUE(u->IsPoisoned());
  StepSeconds(5);  // ticks at once, then after just over 2 s and 4 s
  EXPECT_EQ(Count(Kind::POISON), 3);
  EXPECT_FLOAT_EQ(u->maxHealth - u->health, 3 * 7);

  // Behind its own wall and garrisoned: the first garrison heal cures it.
  u->SetPosition({-kWallX - 2, kMidY, 0});
  u->Garrison();
  StepSeconds(kStep);
  EXPECT_TRUE(u->IsGarrisoned());
  EXPECT_FALSE(u->IsPoisoned());
  EXPECT_GE(Count(Kind::HEALING), 1);
  const int poisonTicks = Count(Kind::POISON);
  // Six seconds is long enough for further ticks at a two-second period, so an unchanged count
  // shows that the poison is gone and not just between ticks.
  StepSeconds(6);
  EXPECT_EQ(Count(Kind::POISON), poisonTicks);
}

TEST_F(UnitStatus, FirstPoisonEverIsRemembered) {
  Unit* u = Sturdy(Friendly());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("hasSeenPoison", 0), 0);
  u->Poison(3);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("hasSeenPoison", 0), 1);
}

TEST_F(UnitStatus, PoisonResistantSkinIsNotPoisoned) {
  Unit* u = Sturdy(Friendly());
  u->SetSkin(SkinWith([](Skin& s) { s.isResistantToPoison = true; }), 1);
  u->Poison(5);
  EXPECT_FALSE(u->IsPoisoned());
  // An effective poison would have ticked at once and again after 2 s, so full health here rules
  // out both.
  StepSeconds(3);
  EXPECT_FLOAT_EQ(u->health, u->maxHealth);
}

TEST_F(UnitStatus, PoisonKillPassesNoHeadshot) {
  Unit* u = MakeUnit(Enemy(), 0);
  // Five health is less than the 10 of the first poison tick, so a single short step is enough to
  // kill.
  u->health = 5;
  u->Poison(10);
  StepSeconds(kStep);
  EXPECT_TRUE(u->IsDead());
  EXPECT_EQ(TrackName(u), "Death");
}

TEST_F(UnitStatus, GarrisonHealingNeedsTheFriendlySideBehindItsWall) {
  struct Case {
    const char* name;
    bool friendly, garrisoned, behindWall;
    float healed;  // after one step
  } cases[] = {
      {"garrisoned behind the wall", true, true, true, 8},
      {"not garrisoned", true, false, true, 0},
      {"garrisoned in front of the wall", true, true, false, 0},
      {"enemy side never", false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Team* team = c.friendly ? Friendly() : Enemy();
    const float d = static_cast<float>(team->direction);
    const float wall = c.friendly ? -kWallX : kWallX;
    // The team's direction turns "behind" into a signed offset: for a direction of 1 the friendly
    // unit stands at -kWallX - 2, or at -kWallX + 3 when in front.
    Unit* u = Sturdy(team, c.behindWall ? wall - 2 * d : wall + 3 * d);
    if (c.garrisoned) u->Garrison();
    // Half of the 1000 maximum leaves room for healing, so the cap cannot hide a gain.
    u->health = 500;
    StepSeconds(kStep);
    EXPECT_FLOAT_EQ(u->health - 500, c.healed);
  }
}

// The time of the last regeneration is static in Unit, so one unit's heal uses up the period for
// the other. The test adds both gains because it does not matter which unit gets the 10.
TEST_F(UnitStatus, SelectedUnitsOfBothSidesShareOneRegenerationClock) {
  Unit* mine = Sturdy(Friendly());
  Unit* theirs = Sturdy(Enemy(), 2);
  Select(mine);
  Enemy()->selectedUnit = theirs;
  mine->health = 500;
  theirs->health = 500;
  StepSeconds(kStep);
  // One of them regenerated; the other waits for the next period.
  EXPECT_FLOAT_EQ((mine->health - 500) + (theirs->health - 500), 10);
  // At 4.95 s in total the second heal is not yet due; the next step reaches 5.15 s and passes the
  // five-second period.
  StepSeconds(4.9f);
  EXPECT_FLOAT_EQ((mine->health - 500) + (theirs->health - 500), 10);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ((mine->health - 500) + (theirs->health - 500), 20);
}

TEST_F(UnitStatus, OnlyTheSelectedUnitRegenerates) {
  Unit* u = Sturdy(Friendly());
  u->health = 500;
  // Longer than a regeneration period, so the lack of healing comes from not being selected. The
  // heal is then already due, and the first step after Select gives 10.
  StepSeconds(6);
  EXPECT_FLOAT_EQ(u->health, 500);
  Select(u);
  StepSeconds(kStep);
  EXPECT_FLOAT_EQ(u->health, 510);
}

}  // namespace
}  // namespace game::testing
