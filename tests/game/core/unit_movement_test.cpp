// Movement: the battlefield band, walls, barricades, running, drag and facing.
#include <string>

#include "game/core/barricade.h"
#include "tests/game/core/unit_fixture.h"

namespace game::testing {
namespace {

class UnitMovement : public UnitFixture {};

constexpr float kTop = GameController::BATTLEFIELD_TOP;
constexpr float kBottom = GameController::BATTLEFIELD_BOTTOM;

// The whole speed is kept and turned along the edge: (3, 4) has length 5 and becomes (5, 0), and
// (-6, -8) becomes (-10, 0). The sign follows x, and a unit moving straight up goes right.
TEST_F(UnitMovement, ClampToBattlefieldTurnsTheSpeedHorizontal) {
  struct Case {
    const char* name;
    float y;
    eng::Vector2 velocity;
    float expectedY;
    eng::Vector2 expectedVelocity;
  } cases[] = {
      {"above the top", kTop + 0.5f, {3, 4}, kTop, {5, 0}},
      {"above the top going left", kTop + 0.5f, {-3, 4}, kTop, {-5, 0}},
      {"above the top going straight up", kTop + 0.5f, {0, 2}, kTop, {2, 0}},
      {"below the bottom", kBottom - 0.3f, {-6, -8}, kBottom, {-10, 0}},
      {"inside", kMidY, {3, 4}, kMidY, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0, c.y);
    // A z other than 0, to show that the clamp moves the unit in y alone.
    u->transform()->set_position({0, c.y, 0.7f});
    u->rigidbody2d->set_velocity(c.velocity);
    u->ClampToBattlefield();
    EXPECT_NEAR(u->y(), c.expectedY, 1e-5);
    // The body has to move along with the transform, or the next physics step would start from the
    // old place.
    EXPECT_NEAR(u->rigidbody2d->position().y, c.expectedY, 1e-5);
    EXPECT_FLOAT_EQ(u->transform()->position().z, 0.7f);
    EXPECT_NEAR(u->rigidbody2d->velocity().x, c.expectedVelocity.x, 1e-4);
    EXPECT_NEAR(u->rigidbody2d->velocity().y, c.expectedVelocity.y, 1e-4);
    // The clamp turns the collider off without waiting for a frame, also for a unit that is inside
    // the band.
    EXPECT_FALSE(u->collider2d->enabled());
  }
}

TEST_F(UnitMovement, UnitsAreHeldJustInFrontOfTheEnemyWall) {
  struct Case {
    const char* name;
    bool friendly;
    float x;
    float expectedX;
  } cases[] = {
      {"enemy at the friendly wall", false, -kWallX + 0.5f, -kWallX + 1.2f},
      {"enemy short of it", false, -kWallX + 2, -kWallX + 2},
      {"friendly at the enemy wall", true, kWallX - 0.5f, kWallX - 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(c.friendly ? Friendly() : Enemy(), c.x);
    const float push = c.friendly ? 2.f : -2.f;
    u->rigidbody2d->set_velocity({push, 0});
    StepSeconds(0.05f);
    // The free unit may drift: at a speed of 2 it covers at most 0.1 in 0.05 s, hence the wide
    // tolerance. A held unit is put exactly on the line.
    EXPECT_NEAR(u->x(), c.expectedX, c.x == c.expectedX ? 0.2f : 1e-4f);
    // The speed is cleared as well, otherwise the unit would press into the wall again in each
    // frame.
    if (c.x != c.expectedX) {
      EXPECT_FLOAT_EQ(u->rigidbody2d->velocity().x, 0);
    }
  }
}

// Near its own wall a unit is pushed forward while it is not already heading forward (a
// standing unit counts as heading right); a garrisoned one stays unless under control. The
// test is the game's own: 0.6 in front of the wall for the left side, 0.6 behind it for the
// right side.
TEST_F(UnitMovement, UnitsArePushedOutInFrontOfTheirWallUnlessGarrisoned) {
  struct Case {
    const char* name;
    bool friendly;
    float offset;  // from the own wall, in the side's direction
    float vx;
    bool garrisoned, controlled;
    bool pushed;
  } cases[] = {
      {"friendly behind its wall walking back", true, -2, -1, false, false, true},
      {"friendly just in front walking back", true, 0.5f, -1, false, false, true},
      {"friendly past the margin", true, 0.7f, -1, false, false, false},
      {"friendly standing still", true, -2, 0, false, false, false},
      {"friendly heading out already", true, -2, 1, false, false, false},
      {"friendly garrisoned", true, -2, -1, true, false, false},
      {"controlled even when garrisoned", true, -2, 0, true, true, true},
      {"enemy behind its wall standing", false, -2, 0, false, false, true},
      {"enemy heading out already", false, -2, -1, false, false, false},
      {"enemy within the margin behind its wall", false, -0.3f, 0, false, false, false},
      {"enemy garrisoned", false, -2, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Team* team = c.friendly ? Friendly() : Enemy();
    const float d = static_cast<float>(team->direction);
    const float wall = c.friendly ? -kWallX : kWallX;
    // Multiplying by the direction makes a negative offset mean behind the own wall on both sides:
    // -2 puts a friendly unit at -12 and an enemy at 12.
    Unit* u = MakeUnit(team, wall + c.offset * d);
    if (c.garrisoned) u->Garrison();
    Select(c.controlled ? u : nullptr);
    u->rigidbody2d->set_velocity({c.vx, 0});
    const float before = Now();
    StepSeconds(0.1f);
    // Running stamps lastRunTime, so a newer stamp shows that the unit was pushed. Its position
    // alone would not, since the starting speed moves it too.
    EXPECT_EQ(u->lastRunTime > before, c.pushed);
    if (c.pushed) {
      EXPECT_FLOAT_EQ(u->intendedFacing, d);
    }
  }
}

TEST_F(UnitMovement, GarrisonedMeansBehindTheOwnWall) {
  struct Case {
    const char* name;
    bool friendly;
    float x;
    bool garrisoned, controlled;
    bool expected;
  } cases[] = {
      {"friendly behind", true, -kWallX - 1, true, false, true},
      {"friendly in front", true, -kWallX + 1, true, false, false},
      {"flag not set", true, -kWallX - 1, false, false, false},
      {"the controlled unit never is", true, -kWallX - 1, true, true, false},
      {"enemy behind", false, kWallX + 1, true, false, true},
      {"enemy in front", false, kWallX - 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(c.friendly ? Friendly() : Enemy(), c.x);
    if (c.garrisoned) u->Garrison();
    Select(c.controlled ? u : nullptr);
    // Three conditions have to hold at once: the flag is set, the unit stands behind its own wall,
    // and the player is not controlling it.
    EXPECT_EQ(u->IsGarrisoned(), c.expected);
    u->UnGarrison();
    EXPECT_FALSE(u->IsGarrisoned());
  }
}

TEST_F(UnitMovement, BarricadeHoldsUnitsOneAndAHalfAway) {
  eng::GameObject* go = eng::GameObject::Create("Barricade");
  go->transform()->set_position({0, kMidY, 0});
  auto* barricade = go->AddComponent<Barricade>();
  barricade->Init(nullptr);
  // Units look for barricades in the controller's list, so one that is only placed in the world
  // would hold nobody.
  gc->barricades.emplace_back(barricade);
  struct Case {
    const char* name;
    bool friendly;
    float x;
    float expectedX;
  } cases[] = {
      {"friendly from the left", true, -1, -1.5f},
      {"enemy from the right", false, 1, 1.5f},
      {"enemy on the wrong side is pushed left", false, -0.5f, -1.5f},
      {"outside the reach", true, -1.6f, -1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit's position decides which way it is moved, not its team: the enemy at -0.5 ends at
    // -1.5, on the left. At -1.6 a unit is already outside the reach and stays put.
    Unit* u = MakeUnit(c.friendly ? Friendly() : Enemy(), c.x);
    StepSeconds(0.05f);
    EXPECT_NEAR(u->x(), c.expectedX, 0.02f);
  }
}

// The time since the last run picks the base drag: 2 while running, 5 shortly after, 10 at rest,
// and 2 for a stunned unit. The result is divided by the animation speed, so half speed turns 10
// into 20. At speed 0 a floor of 0.00001 takes its place, which avoids a division by zero.
TEST_F(UnitMovement, DragFollowsWhatTheUnitIsDoing) {
  struct Case {
    const char* name;
    float sinceRun;
    bool blocking, stunned;
    float blockingDrag;
    float animationSpeed;
    float expected;
  } cases[] = {
      {"running", 0.05f, false, false, 0, 1, 2},
      {"running while blocking", 0.05f, true, false, 3, 1, 3},
      {"blocking drag 0 keeps the running drag", 0.05f, true, false, 0, 1, 2},
      {"stopping", 0.5f, false, false, 0, 1, 5},
      {"standing", 2, false, false, 0, 1, 10},
      {"stunned", 2, false, true, 0, 1, 2},
      {"slowed moves less", 2, false, false, 0, 0.5f, 20},
      {"frozen barely moves", 2, false, false, 0, 0, 10 / 0.00001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0, kMidY, UnitType::SWORDSMAN, [&](Unit* v) { v->blockingDrag = c.blockingDrag; });
    u->lastRunTime = Now() - c.sinceRun;
    if (c.blocking) u->lastBlockTime = Now();
    if (c.stunned) u->stunEndTime = Now() + 1;
    u->SetAnimationSpeed(c.animationSpeed);
    u->UpdateDrag();
    // The tolerance grows with the expected value, because the rows range from 2 to about a
    // million and a fixed one could not suit both ends.
    EXPECT_NEAR(u->rigidbody2d->drag(), c.expected, c.expected * 1e-5f);
  }
}

TEST_F(UnitMovement, FallingUnitSlidesThenStops) {
  Unit* u = MakeUnit(Friendly(), 0);
  u->SetAnimationSpeed(0.5f);
  // Fall lasts 1.0 in the rig, so 0.5 is halfway through and 0.85 is near the end, where the drag
  // sets in.
  PutOnTrack(u, "Fall", 0, 0.5f);
  u->UpdateDrag();
  EXPECT_FLOAT_EQ(u->rigidbody2d->drag(), 0);
  // A fall sets the speed back to normal, so a slowed unit does not hang in the air.
  EXPECT_FLOAT_EQ(u->AnimationSpeed(), 1);
  PutOnTrack(u, "Fall", 0, 0.85f);
  u->UpdateDrag();
  EXPECT_FLOAT_EQ(u->rigidbody2d->drag(), 4);
}

TEST_F(UnitMovement, RunForceIsCappedByRunPower) {
  // Two units pushed for the same time, one far harder than its run power, move the same.
  Unit* gentle = MakeUnit(Friendly(), 0, -3);
  // The units start at the same x on different heights, so their x values can be compared
  // directly.
  Unit* hard = MakeUnit(Friendly(), 0, -4);
  Unit* controlled = MakeUnit(Friendly(), 0, -3.5f);
  controlled->SetSkin(SkinWith([](Skin& s) { s.hasUserControlledExtraSpeed = true; }), 1);
  // The skin's extra speed belongs to a unit under the player's control, so the unit has to be
  // selected as well as wear the skin.
  Select(controlled);
  for (int i = 0; i < 6; ++i) {
    // The force is applied again before each frame, as a running unit does it; a single push would
    // soon be lost to drag.
    gentle->BaseRun(gentle->runPower, 0, true);
    hard->BaseRun(100000, 0, true);
    controlled->BaseRun(100000, 0, true);
    Step();
  }
  EXPECT_GT(gentle->x(), 0);
  EXPECT_NEAR(hard->x(), gentle->x(), 1e-4);
  EXPECT_GT(controlled->x(), gentle->x() * 1.2f);
}

// Run checks the unit's state before it moves anything, and a refused call must leave both the
// stamp and the facing alone. BaseRun skips the check for being reaped, since the reaping itself
// has to be able to move the unit.
TEST_F(UnitMovement, RunTurnsAndStampsOnlyWhenItMayRun) {
  struct Case {
    const char* name;
    std::function<void(Unit*)> setup;
    bool viaRun;
    bool runs;
  } cases[] = {
      {"free", [](Unit*) {}, true, true},
      {"stunned", [](Unit* u) { u->Stun(1, false); }, true, false},
      {"frozen", [](Unit* u) { u->Freeze(); }, true, false},
      {"mid-attack", [](Unit* u) { UnitFixture::PutOnTrack(u, "Attack", 0, 0.3f); }, true, false},
      {"late in an attack", [](Unit* u) { UnitFixture::PutOnTrack(u, "Attack", 0, 0.97f); }, true, true},
      {"dead", [](Unit* u) { u->health = 0; }, true, false},
      {"being reaped ignores Run", [](Unit* u) { u->SetBeingReaped(true); }, true, false},
      {"being reaped still takes BaseRun", [](Unit* u) { u->SetBeingReaped(true); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0);
    c.setup(u);
    // Cleared after the setup, so a stamp made there cannot pass for a run.
    u->lastRunTime = 0;
    u->intendedFacing = 1;
    if (c.viaRun)
      u->Run(-10, 0, true);
    else
      u->BaseRun(-10, 0, true);
    // An exact comparison works because no frame passes between the call and the check.
    EXPECT_EQ(u->lastRunTime == Now(), c.runs);
    EXPECT_FLOAT_EQ(u->intendedFacing, c.runs ? -1 : 1);
  }
  Unit* still = MakeUnit(Friendly(), 0);
  still->lastRunTime = 0;
  still->BaseRun(0, 0, true);  // no force: no run
  EXPECT_FLOAT_EQ(still->lastRunTime, 0);
}

TEST_F(UnitMovement, ReapedUnitIsDrawnTowardsTheEnemy) {
  for (bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly" : "enemy");
    Team* team = friendly ? Friendly() : Enemy();
    const float d = static_cast<float>(team->direction);
    // Both rows share one world, so the two units are placed 1 apart in y.
    Unit* u = MakeUnit(team, 0, kMidY - (friendly ? 0.5f : -0.5f));
    u->SetBeingReaped(true);
    // Nobody calls Run here; a unit being reaped is moved by its own frame update.
    StepSeconds(0.5f);
    EXPECT_GT(u->x() * d, 0.05f);
    EXPECT_FLOAT_EQ(u->intendedFacing, d);
  }
}

TEST_F(UnitMovement, LevelTakesOverWhenTheBattleIsWon) {
  struct Case {
    const char* name;
    LevelType level;
    bool friendly;
    UnitType type;
    bool stunned;
    bool takenOver;
    const char* body;
  } cases[] = {
      {"winners cheer", LevelType::STANDARD, true, UnitType::SWORDSMAN, false, true, "Cheering"},
      {"giants do not cheer", LevelType::STANDARD, true, UnitType::GIANT, false, false, ""},
      {"a stunned winner waits", LevelType::STANDARD, true, UnitType::SWORDSMAN, true, false, ""},
      {"losers of a defence run home", LevelType::DEFENCE, false, UnitType::SWORDSMAN, false, true, "Run"},
      {"losers elsewhere fight on", LevelType::STANDARD, false, UnitType::SWORDSMAN, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level for each row, since losers behave differently in a defence than elsewhere.
    AttachLevel(c.level);
    gc->winningTeam = Friendly();
    Team* team = c.friendly ? Friendly() : Enemy();
    Unit* u = MakeUnit(team, 0, kMidY, c.type);
    // A block on the arm layer, so that the row with the fleeing loser can show that it gets
    // cleared.
    PutOnTrack(u, "Block", 1, 0, true);
    if (c.stunned) u->Stun(5, false);
    // Called directly with no frame stepped, so a unit that is not taken over still has an empty
    // body track.
    EXPECT_EQ(u->UpdateForcedBehaviour(), c.takenOver);
    EXPECT_EQ(TrackName(u), c.body);
    if (c.takenOver && c.friendly) {
      EXPECT_FLOAT_EQ(u->rigidbody2d->drag(), u->staticDrag);
    }
    if (std::string(c.body) == "Run") {
      // Turned towards its own side of the field and pushed there.
      EXPECT_FLOAT_EQ(SkeletonOf(u)->scaleX, 1);
      EXPECT_EQ(u->CurrentEntry(1), nullptr);
      StepSeconds(0.2f);
      // The enemy's own side lies towards positive x, so running home makes x grow.
      EXPECT_GT(u->x(), 0.01f);
    }
  }
}

// A swing can be turned at its start and again near its end, but not in the middle: at 0.5,
// shortly before the rig's hit at 0.6, the call changes neither the facing nor the intended
// facing.
TEST_F(UnitMovement, FacingIsLockedLateInASwing) {
  struct Case {
    float attackTime;
    float expected;
  } cases[] = {{0.2f, -1}, {0.5f, 1}, {0.9f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attackTime);
    Unit* u = MakeUnit(Friendly(), 0);
    u->directionFacing = u->intendedFacing = 1;
    PutOnTrack(u, "Attack", 0, c.attackTime);
    u->FaceDirection(-1);
    EXPECT_FLOAT_EQ(u->directionFacing, c.expected);
    EXPECT_FLOAT_EQ(u->intendedFacing, c.expected);
  }
}

TEST_F(UnitMovement, BlockFacesTheTargetOrTheEnemySide) {
  Unit* u = MakeUnit(Enemy(), 0);
  PutOnTrack(u, "Stand", 0, 0, true);
  // Turned away from where its side looks, so the first Block has something to correct.
  u->directionFacing = 1;
  u->Block();
  EXPECT_FLOAT_EQ(u->directionFacing, -1);  // the enemy side looks left
  Unit* target = MakeUnit(Friendly(), 3);
  // The target stands at x 3, to the right of the unit, so it overrides the side's usual direction
  // to the left.
  u->ai->target = target;
  u->Block();
  EXPECT_FLOAT_EQ(u->directionFacing, 1);
  EXPECT_FLOAT_EQ(u->intendedFacing, 1);
}

}  // namespace
}  // namespace game::testing
