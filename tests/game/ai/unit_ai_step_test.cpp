// One decision step: frozen units, striking, chasing (who leaves the line, never behind the
// own wall), following the unit ahead, holding the slot, the garrison, and the tournament
// hero's march on the enemy statue.
#include <cmath>
#include <vector>

#include "tests/game/ai/unit_ai_fixture.h"

namespace game::testing {
namespace {

class UnitAiStep : public UnitAiFixture {
 protected:
  // A unit with a started AI standing at (x, kMidY), as the unit ahead in a formation.
  ProbeUnit* Leader(float x, float y = kMidY) {
    ProbeUnit* l = Make(Friendly(), x, y);
    Ai(l)->started = true;
    return l;
  }
};

TEST_F(UnitAiStep, AFrozenUnitTakesNoDecision) {
  ProbeUnit* me = Make(Friendly(), 0);
  Make(Enemy(), 1);
  me->hasBeenFrozen = true;
  Ai(me)->SetFormationPosition({-5, kMidY});
  for (int i = 0; i < 5; ++i) Ai(me)->Tick();
  EXPECT_EQ(Ai(me)->target.get(), nullptr);
  EXPECT_TRUE(me->runs.empty());
  EXPECT_TRUE(me->strikes.empty());
  EXPECT_FALSE(Ai(me)->started);
}

TEST_F(UnitAiStep, InRangeTheUnitStrikesEveryStepAndStillTestsItsShield) {
  ProbeUnit* me = Make(Friendly(), 0);
  ProbeUnit* enemy = Make(Enemy(), 1);
  Enemy()->frontUnit = enemy;  // danger close: the shield test says block
  me->lastBlockTime = 0;
  for (int i = 0; i < 3; ++i) Ai(me)->Tick();
  EXPECT_EQ(me->strikes, (std::vector<std::string>{"Attack", "ReleaseAttack", "Attack", "ReleaseAttack", "Attack",
                                                   "ReleaseAttack"}));
  EXPECT_EQ(Ai(me)->target.get(), enemy);
  EXPECT_TRUE(me->runs.empty());
  EXPECT_TRUE(Ai(me)->started);
  EXPECT_FLOAT_EQ(me->lastBlockTime, Now()) << "UpdateBlock ran after the strike";
}

// The front of a row goes for any target; others only for statues, and the second line for
// giants. Whoever does not chase walks to its slot, 5 behind.
TEST_F(UnitAiStep, WhoLeavesTheLineToChase) {
  struct Case {
    const char* name;
    bool frontOfRow;
    int line;
    UnitType targetType;
    bool chases;
  } cases[] = {
      {"front of its row", true, 0, UnitType::SWORDSMAN, true},
      {"behind someone in its row", false, 0, UnitType::SWORDSMAN, false},
      {"behind someone, the target is a statue", false, 2, UnitType::STATUE, true},
      {"second line, the target is a giant", false, 1, UnitType::GIANT, true},
      {"front line behind someone, the target is a giant", false, 0, UnitType::GIANT, false},
      {"third line, the target is a giant", false, 2, UnitType::GIANT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Friendly()->command = Team::ArmyCommand::ATTACK;
    ProbeUnit* me = Make(Friendly(), 0);
    Ai(me)->frontOfRow = c.frontOfRow;
    Ai(me)->line = c.line;
    Ai(me)->SetFormationPosition({-5, kMidY});
    Make(Enemy(), 3.5f, kMidY, c.targetType);
    Ai(me)->Tick();
    ASSERT_FALSE(me->runs.empty());
    EXPECT_EQ(me->runs.back().forceX > 0, c.chases);
    EXPECT_EQ(Ai(me)->started, c.chases) << "a chase completes the step; the walk to the slot does not";
  }
}

TEST_F(UnitAiStep, AChaseStopsJustInFrontOfTheOwnWall) {
  // The enemy stands behind the friendly wall (x -10); its attack position would be too.
  ProbeUnit* me = Make(Friendly(), -9.6f);
  Ai(me)->frontOfRow = true;
  Make(Enemy(), -12);
  Ai(me)->Tick();
  ASSERT_FALSE(me->runs.empty());
  EXPECT_NEAR(AimedX(me), -9.9f, 1e-4f);
}

// Within 1 of its attack position a chaser re-asserts its facing toward it, at most once a
// second (which also delays its next turn).
TEST_F(UnitAiStep, NearItsAttackPositionAChaserReassertsItsFacing) {
  struct Case {
    const char* name;
    float shortOfPosition;
    float sinceLastTurn;
    bool refreshed;
  } cases[] = {
      {"0.5 short", 0.5f, 3, true},
      {"0.5 short, turned 0.5 s ago", 0.5f, 0.5f, false},
      {"1.5 short", 1.5f, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* me = Make(Friendly(), 0);
    Ai(me)->frontOfRow = true;
    // attackRange 1.5: the position is 1.05 in front of the target.
    Make(Enemy(), c.shortOfPosition + 1.05f);
    me->intendedFacing = -1;
    const float before = Now() - c.sinceLastTurn;
    Ai(me)->lastTurnTime = before;
    Ai(me)->Tick();
    ASSERT_FALSE(me->runs.empty()) << "it chased";
    EXPECT_FLOAT_EQ(Ai(me)->lastTurnTime, c.refreshed ? Now() : before);
    EXPECT_FLOAT_EQ(me->directionFacing, 1);
  }
}

// The follow point: GROUP_SPACING behind the unit ahead, half its x velocity further on, at
// this unit's row depth, shifted along the formation's slant (SLANT 1 over the whole depth).
TEST_F(UnitAiStep, FollowPointIsBehindTheUnitAheadAlongTheSlant) {
  constexpr float kSpan = kBottom - kTop;  // negative: y falls toward the near edge
  struct Case {
    const char* name;
    bool friendly;
    float leaderX, leaderY, leaderVx;
    int row, rowCount;
    float expectedX;  // before the slant shift
  } cases[] = {
      {"same depth, standing", true, 4, Team::RowY(1, 4), 0, 1, 4, 3.1f},
      {"same depth, leader running", true, 4, Team::RowY(1, 4), 1, 1, 4, 3.6f},
      {"leader nearer the front edge", true, 4, Team::RowY(0, 4), 0, 2, 4, 3.1f},
      {"leader at the near edge", true, 4, Team::RowY(3, 4), 0, 0, 4, 3.1f},
      {"enemy side", false, -4, Team::RowY(0, 3), -1, 2, 3, -3.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Team* side = c.friendly ? Friendly() : Enemy();
    const float d = static_cast<float>(side->direction);
    ProbeUnit* leader = Make(side, c.leaderX, c.leaderY);
    Ai(leader)->started = true;
    SetVelocityX(leader, c.leaderVx);
    const float fy = Team::RowY(c.row, c.rowCount);
    // Moving the leader from its depth to this row's keeps it on the slanted front.
    const float expectedX = c.expectedX + (c.leaderY - fy) / kSpan * FormationGroup::SLANT * d;
    ProbeUnit* me = Make(side, expectedX - 0.2f * d, fy + 0.1f);
    Ai(me)->row = c.row;
    Ai(me)->rowCount = c.rowCount;
    Ai(me)->unitAhead = leader;
    Ai(me)->Tick();
    ASSERT_FALSE(me->runs.empty());
    EXPECT_NEAR(AimedX(me), expectedX, 1e-4f);
    EXPECT_NEAR(AimedY(me), fy, 1e-4f);
    EXPECT_TRUE(Ai(me)->started);
  }
}

TEST_F(UnitAiStep, FarBehindTheUnitAheadItRunsWithoutFinishingTheStep) {
  ProbeUnit* leader = Leader(6);
  ProbeUnit* me = Make(Friendly(), 0);
  Ai(me)->unitAhead = leader;
  Enemy()->frontUnit = Make(Enemy(), 9);  // a shield-raising threat
  me->lastBlockTime = 0;
  Ai(me)->Tick();
  ASSERT_FALSE(me->runs.empty());
  EXPECT_FLOAT_EQ(me->runs.back().forceX, kRunPower);
  EXPECT_FLOAT_EQ(Ai(me)->lastFollowMoveTime, Now());
  EXPECT_FALSE(Ai(me)->started);
  EXPECT_FLOAT_EQ(me->lastBlockTime, 0) << "no shield test on an unfinished step";
}

// Close behind the unit ahead: wait while it stands fighting (not moving much, being hurt) or
// is stunned, but not for more than 5 s.
TEST_F(UnitAiStep, CloseBehindTheUnitAheadItWaitsWhileThatOneIsFighting) {
  struct Case {
    const char* name;
    float gap;  // |follow point - x|
    bool leaderStunned, leaderDamaged;
    float sinceLastMove;
    bool moves;
  } cases[] = {
      {"leader idle", 0.5f, false, false, 0, true},
      {"leader hurt", 0.5f, false, true, 1, false},
      {"leader hurt, waited more than 5 s", 0.5f, false, true, 6, true},
      {"leader hurt, 0.8 behind", 0.8f, false, true, 1, true},
      {"leader stunned", 0.8f, true, false, 1, false},
      {"leader stunned long", 0.5f, true, true, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* leader = Leader(4);
    if (c.leaderStunned) leader->stunEndTime = Now() + 5;
    if (c.leaderDamaged) leader->lastDamagedTime = Now() - 0.5f;
    const float fy = Team::RowY(0, 1);
    ProbeUnit* me = Make(Friendly(), 4 - FormationGroup::GROUP_SPACING - c.gap, fy);
    Ai(me)->rowCount = 1;
    Ai(me)->unitAhead = leader;
    Ai(me)->lastFollowMoveTime = Now() - c.sinceLastMove;
    Ai(me)->Tick();
    EXPECT_EQ(!me->runs.empty(), c.moves);
    EXPECT_FLOAT_EQ(Ai(me)->lastFollowMoveTime, c.moves ? Now() : Now() - c.sinceLastMove);
    EXPECT_TRUE(Ai(me)->started);
  }
}

// The unit ahead leads when it may; otherwise the last started unit of the group before;
// nobody under GARRISON. Here the unit ahead stands 6 to the right, the group before 6 to the
// left, and the slot is where the unit stands.
TEST_F(UnitAiStep, WhoIsFollowed) {
  enum Followed { AHEAD, PRECEDING, NOBODY };
  struct Case {
    const char* name;
    bool aheadStarted = true, aheadReaped = false, aheadControlled = false;
    bool precedingStarted = true, precedingControlled = false;
    Team::ArmyCommand command = Team::ArmyCommand::DEFEND;
    Followed expected;
  };
  const Case cases[] = {
      {.name = "the unit ahead", .expected = AHEAD},
      {.name = "the unit ahead has not started", .aheadStarted = false, .expected = PRECEDING},
      {.name = "the unit ahead is being reaped", .aheadReaped = true, .expected = PRECEDING},
      {.name = "the unit ahead is under control", .aheadControlled = true, .expected = PRECEDING},
      {.name = "neither has started", .aheadStarted = false, .precedingStarted = false, .expected = NOBODY},
      {.name = "the group before is under control",
       .aheadStarted = false,
       .precedingControlled = true,
       .expected = NOBODY},
      {.name = "garrison", .command = Team::ArmyCommand::GARRISON, .expected = NOBODY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Friendly()->command = c.command;
    ProbeUnit* ahead = Leader(6);
    ProbeUnit* preceding = Leader(-6);
    Ai(ahead)->started = c.aheadStarted;
    Ai(preceding)->started = c.precedingStarted;
    ahead->SetBeingReaped(c.aheadReaped);
    if (c.aheadControlled) Select(ahead);
    if (c.precedingControlled) Select(preceding);
    ProbeUnit* me = Make(Friendly(), 0, Team::RowY(0, 1));
    Ai(me)->rowCount = 1;
    Ai(me)->unitAhead = ahead;
    Ai(me)->precedingGroupUnit = preceding;
    Ai(me)->Tick();
    switch (c.expected) {
      case AHEAD:
        ASSERT_FALSE(me->runs.empty());
        EXPECT_GT(me->runs.back().forceX, 0);
        break;
      case PRECEDING:
        ASSERT_FALSE(me->runs.empty());
        EXPECT_LT(me->runs.back().forceX, 0);
        break;
      case NOBODY:
        EXPECT_TRUE(me->runs.empty()) << "it stands on its slot";
        break;
    }
  }
}

TEST_F(UnitAiStep, OnTheFollowPointItFacesItsTarget) {
  struct Case {
    const char* name;
    UnitType type;
    float targetX;
    float facingBefore, facingAfter;
  } cases[] = {
      {"target behind", UnitType::SWORDSMAN, -6, 1, -1},
      {"target ahead", UnitType::SWORDSMAN, 9, -1, 1},
      {"a healer faces the way its side marches", UnitType::RURUZ, -6, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* leader = Leader(4);
    const float fy = Team::RowY(0, 1);
    ProbeUnit* me = Make(Friendly(), 4 - FormationGroup::GROUP_SPACING, fy, c.type);
    me->directionFacing = me->intendedFacing = c.facingBefore;
    Ai(me)->rowCount = 1;
    Ai(me)->unitAhead = leader;
    Ai(me)->frontOfRow = false;  // no chase of the target behind
    Make(Enemy(), c.targetX, fy);
    Ai(me)->Tick();
    ASSERT_NE(Ai(me)->target.get(), nullptr);
    EXPECT_FLOAT_EQ(me->directionFacing, c.facingAfter);
  }
}

TEST_F(UnitAiStep, WithoutAnyoneToFollowItHoldsItsSlot) {
  struct Case {
    const char* name;
    bool friendly;
    eng::Vector2 slotOffset;
    bool completes;
  } cases[] = {
      {"on the slot: faces forward", true, {0.05f, 0}, true},
      {"on the slot, enemy side", false, {0, -0.05f}, true},
      {"8 behind and deeper: walks there steering in depth", true, {-8, -0.5f}, false},
      {"8 ahead, enemy side", false, {-8, 0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Team* side = c.friendly ? Friendly() : Enemy();
    const float d = static_cast<float>(side->direction);
    ProbeUnit* me = Make(side, 0);
    me->directionFacing = me->intendedFacing = -d;
    const eng::Vector2 slot{c.slotOffset.x, kMidY + c.slotOffset.y};
    Ai(me)->SetFormationPosition(slot);
    Ai(me)->Tick();
    EXPECT_EQ(Ai(me)->started, c.completes);
    if (c.completes) {
      EXPECT_TRUE(me->runs.empty());
      EXPECT_FLOAT_EQ(me->directionFacing, d);
    } else {
      ASSERT_FALSE(me->runs.empty());
      EXPECT_FLOAT_EQ(me->runs.back().forceX, eng::Mathf::Sign(c.slotOffset.x) * kRunPower);
      EXPECT_NEAR(me->runs.back().forceY, kRunPower * c.slotOffset.y, 1e-4f) << "steers in depth even when far";
    }
  }
}

// Under GARRISON a unit behind its wall stays there with an enemy close in front (it is not
// pushed out and never chases or strikes); a giant is not held and goes for it.
TEST_F(UnitAiStep, GarrisonedUnitsStayBehindTheWall) {
  struct Case {
    const char* name;
    UnitType type;
    float x;
    bool staysBehind;
  } cases[] = {
      {"sword unit", UnitType::SWORDSMAN, -11, true},
      {"giant", UnitType::GIANT, -11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Friendly()->command = Team::ArmyCommand::GARRISON;
    ProbeUnit* me = Make(Friendly(), c.x, kMidY, c.type);
    if (c.type != UnitType::GIANT) me->Garrison();
    Ai(me)->frontOfRow = true;
    Ai(me)->SetFormationPosition({-13, kMidY});
    ProbeUnit* enemy = Make(Enemy(), -7.5f);
    enemy->rigidbody2d->set_isKinematic(true);  // it stands where it is
    bool everOut = false;
    for (int i = 0; i < 180; ++i) {
      Ai(me)->Tick();
      Step();
      everOut = everOut || me->x() > -10;
    }
    EXPECT_EQ(everOut, !c.staysBehind);
    if (c.staysBehind) {
      EXPECT_EQ(me->AttackCount(), 0);
      EXPECT_NEAR(me->x(), -13, 0.5f) << "it walked to its slot";
    } else {
      EXPECT_GT(me->AttackCount(), 0);
    }
  }
}

TEST_F(UnitAiStep, TheTournamentHeroMarchesOnTheEnemyStatue) {
  MakeLevel<TournamentTestLevel>();
  MakeStatue(Friendly(), -15);
  ProbeUnit* hero = Make(Enemy(), 12);
  Enemy()->selectedUnit = hero;
  hero->directionFacing = hero->intendedFacing = -1;  // already facing the statue
  Ai(hero)->SetFormationPosition({12.5f, kMidY});
  ASSERT_TRUE(Ai(hero)->IsTournamentHero());

  std::vector<float> depths;
  for (int i = 0; i < 60 * 15; ++i) {
    hero->transform()->set_position({12, kMidY, 0});
    hero->Forget();
    Ai(hero)->Tick();
    ASSERT_EQ(hero->runs.size(), 1u);
    EXPECT_LT(hero->runs.back().forceX, 0) << "toward the statue, not the slot";
    EXPECT_GT(Ai(hero)->nextRoamTime, Now() - 1e-3f);
    EXPECT_LE(Ai(hero)->nextRoamTime, Now() + 7);
    const float roamY = AimedY(hero);
    EXPECT_NEAR(roamY, Ai(hero)->roamY, 1e-4f);
    if (depths.empty() || depths.back() != roamY) depths.push_back(roamY);
    Step();
  }
  EXPECT_GE(depths.size(), 3u) << "a new depth every 0 to 7 s";
  for (float y : depths) {
    EXPECT_LE(y, kTop + 1e-4f);
    EXPECT_GE(y, kBottom - 1e-4f);
  }
}

TEST_F(UnitAiStep, TheTournamentHeroKeepsToItsSlotWhenItIsNotOne) {
  struct Case {
    const char* name;
    bool tournament, selected, barricade;
  } cases[] = {
      {"barricades on the field", true, true, true},
      {"not a tournament", false, true, false},
      {"not the selected unit", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.tournament)
      MakeLevel<TournamentTestLevel>();
    else
      MakeLevel();
    MakeStatue(Friendly(), -15);
    if (c.barricade) MakeBarricade(30);
    ProbeUnit* hero = Make(Enemy(), 12);
    if (c.selected) Enemy()->selectedUnit = hero;
    Ai(hero)->SetFormationPosition({12.3f, kMidY + 0.2f});
    Ai(hero)->Tick();
    ASSERT_FALSE(hero->runs.empty());
    EXPECT_NEAR(AimedX(hero), 12.3f, 1e-4f);
    EXPECT_NEAR(AimedY(hero), kMidY + 0.2f, 1e-4f);
  }
}

// The hero strikes only from its attack position itself: within 15 % of the range in x and
// 0.1 in depth.
TEST_F(UnitAiStep, TheTournamentHeroStrikesFromItsAttackPosition) {
  struct Case {
    const char* name;
    float dx, dy;  // from the attack position
    bool inRange;
  } cases[] = {
      {"on it", 0, 0, true},
      {"0.2 off in x", 0.2f, 0, true},
      {"0.25 off in x", -0.25f, 0, false},
      {"0.15 off in depth", 0, 0.15f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    MakeLevel<TournamentTestLevel>();
    Unit* foe = Make(Friendly(), 0);
    // attackRange 1.5: the position is 1.05 to the right of the foe, at its depth.
    ProbeUnit* hero = Make(Enemy(), 1.05f + c.dx, kMidY + c.dy);
    Enemy()->selectedUnit = hero;
    EXPECT_EQ(Ai(hero)->InAttackRange(foe, hero), c.inRange);
  }
}

}  // namespace
}  // namespace game::testing
