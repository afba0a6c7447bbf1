// Movement orders with the turning delay, facing at most once a second, and the shield: the
// danger test with its per-unit margin and when a unit blocks.
#include <cmath>
#include <vector>

#include "tests/game/ai/unit_ai_fixture.h"

namespace game::testing {
namespace {

// Checks how a unit is pushed, turned and made to block by calling single UnitAi methods and
// reading what they leave on the ProbeUnit: recorded runs, facing and time stamps. Timers are set
// relative to Now(), so a case can pretend that a turn or a shot happened some seconds ago without
// waiting for it. Tables whose loop calls Fresh() have independent rows, while the once-per-second
// facing test keeps one unit and one running clock, so its row order matters. The arrival test
// alternates orders with Step(), because there the body really has to move.
class UnitAiMotion : public UnitAiFixture {};

TEST_F(UnitAiMotion, MoveTowardsPushesAndWaitsBeforeTurningRound) {
  struct Case {
    const char* name;
    float x = 0;
    float facing = 1;
    float sinceLastTurn = 5;
    eng::Vector2 offset;  // the point from the unit
    // Asks for the depth push even when the point is far off in x. At 8 away and 0.2 in depth,
    // forceY is 0 without it and 50 * 0.2 = 10 with it.
    bool steer = false;
    float forceX, forceY;
    // The flag recorded with the run. It is false while a unit has to wait before turning, so the
    // depth push can go on without changing the facing.
    bool setFacing = true;
    bool turnStamped = false;  // lastTurnTime becomes now
  };
  // Full push is 50, and close to the point it shrinks with the distance: 0.3 away gives 50 * 0.3
  // = 15. The rows at exactly 1 s and at 1.5 s pin the wait as strictly more than a second. The
  // wall row turns after 0.5 s because x = -11 is behind the friendly wall at -10. Fields left out
  // of a row take the defaults above.
  const Case cases[] = {
      {.name = "ahead: full push, steering near", .offset = {3, 0.2f}, .forceX = 50, .forceY = 10},
      {.name = "far ahead: no depth steering", .offset = {8, 0.2f}, .forceX = 50, .forceY = 0},
      {.name = "far ahead, steering asked", .offset = {8, 0.2f}, .steer = true, .forceX = 50, .forceY = 10},
      {.name = "the last half unit slows down", .offset = {0.3f, 0}, .forceX = 15, .forceY = 0},
      {.name = "on the point: straight ahead counts", .offset = {0, 0.1f}, .forceX = 0, .forceY = 5},
      {.name = "behind, last turn 0.5 s ago: only steers in depth",
       .sinceLastTurn = 0.5f,
       .offset = {-3, 0.2f},
       .forceX = 0,
       .forceY = 10,
       .setFacing = false},
      {.name = "behind, last turn exactly 1 s ago: still waits",
       .sinceLastTurn = 1,
       .offset = {-3, 0.2f},
       .forceX = 0,
       .forceY = 10,
       .setFacing = false},
      {.name = "behind, last turn 1.5 s ago: turns",
       .sinceLastTurn = 1.5f,
       .offset = {-3, 0.2f},
       .forceX = -50,
       .forceY = 10,
       .turnStamped = true},
      {.name = "behind its own wall it turns at once",
       .x = -11,
       .sinceLastTurn = 0.5f,
       .offset = {-3, 0},
       .forceX = -50,
       .forceY = 0,
       .turnStamped = true},
      {.name = "facing left, point ahead to the right",
       .facing = -1,
       .sinceLastTurn = 0.2f,
       .offset = {2, 0},
       .forceX = 0,
       .forceY = 0,
       .setFacing = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* me = Make(Friendly(), c.x);
    me->directionFacing = c.facing;
    const float before = Now() - c.sinceLastTurn;
    Ai(me)->lastTurnTime = before;
    Ai(me)->MoveTowards(me, {c.x + c.offset.x, kMidY + c.offset.y}, c.steer);
    // One run is expected even when the unit waits to turn, with zero force if there is nothing to
    // steer. The assert also protects the runs[0] reads below.
    ASSERT_EQ(me->runs.size(), 1u);
    EXPECT_NEAR(me->runs[0].forceX, c.forceX, 1e-3f);
    EXPECT_NEAR(me->runs[0].forceY, c.forceY, 1e-3f);
    EXPECT_EQ(me->runs[0].setFacing, c.setFacing);
    // The clock is not stepped after the call, so a stamped turn equals this same Now(). An
    // unstamped one must keep the old value, or waiting would itself postpone the turn.
    EXPECT_FLOAT_EQ(Ai(me)->lastTurnTime, c.turnStamped ? Now() : before);
  }
}

// A unit sent the other way turns round and gets there: a running one at once, a standing one
// once its steering in depth has it moving (its facing follows only a moving body).
TEST_F(UnitAiMotion, AUnitSentBackTurnsRoundAndArrives) {
  struct Case {
    const char* name;
    int runFrames;  // running right first
    float depth;    // of the point behind, from the unit's
    bool steer;
  } cases[] = {
      {"running right before", 90, 0, false},
      {"standing, the point at another depth", 0, 0.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* me = Make(Friendly(), 0);
    const eng::Vector2 right{4, kMidY};
    // Gives the first case a moving body before the order to go back; the second case skips the
    // loop and starts from rest.
    for (int i = 0; i < c.runFrames; ++i) {
      Ai(me)->MoveTowards(me, right, false);
      Step();
    }
    ASSERT_FLOAT_EQ(me->directionFacing, 1);
    // Measured from where the unit is now, since the run before has moved it away from 0.
    const eng::Vector2 back{me->x() - 3, kMidY + c.depth};
    bool turned = false;
    // Gives up after 480 steps so that a unit that never arrives fails the checks below instead of
    // hanging the test. The order is repeated before each step.
    for (int i = 0; i < 60 * 8 && !UnitAi::IsAtPoint(me, back); ++i) {
      Ai(me)->MoveTowards(me, back, c.steer);
      Step();
      // Remembered across steps, because the facing at the end of the loop alone would not show
      // whether a turn took place on the way.
      turned = turned || me->directionFacing == -1;
    }
    EXPECT_TRUE(turned);
    EXPECT_NEAR(me->x(), back.x, 0.5f);
  }
}

TEST_F(UnitAiMotion, FaceWithDelayTurnsAtMostOncePerSecond) {
  struct Turn {
    // The times add up: after the turn at 0 the calls come at 0.5, 0.9 and 1.2 s. The last one
    // turns although it is 0.3 s after a refused call, so a refusal must not restart the wait.
    float after;  // seconds since the previous call
    float direction;
    float facing;
  };
  const std::vector<Turn> turns = {
      {0, -1, -1},     // the first turn is free (last turn "long ago")
      {0.5f, 1, -1},   // too soon
      {0.4f, 1, -1},   // still within a second of the turn
      {0.3f, 1, 1},    // 1.2 s after it
      {1.1f, -1, -1},  // over a second again
  };
  // One unit serves all rows, since each row depends on the turn time left by the rows before it.
  ProbeUnit* me = Make(Friendly(), 0);
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.after);
    StepSeconds(t.after);
    Ai(me)->FaceWithDelay(t.direction);
    EXPECT_FLOAT_EQ(me->directionFacing, t.facing);
  }
}

TEST_F(UnitAiMotion, AtPointMeansWithinATenthInThePlane) {
  // The distance is a straight line, not a limit per axis: {0.08, 0.08} is about 0.113 away and
  // fails, although each part is below 0.1.
  struct Case {
    eng::Vector2 offset;
    bool at;
  } cases[] = {
      {{0, 0}, true}, {{0.09f, 0}, true}, {{0, -0.09f}, true}, {{0.08f, 0.08f}, false}, {{0.11f, 0}, false},
  };
  ProbeUnit* me = Make(Friendly(), 2, kMidY);
  me->transform()->set_position({2, kMidY, 5});  // z plays no part
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
    EXPECT_EQ(UnitAi::IsAtPoint(me, {2 + c.offset.x, kMidY + c.offset.y}), c.at);
  }
}

TEST_F(UnitAiMotion, ShieldIsRaisedUnderFireWhenDefendingOrWithTheEnemyFrontClose) {
  // A marker, not a time: the row then leaves the opponent's lastRangedAttackTime as it was set
  // up.
  constexpr float kNever = -1;
  constexpr float kNoFront = 1e6f;
  struct Case {
    const char* name;
    Team::ArmyCommand command;
    float rangedAgo;   // seconds since the opponent's last ranged attack, or kNever
    float frontDx;     // the opponent's front unit from the unit, or kNoFront
    // Added to the alert distance of 13. A front 13.1 away is outside 13 but inside 13 + 0.5, and
    // a margin of 3 moves the limit to 16, between the rows at 15.9 and 16.1.
    float alertMargin;
    bool expected;
  } cases[] = {
      {"defending, shot at 4 s ago", Team::ArmyCommand::DEFEND, 4, kNoFront, 0, true},
      {"defending, shot at 6 s ago", Team::ArmyCommand::DEFEND, 6, kNoFront, 0, false},
      {"defending, never shot at", Team::ArmyCommand::DEFEND, kNever, kNoFront, 0, false},
      {"attacking, shot at 1 s ago", Team::ArmyCommand::ATTACK, 1, kNoFront, 0, false},
      {"front 12.9 away", Team::ArmyCommand::ATTACK, kNever, 12.9f, 0, true},
      {"front 13.1 away", Team::ArmyCommand::ATTACK, kNever, 13.1f, 0, false},
      {"front 13.1 away, margin 0.5", Team::ArmyCommand::ATTACK, kNever, 13.1f, 0.5f, true},
      {"front 15.9 away, margin 3", Team::ArmyCommand::GARRISON, kNever, 15.9f, 3, true},
      {"front 16.1 away, margin 3", Team::ArmyCommand::GARRISON, kNever, 16.1f, 3, false},
      {"front behind the unit", Team::ArmyCommand::ATTACK, kNever, -5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Friendly()->command = c.command;
    ProbeUnit* me = Make(Friendly(), 0);
    Ai(me)->alertMargin = c.alertMargin;
    if (c.rangedAgo != kNever) Enemy()->lastRangedAttackTime = Now() - c.rangedAgo;
    if (c.frontDx != kNoFront) Enemy()->frontUnit = Make(Enemy(), c.frontDx);
    EXPECT_EQ(Ai(me)->ShouldRaiseShield(), c.expected);
  }
}

TEST_F(UnitAiMotion, UpdateBlockBlocksOnlyStandingUnitsThatMayFight) {
  struct Case {
    const char* name;
    bool threatened, running, heldBack;
    bool blocks;
  } cases[] = {
      {"threatened", true, false, false, true},
      {"no danger", false, false, false, false},
      {"running", true, true, false, false},
      {"held back beyond the defend line", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Friendly()->command = Team::ArmyCommand::DEFEND;
    // With the home edge at -20, x = 3 is 23 out and past the defend line at 21, while 0 is inside
    // it. The enemy front at 6 is then 3 away, well within alert distance, so being held is what
    // stops the block.
    ProbeUnit* me = Make(Friendly(), c.heldBack ? 3 : 0);
    if (c.threatened) Enemy()->frontUnit = Make(Enemy(), 6);
    if (c.running) PutOnTrack(me, "Run", 0, 0, true);
    // A block is recognised by this stamp becoming Now(), so it is cleared before the call.
    me->lastBlockTime = 0;
    Ai(me)->UpdateBlock();
    EXPECT_EQ(me->lastBlockTime == Now(), c.blocks);
  }
}

}  // namespace
}  // namespace game::testing
