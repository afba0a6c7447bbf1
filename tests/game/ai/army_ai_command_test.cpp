// Which army command a commander gives from the situation on the field: numbers on both
// sides, giants, the gold layout, being under fire, where the enemy stands relative to the
// commanded side's wall, the statue's health and the time since the last garrison order.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ai/army_ai_fixture.h"

namespace game {
namespace {

using testing::ArmyAiFixture;
using Side = ArmyAiFixture::Side;
using Cmd = Team::ArmyCommand;
using Gold = GoldDistributionType;

// Every test here runs for both sides, so a rule that holds only for one direction of the field
// shows up.
constexpr Side kBothSides[] = {Side::FRIENDLY, Side::ENEMY};
// Compared for exact equality, so only -1 itself means "none". Other negative distances, such as
// the -3 in the table, are real positions past the wall.
constexpr float kNone = -1;  // no enemy front unit / never garrisoned

// Filled by position in the table, so a new field belongs at the end with a default, or the
// existing rows shift their meaning.
struct Situation {
  const char* what;
  // The command in force before the tick. It selects which tests apply: leaving from GARRISON,
  // otherwise garrisoning first and then attacking or falling back.
  Cmd command;
  // Their quotient is the ratio that the row names speak of: 6 against 8 is 0.75. An opponent with
  // 0 counts as ratio 1, even when the commanded side has 0 too.
  int own, theirs;  // military populations of the commanded side and its opponent
  // The command after exactly one tick.
  Cmd expected;
  // Used in two ways. From DEFEND the army waits until it has the full number: 7 of 8 holds even
  // against 1. From ATTACK it turns back only below 60 percent: with a target of 10, 5 goes back
  // and 6 goes on.
  int target = 8;  // the side's aiAttackMilitaryPopulationTarget
  // One giant outweighs the numbers. It starts the attack at 3 against 10, keeps it going at 1
  // against 20, rules out a garrison and sends a garrisoned army out to DEFEND.
  int giants = 0;
  // NONE and GOLD_RUSH settle attack and fall-back without looking at the numbers, while LIMITED
  // and BASE_BARRICADES leave them to the numbers. In the garrison, NONE changes nothing.
  Gold gold = Gold::STANDARD;
  // Replaces the usual limits by others that ignore the target. Defenders attack above 0.7, so 7
  // against 10 holds. Attackers fall back only below 0.3, so 3 against 10 fights on although 3 is
  // under 60 percent of 8.
  bool underFire = false;
  // With nobody at home, 10 leads to a garrison and 16 does not. Under fire and outnumbered two to
  // one the reach is longer: 25 does and 30 does not. A garrisoned army stays at 20 and comes out
  // at 21.
  float enemyFront = 40;   // the opponent's front unit, distance from the commanded side's wall
  // Matters when the side is at least four behind: at 15 it garrisons, at 16 it stays out. The
  // centre alone is not enough, since without a front unit there is no garrison.
  float enemyCentre = 40;  // the opponent's army centre, distance from that wall
  // Below 300 the army does not hide and a garrisoned one comes out: 299 and 300 give different
  // commands in otherwise equal rows.
  float statueHealth = 1500;
  // In seconds. At 5.5 a new garrison order is held back and at 6.5 it is given again. The row
  // with nobody at home garrisons after just 1 second, so the wait does not apply there.
  float sinceGarrison = kNone;
};

// Rows are grouped by the test that decides them, and most limits are pinned from both sides or at
// the exact value. When a limit changes, look for its neighbours: 0.75 and 0.7 under fire belong
// together, as do 0.9 and 0.8 at the target. A row has to keep the other tests from deciding,
// which is why many leave the enemy at the default distance of 40, out of reach of the garrison
// test.
const Situation kSituations[] = {
    // ---- from DEFEND: the attack test ---------------------------------------------------------
    {"no mines anywhere: out, however outnumbered", Cmd::DEFEND, 1, 20, Cmd::ATTACK, 8, 0, Gold::NONE},
    {"gold rush: out for the middle", Cmd::DEFEND, 0, 5, Cmd::ATTACK, 8, 0, Gold::GOLD_RUSH},
    {"limited mines follow the numbers", Cmd::DEFEND, 2, 1, Cmd::DEFEND, 8, 0, Gold::LIMITED},
    {"barricade layout follows the numbers", Cmd::DEFEND, 9, 1, Cmd::ATTACK, 8, 0, Gold::BASE_BARRICADES},
    {"a giant leads the attack", Cmd::DEFEND, 3, 10, Cmd::ATTACK, 8, 1},
    {"under fire and at 0.75 of the enemy: attack below the target", Cmd::DEFEND, 6, 8, Cmd::ATTACK, 8, 0,
     Gold::STANDARD, true},
    {"under fire at exactly 0.7: hold", Cmd::DEFEND, 7, 10, Cmd::DEFEND, 8, 0, Gold::STANDARD, true},
    {"under fire, well ahead: attack", Cmd::DEFEND, 12, 10, Cmd::ATTACK, 20, 0, Gold::STANDARD, true},
    {"at the target and 0.9 of the enemy: attack", Cmd::DEFEND, 9, 10, Cmd::ATTACK, 9},
    {"one short of the target: wait", Cmd::DEFEND, 7, 1, Cmd::DEFEND, 8},
    {"at the target but exactly 0.8 of the enemy: wait", Cmd::DEFEND, 8, 10, Cmd::DEFEND, 8},
    {"the enemy army is gone: ratio 1, attack at the target", Cmd::DEFEND, 8, 0, Cmd::ATTACK, 8},
    {"nobody on either side: hold", Cmd::DEFEND, 0, 0, Cmd::DEFEND, 8},

    // ---- from ATTACK: the fall-back test ------------------------------------------------------
    {"no mines anywhere: never back", Cmd::ATTACK, 1, 20, Cmd::ATTACK, 8, 0, Gold::NONE},
    {"gold rush: never back", Cmd::ATTACK, 1, 20, Cmd::ATTACK, 8, 0, Gold::GOLD_RUSH},
    {"a giant never falls back", Cmd::ATTACK, 1, 20, Cmd::ATTACK, 8, 1},
    {"under fire at 0.35: keep fighting", Cmd::ATTACK, 7, 20, Cmd::ATTACK, 8, 0, Gold::STANDARD, true},
    {"under fire at exactly 0.3: keep fighting", Cmd::ATTACK, 3, 10, Cmd::ATTACK, 8, 0, Gold::STANDARD, true},
    {"under fire at 0.25: back", Cmd::ATTACK, 5, 20, Cmd::DEFEND, 8, 0, Gold::STANDARD, true},
    {"below 60% of the target: back", Cmd::ATTACK, 5, 1, Cmd::DEFEND, 10},
    {"at 60% of the target and ahead: keep going", Cmd::ATTACK, 6, 1, Cmd::ATTACK, 10},
    {"at 0.7 of the enemy: back", Cmd::ATTACK, 7, 10, Cmd::DEFEND, 8},
    {"at exactly 0.8 of the enemy: keep going", Cmd::ATTACK, 8, 10, Cmd::ATTACK, 8},
    {"the enemy army is gone: ratio 1", Cmd::ATTACK, 5, 0, Cmd::ATTACK, 8},

    // ---- the garrison test, before the others -------------------------------------------------
    {"nobody home and the enemy at the gate", Cmd::DEFEND, 0, 3, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 10},
    {"nobody home, enemy at the gate, even right after a garrison", Cmd::ATTACK, 0, 3, Cmd::GARRISON, 8, 0,
     Gold::STANDARD, false, 10, 40, 1500, 1},
    {"nobody on either side, the enemy statue near the wall", Cmd::DEFEND, 0, 0, Cmd::DEFEND, 8, 0,
     Gold::STANDARD, false, 10},
    {"nobody home and the enemy front exactly 16 away", Cmd::DEFEND, 0, 3, Cmd::DEFEND, 8, 0, Gold::STANDARD,
     false, 16},
    {"nobody home, the enemy front past the wall", Cmd::DEFEND, 0, 3, Cmd::GARRISON, 8, 0, Gold::STANDARD, false,
     -3},
    {"a giant never garrisons", Cmd::DEFEND, 0, 3, Cmd::ATTACK, 8, 1, Gold::STANDARD, false, 10, 10},
    {"a statue below 300 is not left alone", Cmd::DEFEND, 0, 3, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, 10, 10,
     299},
    {"a statue at 300 may be", Cmd::DEFEND, 0, 3, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 10, 10, 300},
    {"no enemy front unit: no garrison", Cmd::DEFEND, 2, 6, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, kNone, 10},
    {"four behind with the enemy centre near the wall", Cmd::DEFEND, 2, 6, Cmd::GARRISON, 8, 0, Gold::STANDARD,
     false, 14, 15},
    {"four behind, from the attack", Cmd::ATTACK, 2, 6, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 14, 15},
    {"three behind with the enemy centre near the wall: stay out", Cmd::DEFEND, 3, 6, Cmd::DEFEND, 8, 0,
     Gold::STANDARD, false, 14, 15},
    {"four behind with the enemy centre 16 away", Cmd::DEFEND, 2, 6, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, 14,
     16},
    {"under fire at 0.5 with the enemy within 30", Cmd::DEFEND, 3, 6, Cmd::GARRISON, 8, 0, Gold::STANDARD, true,
     25, 25},
    {"under fire at exactly 0.6", Cmd::DEFEND, 3, 5, Cmd::DEFEND, 8, 0, Gold::STANDARD, true, 25, 25},
    {"under fire at 0.5 with the enemy 30 away", Cmd::DEFEND, 3, 6, Cmd::DEFEND, 8, 0, Gold::STANDARD, true, 30,
     30},
    {"under fire from the attack", Cmd::ATTACK, 3, 6, Cmd::GARRISON, 8, 0, Gold::STANDARD, true, 25, 25},
    {"5.5 s after a garrison order: no new one", Cmd::DEFEND, 2, 6, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, 14,
     15, 1500, 5.5f},
    {"5.5 s after a garrison order under fire: no new one", Cmd::DEFEND, 3, 6, Cmd::DEFEND, 8, 0, Gold::STANDARD,
     true, 25, 25, 1500, 5.5f},
    {"6.5 s after a garrison order: again", Cmd::DEFEND, 2, 6, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 14, 15,
     1500, 6.5f},

    // ---- from GARRISON: the leave test --------------------------------------------------------
    {"a giant leaves at once", Cmd::GARRISON, 0, 10, Cmd::DEFEND, 8, 1, Gold::STANDARD, false, 5, 5},
    {"a statue below 300 sends the army out", Cmd::GARRISON, 0, 10, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, 5, 5,
     299},
    {"no enemy front unit: out", Cmd::GARRISON, 0, 10, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, kNone, 5},
    {"under fire at 0.7: out", Cmd::GARRISON, 7, 10, Cmd::DEFEND, 8, 0, Gold::STANDARD, true, 5, 5},
    {"under fire at 0.6 stays in, even with the enemy far", Cmd::GARRISON, 6, 10, Cmd::GARRISON, 8, 0,
     Gold::STANDARD, true, 25, 25},
    {"the enemy front more than 20 away: out", Cmd::GARRISON, 0, 10, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, 21,
     21},
    {"the enemy front exactly 20 away: stay", Cmd::GARRISON, 0, 10, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 20,
     20},
    {"even numbers: out", Cmd::GARRISON, 5, 5, Cmd::DEFEND, 8, 0, Gold::STANDARD, false, 5, 5},
    {"one behind: stay", Cmd::GARRISON, 4, 5, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 5, 5},
    {"nobody on either side, enemy statue near: stay", Cmd::GARRISON, 0, 0, Cmd::GARRISON, 8, 0, Gold::STANDARD,
     false, 5, 5},
    {"no mines anywhere does not matter in the garrison", Cmd::GARRISON, 0, 10, Cmd::GARRISON, 8, 0, Gold::NONE,
     false, 5, 5},
};

class ArmyAiCommandTest : public ArmyAiFixture {
 protected:
  // The commanded side (T) and the field as the situation says; the AI is returned ready.
  ArmyAi Arrange(const Situation& s, Side side) {
    Team* t = Commanded(side);
    Team* o = t->opposingTeam;
    level->goldDistrubtionType = s.gold;
    t->teamVariables.unitTypes.clear();  // nothing to train: only the command is looked at
    t->teamVariables.aiAttackMilitaryPopulationTarget = s.target;
    t->command = s.command;
    t->militaryPopulation = s.own;
    o->militaryPopulation = s.theirs;
    AddUnits(t, UnitType::GIANT, s.giants);
    t->statue->health = s.statueHealth;
    // FromWall turns the distance into a field position as seen from the commanded side, so one
    // row serves both directions. The unit belongs to the opponent.
    o->frontUnit = s.enemyFront == kNone ? nullptr : PlaceUnit(o, UnitType::SWORDSMAN, FromWall(t, s.enemyFront));
    // Set directly, so the centre need not agree with where the front unit stands.
    o->armyCenterX = FromWall(t, s.enemyCentre);
    if (s.underFire) {
      // Being under fire takes two events, a shot by the opponent and a hit on the commanded side.
      // Both are put one second back, well within the time that counts.
      o->lastRangedAttackTime = Now() - 1;
      t->lastDamagedTime = Now() - 1;
    }
    ArmyAi ai(t);
    // Set after construction. 0 stands for never, otherwise the time of the last order is counted
    // back from now.
    ai.lastGarrisonTime = s.sinceGarrison == kNone ? 0 : Now() - s.sinceGarrison;
    return ai;
  }
};

TEST_F(ArmyAiCommandTest, CommandFromTheSituation) {
  for (const Situation& s : kSituations) {
    for (Side side : kBothSides) {
      SCOPED_TRACE(std::string(s.what) + ", " + SideName(side));
      ResetBattlefield();
      ArmyAi ai = Arrange(s, side);
      // Fetched after the reset and after Arrange, not carried over from the previous round.
      Team* t = Commanded(side);
      const Cmd opponentCommand = t->opposingTeam->command;
      // Taken before the tick, so that the checks below can tell an untouched time from a new one.
      const float garrisonBefore = ai.lastGarrisonTime;
      ai.Tick();
      EXPECT_STREQ(CommandName(t->command), CommandName(s.expected));
      // Only entering the garrison counts as a new order. A side that was already inside and stays
      // there must keep its old time, or the wait would start again on each tick.
      const bool newGarrison = s.command != Cmd::GARRISON && s.expected == Cmd::GARRISON;
      EXPECT_FLOAT_EQ(ai.lastGarrisonTime, newGarrison ? Now() : garrisonBefore);
      // Rows that keep their command are left out, since nothing is ordered there.
      if (s.command != s.expected) {
        EXPECT_FLOAT_EQ(t->commandTime, Now()) << "given through the team";
      }
      EXPECT_EQ(t->opposingTeam->command, opponentCommand) << "the other side is not commanded";
    }
  }
}

TEST_F(ArmyAiCommandTest, OneCommandChangePerTick) {
  // Garrisoned with a giant: the leave test sends the army out to DEFEND, and the attack that
  // the giant would also call for waits for the next tick.
  for (Side side : kBothSides) {
    SCOPED_TRACE(SideName(side));
    ResetBattlefield();
    ArmyAi ai = Arrange({"giant in the garrison", Cmd::GARRISON, 3, 10, Cmd::DEFEND, 8, 1}, side);
    Team* t = Commanded(side);
    ai.Tick();
    EXPECT_STREQ(CommandName(t->command), "DEFEND");
    // No step runs between the ticks, so the clock stands still and the attack waits for a tick,
    // not for time to pass.
    ai.Tick();
    EXPECT_STREQ(CommandName(t->command), "ATTACK");
    ai.Tick();
    // At 3 against 10 an army without a giant would fall back here, since 0.3 is below 0.8.
    EXPECT_STREQ(CommandName(t->command), "ATTACK") << "and the giant keeps it there";
  }
}

TEST_F(ArmyAiCommandTest, UnderFireNeedsALevelOlderThanTenSecondsARecentShotAndARecentHit) {
  const struct {
    const char* what;
    // Ages in seconds, not clock times; they are turned into times below by subtracting from
    // Now().
    float levelTime, sinceShot, sinceHit;  // kNone: never
    bool underFire;
  } cases[] = {
      {"both within the window", 20, 1, 1, true},
      {"both just inside", 20, 9.5f, 9.5f, true},
      {"the shot too long ago", 20, 10.5f, 1, false},
      {"the hit too long ago", 20, 1, 10.5f, false},
      {"never shot at", 20, kNone, 1, false},
      {"never hit", 20, 1, kNone, false},
      {"the level only 10 s old", 10, 1, 1, false},
      {"the level 10.5 s old", 10.5f, 1, 1, true},
  };
  for (const auto& c : cases) {
    for (Side side : kBothSides) {
      SCOPED_TRACE(std::string(c.what) + ", " + SideName(side));
      ResetBattlefield();
      Team* t = Commanded(side);
      level->levelTime = c.levelTime;
      // The shot is read from the opponent and the hit from the commanded side. 0 stands for
      // never.
      t->opposingTeam->lastRangedAttackTime = c.sinceShot == kNone ? 0 : Now() - c.sinceShot;
      t->lastDamagedTime = c.sinceHit == kNone ? 0 : Now() - c.sinceHit;
      // What the opponent's own clock says must not matter.
      t->lastRangedAttackTime = Now();
      // With both swapped fields set to this moment, an AI that read the wrong team would report
      // fire in the rows that expect none.
      t->opposingTeam->lastDamagedTime = Now();
      ArmyAi ai(t);
      // The rows place the limit for shots and hits between 9.5 and 10.5 seconds without fixing
      // its exact value. For the age of the level, exactly 10 is still too young.
      EXPECT_EQ(ai.IsUnderFire(), c.underFire);
    }
  }
}

TEST_F(ArmyAiCommandTest, ArmyNumbersAndGiants) {
  const struct {
    int own, theirs;
    // Giants and bosses are alive, and deadGiants come on top of them.
    int giants, bosses, deadGiants;
    // Own over theirs, and 1 when the opponent has no army, which also covers 0 against 0, where a
    // division would have no result.
    float ratio;
    // The lead is own minus theirs, so 6 against 8 gives -2. The giant count takes in bosses but
    // not the dead: 2 giants, 1 boss and 1 dead giant make 3.
    int lead, giantCount;
  } cases[] = {
      {6, 8, 0, 0, 0, 0.75f, -2, 0},
      {5, 0, 1, 0, 2, 1.f, 5, 1},  // no enemy army: ratio 1
      {0, 4, 0, 1, 0, 0.f, -4, 1},
      {0, 0, 2, 1, 1, 1.f, 0, 3},
  };
  for (const auto& c : cases) {
    for (Side side : kBothSides) {
      SCOPED_TRACE(std::to_string(c.own) + " against " + std::to_string(c.theirs) + ", " + SideName(side));
      ResetBattlefield();
      Team* t = Commanded(side);
      t->militaryPopulation = c.own;
      t->opposingTeam->militaryPopulation = c.theirs;
      // Adding giants must leave the populations as set above: the row with 5 against 0 and one
      // giant still expects a lead of 5.
      AddUnits(t, UnitType::GIANT, c.giants, c.deadGiants);
      AddUnits(t, UnitType::GIANT_BOSS, c.bosses);
      AddUnits(t->opposingTeam, UnitType::GIANT, 2);  // the opponent's giants are not ours
      ArmyAi ai(t);
      EXPECT_FLOAT_EQ(ai.Ratio(), c.ratio);
      EXPECT_EQ(ai.Lead(), c.lead);
      EXPECT_EQ(ai.Giants(), c.giantCount);
    }
  }
}

TEST_F(ArmyAiCommandTest, AGarrisonOrderHoldsOffTheNextForSixSeconds) {
  // Outnumbered by four with the enemy near the wall: garrison. Let the army out by hand at
  // once and keep the situation; the commander only garrisons again after 6 s.
  for (Side side : kBothSides) {
    SCOPED_TRACE(SideName(side));
    ResetBattlefield();
    const Situation outnumbered = {
        "outnumbered at the wall", Cmd::DEFEND, 2, 6, Cmd::GARRISON, 8, 0, Gold::STANDARD, false, 14, 15};
    ArmyAi ai = Arrange(outnumbered, side);
    Team* t = Commanded(side);
    ai.Tick();
    ASSERT_STREQ(CommandName(t->command), "GARRISON");
    // No step has run since the tick, so this is the very moment of the order.
    const float garrisonedAt = Now();
    // At 2 of a target of 8 the commander does not attack from here, so GARRISON is the only
    // change the loop has to look for.
    t->Defend();
    float again = -1;
    // Stops at the first new garrison or after 480 steps. In the second case again is still -1 and
    // the first check below fails.
    for (int frame = 0; frame < 8 * 60 && again < 0; ++frame) {
      // The step comes before the tick, so time has moved on before the commander is asked again.
      Step();
      ai.Tick();
      if (t->command == Cmd::GARRISON) again = Now() - garrisonedAt;
    }
    EXPECT_GE(again, 6.f);
    // The commander is asked after every step, so the order may come only a few frames after the
    // wait has ended.
    EXPECT_LT(again, 6.1f);
  }
}

}  // namespace
}  // namespace game
