// The AI's tests: going for a target (ShouldEngage), striking from where the unit stands
// (InAttackRange), where to stand to strike (AttackPosition), and being held back by the
// garrison or the defend line, with the line's hysteresis.
#include <limits>
#include <vector>

#include "tests/game/ai/unit_ai_fixture.h"

namespace game::testing {
namespace {

// Checks the yes-or-no rules and the strike position that the AI's decisions rest on, mostly by
// placing a unit and a target and calling one UnitAi method without stepping the world. Positions
// decide the answers: the friendly side faces right from a home edge at -20, and the enemy side
// mirrors it. Being held back cuts across the other rules, as a held unit neither engages nor
// strikes, so several tables include a row for it. The hysteresis test walks one unit through a
// sequence, and the last test runs a whole Tick() to see the rules act together.
class UnitAiRules : public UnitAiFixture {};

// NaN cannot be mistaken for a real target position. It compares unequal even to itself, so it has
// to be detected with std::isnan, not with ==.
constexpr float kNoTarget = std::numeric_limits<float>::quiet_NaN();

TEST_F(UnitAiRules, EngagesTargetsLessThanFiveAheadOrBehind) {
  struct Case {
    const char* name;
    bool friendly;
    Team::ArmyCommand command;
    // World coordinates, so for the enemy side a target ahead has the smaller x. The limit applies
    // ahead and is strict: 4.9 engages and exactly 5 does not, while a target 9 behind is still
    // accepted.
    float x, targetX;
    bool expected;
  } cases[] = {
      {"friendly: 4.9 ahead", true, Team::ArmyCommand::DEFEND, 0, 4.9f, true},
      {"friendly: exactly 5 ahead", true, Team::ArmyCommand::DEFEND, 0, 5, false},
      {"friendly: 6 ahead", true, Team::ArmyCommand::DEFEND, 0, 6, false},
      {"friendly: far behind", true, Team::ArmyCommand::DEFEND, 0, -9, true},
      {"enemy: 4.9 ahead (to the left)", false, Team::ArmyCommand::DEFEND, 0, -4.9f, true},
      {"enemy: 5.5 ahead", false, Team::ArmyCommand::DEFEND, 0, -5.5f, false},
      {"enemy: behind", false, Team::ArmyCommand::DEFEND, 0, 3, true},
      {"no target", true, Team::ArmyCommand::ATTACK, 0, kNoTarget, false},
      // 21 from the home edge at -20 is x = 1.
      {"beyond the defend line", true, Team::ArmyCommand::DEFEND, 2, 3, false},
      {"as far out when attacking", true, Team::ArmyCommand::ATTACK, 2, 3, true},
      {"garrisoned", true, Team::ArmyCommand::GARRISON, -12, -11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Team* side = c.friendly ? Friendly() : Enemy();
    // The command decides whether the defend line applies: at x = 2 the same target 1 ahead is
    // refused under DEFEND and accepted under ATTACK.
    side->command = c.command;
    ProbeUnit* me = Make(side, c.x);
    Unit* t = std::isnan(c.targetX) ? nullptr : Make(side->opposingTeam, c.targetX);
    EXPECT_EQ(Ai(me)->ShouldEngage(t, me), c.expected);
  }
}

TEST_F(UnitAiRules, AttackRangeDependsOnLineDepthAndHowTheTargetMoves) {
  struct Case {
    const char* name;
    bool friendly = true;
    float x = 0;
    // The reach in x is 80 % of the range: 1.5 * 0.8 = 1.2, so 1.1 passes and 1.3 fails. A
    // barricade adds 1.5, giving 2.7, so 2.5 passes and 2.8 fails; it also waives the depth limit
    // of 0.2.
    float dx = 0, dy = 0;  // target from the unit, dx in the side's direction
    // Running away means that the velocity has the same sign as dx, so a target behind the unit
    // flees with a negative value. A fast one cuts the reach to 1.5 * 0.25 = 0.375: 0.3 passes and
    // 0.5 fails. At 0.9 the target still counts as slow.
    float targetVx = 0;    // in the side's direction
    // 0 is the front line and 1 the second, which uses attackRangeSecondLine: 2.5 * 0.8 = 2.0, so
    // 1.9 passes. The multiplier must not touch it, or 2.1 would pass with a reach of 4.
    int line = 0;
    float multiplier = 1;
    bool barricade = false;
    // ATTACK by default, so that the defend line does not interfere with rows about range. The
    // last row sets DEFEND at x = 2 to show a target in reach being refused.
    Team::ArmyCommand command = Team::ArmyCommand::ATTACK;
    bool expected = false;
  };
  // attackRange 1.5 and attackRangeSecondLine 2.5 throughout.
  const Case cases[] = {
      {.name = "front line within 80 % of the range", .dx = 1.1f, .expected = true},
      {.name = "front line just past 80 % of the range", .dx = 1.3f, .expected = false},
      {.name = "target behind the unit", .dx = -1.1f, .expected = true},
      {.name = "the multiplier widens the range", .dx = 2.3f, .multiplier = 2, .expected = true},
      {.name = "second line: its own range", .dx = 1.9f, .line = 1, .expected = true},
      {.name = "second line ignores the multiplier", .dx = 2.1f, .line = 1, .multiplier = 2, .expected = false},
      {.name = "depth just within 0.2", .dx = 1, .dy = 0.15f, .expected = true},
      {.name = "depth past 0.2", .dx = 1, .dy = -0.25f, .expected = false},
      {.name = "running away fast: 25 % of the range", .dx = 0.3f, .targetVx = 2, .expected = true},
      {.name = "running away fast, 0.5 off", .dx = 0.5f, .targetVx = 2, .expected = false},
      {.name = "running away slowly: 80 %", .dx = 1.1f, .targetVx = 0.9f, .expected = true},
      {.name = "running toward the unit: 80 %", .dx = 1.1f, .targetVx = -2, .expected = true},
      {.name = "behind and running away fast", .dx = -0.5f, .targetVx = -2, .expected = false},
      {.name = "barricade: struck from 1.5 short of it", .dx = 2.5f, .barricade = true, .expected = true},
      {.name = "barricade at any depth", .dx = 2.5f, .dy = 1.0f, .barricade = true, .expected = true},
      {.name = "barricade too far", .dx = 2.8f, .barricade = true, .expected = false},
      {.name = "behind its own wall", .x = -11, .dx = 1, .expected = false},
      {.name = "just in front of its own wall", .x = -9.9f, .dx = 1, .expected = true},
      {.name = "enemy side within range", .friendly = false, .dx = 1.1f, .expected = true},
      {.name = "enemy side, barricade", .friendly = false, .dx = 2.5f, .barricade = true, .expected = true},
      {.name = "enemy side behind its own wall", .friendly = false, .x = 11, .dx = 1, .expected = false},
      {.name = "held back beyond the defend line",
       .x = 2,
       .dx = 1,
       .command = Team::ArmyCommand::DEFEND,
       .expected = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Team* side = c.friendly ? Friendly() : Enemy();
    // Mirrors dx and targetVx for the enemy side, so its rows can reuse the friendly numbers. The
    // unit's own x is not mirrored, which is why the enemy wall row uses +11.
    const float d = static_cast<float>(side->direction);
    side->command = c.command;
    ProbeUnit* me = Make(side, c.x, kMidY, UnitType::SWORDSMAN, [&](Unit* u) {
      u->attackRange = 1.5f;
      u->attackRangeSecondLine = 2.5f;
      u->attackRangeMultiplier = c.multiplier;
    });
    Ai(me)->line = c.line;
    const float tx = c.x + c.dx * d, ty = kMidY + c.dy;
    Unit* t = nullptr;
    if (c.barricade) {
      t = MakeBarricade(tx, ty);
    } else {
      t = Make(side->opposingTeam, tx, ty);
      // The world is not stepped afterwards, so the target counts as moving while it still stands
      // exactly dx away.
      SetVelocityX(t, c.targetVx * d);
    }
    EXPECT_EQ(Ai(me)->InAttackRange(t, me), c.expected);
  }
}

TEST_F(UnitAiRules, NoTargetIsNeverInRange) {
  ProbeUnit* me = Make(Friendly(), 0);
  // A missing target has to give a plain false, so callers may pass the result of a failed search.
  EXPECT_FALSE(Ai(me)->InAttackRange(nullptr, me));
}

TEST_F(UnitAiRules, AttackPositionIsSeventyPercentOfTheRangeOnTheUnitsSide) {
  struct Case {
    const char* name;
    bool friendly = true;
    // World coordinates, not mirrored by side as in the range test. The position lies between unit
    // and target, so a target at -3 gives -3 + 1.05 = -1.95 for either side.
    float targetX = 3, targetDy = 0.4f;
    // A fleeing target is led by 0.8 * its velocity: 3 + 1.6 - 1.05 = 3.55, and behind the unit -3
    // - 0.8 + 1.05 = -2.75. One coming closer gets no lead, so the result stays at 1.95.
    float targetVx = 0;
    // Scales the range before the 70 % is taken: 3 - 1.5 * 2 * 0.7 = 0.9.
    float multiplier = 1;
    bool barricade = false;
    float expectedX, expectedDy;  // depth from the unit's
  };
  // The unit stands at (0, kMidY) with attackRange 1.5: 70 % is 1.05.
  const Case cases[] = {
      {.name = "target ahead, standing", .expectedX = 1.95f, .expectedDy = 0.4f},
      {.name = "target behind", .targetX = -3, .expectedX = -1.95f, .expectedDy = 0.4f},
      {.name = "running away: led by 0.8 of its speed", .targetVx = 2, .expectedX = 3.55f, .expectedDy = 0.4f},
      {.name = "running toward the unit: not led", .targetVx = -2, .expectedX = 1.95f, .expectedDy = 0.4f},
      {.name = "behind and running away", .targetX = -3, .targetVx = -1, .expectedX = -2.75f, .expectedDy = 0.4f},
      {.name = "the multiplier", .multiplier = 2, .expectedX = 0.9f, .expectedDy = 0.4f},
      {.name = "barricade: the unit keeps its depth", .barricade = true, .expectedX = 1.95f, .expectedDy = 0},
      {.name = "enemy side, target on its left", .friendly = false, .targetX = -3, .expectedX = -1.95f, .expectedDy = 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Team* side = c.friendly ? Friendly() : Enemy();
    ProbeUnit* me = Make(side, 0, kMidY, UnitType::SWORDSMAN, [&](Unit* u) {
      u->attackRange = 1.5f;
      u->attackRangeMultiplier = c.multiplier;
    });
    Unit* t = nullptr;
    if (c.barricade) {
      t = MakeBarricade(c.targetX, kMidY + c.targetDy);
    } else {
      t = Make(side->opposingTeam, c.targetX, kMidY + c.targetDy);
      SetVelocityX(t, c.targetVx);
    }
    const eng::Vector2 p = Ai(me)->AttackPosition(t, me);
    EXPECT_NEAR(p.x, c.expectedX, 1e-4f);
    EXPECT_NEAR(p.y, kMidY + c.expectedDy, 1e-4f);
  }
}

// A defending unit more than 21 from its home edge is held; once held it is released only
// 4 further in (17 from the edge).
TEST_F(UnitAiRules, DefendLineHoldsWithHysteresis) {
  struct Walk {
    float fromHome;  // distance from the home edge toward the enemy
    bool held;
  };
  // 20 and 17.2 are within the line, yet the unit stays held there because it came from 21.5. Once
  // 16.8 has released it, 20.5 leaves it free, although that is further out than 17.2. The answer
  // between 17 and 21 thus depends on the path, and the rows must keep their order.
  const std::vector<Walk> walk = {
      {20, false}, {21.5f, true}, {20, true}, {17.2f, true}, {16.8f, false}, {20.5f, false}, {21.2f, true},
  };
  for (bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly side" : "enemy side");
    Fresh();
    Team* side = friendly ? Friendly() : Enemy();
    const float d = static_cast<float>(side->direction);
    side->command = Team::ArmyCommand::DEFEND;
    // The same unit takes the whole walk, because the hold is remembered in its AI. A new unit for
    // each row would lose the hysteresis.
    ProbeUnit* me = Make(side, 0);
    for (const Walk& w : walk) {
      SCOPED_TRACE(w.fromHome);
      // Measured from the side's own home edge in its marching direction, so one walk covers both
      // sides. The unit is placed directly, without physics that could shift it off the tested
      // distance.
      me->transform()->set_position({side->HomeX() + w.fromHome * d, kMidY, 0});
      EXPECT_EQ(Ai(me)->IsHeldBack(), w.held);
      // Read after IsHeldBack(), because that call is what brings the stored state up to date;
      // nothing else in this loop runs the AI.
      EXPECT_EQ(Ai(me)->heldBack, w.held);
    }
  }
}

TEST_F(UnitAiRules, WhoIsHeldBack) {
  struct Case {
    const char* name;
    Team::ArmyCommand command;
    float x;
    UnitType type = UnitType::SWORDSMAN;
    // Two different selections: controlled goes through Select(), teamSelected just sets the
    // side's selectedUnit. The first is shown to lift the garrison, the second the defend line.
    bool controlled = false, teamSelected = false, goldRush = false;
    bool expected;
  };
  // The ordinary line is at x = 1, so 0.5 is inside and 5 beyond. The gold rush line is at -20 +
  // 17 = -3. Both gold rush positions, -2 and -3.5, are inside the ordinary line, so the row at -2
  // is held just because of the shorter one.
  const Case cases[] = {
      {.name = "garrison holds everyone", .command = Team::ArmyCommand::GARRISON, .x = -15, .expected = true},
      {.name = "garrison holds even in the field", .command = Team::ArmyCommand::GARRISON, .x = 0, .expected = true},
      {.name = "giants never garrison",
       .command = Team::ArmyCommand::GARRISON,
       .x = -5,
       .type = UnitType::GIANT,
       .expected = false},
      {.name = "the unit under control is free",
       .command = Team::ArmyCommand::GARRISON,
       .x = -15,
       .controlled = true,
       .expected = false},
      {.name = "defending inside the line", .command = Team::ArmyCommand::DEFEND, .x = 0.5f, .expected = false},
      {.name = "defending beyond the line", .command = Team::ArmyCommand::DEFEND, .x = 5, .expected = true},
      {.name = "a giant beyond the line is held too",
       .command = Team::ArmyCommand::DEFEND,
       .x = 5,
       .type = UnitType::GIANT,
       .expected = true},
      {.name = "the side's selected unit may go beyond",
       .command = Team::ArmyCommand::DEFEND,
       .x = 5,
       .teamSelected = true,
       .expected = false},
      {.name = "attacking goes anywhere", .command = Team::ArmyCommand::ATTACK, .x = 9, .expected = false},
      // Gold rush: the line is |home - defend line| + 7 = |-20 - (0 - 10)| + 7 = 17 from home.
      {.name = "gold rush: beyond its shorter line",
       .command = Team::ArmyCommand::DEFEND,
       .x = -2,
       .goldRush = true,
       .expected = true},
      {.name = "gold rush: inside it",
       .command = Team::ArmyCommand::DEFEND,
       .x = -3.5f,
       .goldRush = true,
       .expected = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.goldRush) MakeLevel(GoldDistributionType::GOLD_RUSH);
    Friendly()->command = c.command;
    // A new unit has no hold to remember. One that had already been past the line would still be
    // held at 0.5, which is 20.5 from home and short of the release point at 17.
    ProbeUnit* me = Make(Friendly(), c.x, kMidY, c.type);
    if (c.controlled) Select(me);
    if (c.teamSelected) Friendly()->selectedUnit = me;
    EXPECT_EQ(Ai(me)->IsHeldBack(), c.expected);
  }
}

// Held beyond the line, a unit next to an enemy neither strikes nor chases: it walks back to
// its slot.
TEST_F(UnitAiRules, AHeldUnitNeitherStrikesNorChases) {
  Friendly()->command = Team::ArmyCommand::DEFEND;
  ProbeUnit* me = Make(Friendly(), 3);
  // The front of a row may chase any target, so its place in the formation is not what keeps this
  // unit from going for the enemy.
  Ai(me)->frontOfRow = true;
  Ai(me)->SetFormationPosition({-2, kMidY});
  // 1 away, inside the front line's reach of 1.2 for a range of 1.5, so the missing strike comes
  // from the hold and not from the distance.
  Make(Enemy(), 4);
  Ai(me)->Tick();
  EXPECT_EQ(me->AttackCount(), 0);
  // Has to stop the test when nothing was recorded, since back() on an empty vector is undefined.
  ASSERT_FALSE(me->runs.empty());
  EXPECT_LT(me->runs.back().forceX, 0) << "back toward the slot";
}

}  // namespace
}  // namespace game::testing
