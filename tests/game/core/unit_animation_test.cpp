// Animation on the two tracks: the play rule, the state tests, the death animation chosen by
// the blow, attacks and their "Hit" event, and the blocking layer.
#include <set>
#include <string>

#include "tests/game/core/unit_fixture.h"

namespace game::testing {
namespace {

// Units built by the fixture get an animation placed on a track at a chosen time, or are called
// directly, and the result is read back from track entries, flags, health and playing sounds.
// Track 0 carries the body and track 1 the blocking layer over it. Checks on an immediate effect
// read the state right after the call; effects that belong to the frame update or to a timer need
// Step or StepSeconds first.
class UnitAnimation : public UnitFixture {};

// PlayAnimation returns the entry it started, or null when it started nothing. Null alone does not
// tell what is playing, so each row checks the return value and the entry left on track 0
// together.
TEST_F(UnitAnimation, PlayRuleRestartsOnlyForANewNameOrSpeed) {
  struct Case {
    const char* name;
    const char* second;
    float secondSpeed;
    bool restarts;
  } cases[] = {
      {"same name and speed keeps playing", "Stand", 1, false},
      {"same name at another speed restarts", "Stand", 1.5f, true},
      {"another name starts", "Stand2", 1, true},
      {"unknown name changes nothing", "NoSuchAnimation", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0);
    ASSERT_NE(u->PlayAnimation("Stand", true, 1), nullptr);
    // Moves the entry off zero so that the outcomes differ: a kept entry still reads 0.3, a
    // restarted one reads 0. "Stand" asked for again at speed 1.5 must give a new entry at time 0,
    // while the unknown name must leave "Stand" at 0.3.
    u->CurrentEntry(0)->set_trackTime(0.3f);
    eng::TrackEntry* e = u->PlayAnimation(c.second, true, c.secondSpeed);
    EXPECT_EQ(e != nullptr, c.restarts);
    eng::TrackEntry* now = u->CurrentEntry(0);
    ASSERT_NE(now, nullptr);
    if (c.restarts) {
      EXPECT_EQ(now->animation().name(), c.second);
      EXPECT_FLOAT_EQ(now->trackTime(), 0);
      EXPECT_FLOAT_EQ(now->timeScale(), c.secondSpeed);
    } else {
      EXPECT_EQ(now->animation().name(), "Stand");
      EXPECT_FLOAT_EQ(now->trackTime(), 0.3f);
    }
  }
}

// An empty name is a request to clear, unlike an unknown one. Both return null, but here the entry
// on the track must be gone afterwards. The last argument picks track 1.
TEST_F(UnitAnimation, EmptyNameClearsTheTrack) {
  Unit* u = MakeUnit(Friendly(), 0);
  u->PlayAnimation("Block", true, 1, 1);
  EXPECT_EQ(u->PlayAnimation("", false, 1, 1), nullptr);
  EXPECT_EQ(u->CurrentEntry(1), nullptr);
}

TEST_F(UnitAnimation, QueueAddsOnceAfterTheCurrentEntry) {
  Unit* u = MakeUnit(Friendly(), 0);
  u->PlayAnimation("Attack", false, 1);
  // The last two arguments are the track and the queue flag. With the flag set, the same name at
  // another speed does not restart the swing; it becomes the next() of the playing entry.
  eng::TrackEntry* queued = u->PlayAnimation("Attack", false, 1.3f, 0, true);
  ASSERT_NE(queued, nullptr);
  EXPECT_FLOAT_EQ(queued->timeScale(), 1.3f);
  EXPECT_EQ(u->CurrentEntry(0)->next(), queued);
  // An equal request already waits behind the current entry, so nothing is added. Without this
  // rule, repeated calls during one swing would build a chain of attacks.
  EXPECT_EQ(u->PlayAnimation("Attack", false, 1.3f, 0, true), nullptr);
}

// Each row puts a body on track 0 and, if named, a layer on track 1, then asks one state test.
// Pairs of rows bracket the time limits: "attacking" holds at 0.9 and not at 0.97, its early form
// holds at 0.5 and not at 0.9, so 0.9 is the late part where a swing still runs but is no longer
// early.
TEST_F(UnitAnimation, StateTestsByAnimationTime) {
  struct Case {
    const char* test;
    const char* body;
    float bodyTime;
    const char* layer;  // track 1, or none
    // Applies to the body entry; the layer is looped in each row that has one. It changes the
    // answer near the end of an animation: "Idle" at 1.95 counts as idle when looping and not when
    // played once.
    bool loop;
    bool expected;
  } cases[] = {
      {"attacking early", "Attack", 0.5f, nullptr, false, true},
      {"attacking early", "Attack", 0.9f, nullptr, false, false},
      {"attacking", "Attack", 0.9f, nullptr, false, true},
      {"attacking", "Attack", 0.97f, nullptr, false, false},
      {"attacking", "Attack-Line2", 0.5f, nullptr, false, true},
      {"attacking", "Attack-Block", 0.5f, nullptr, false, true},
      {"attacking", "Stand", 0.5f, nullptr, false, false},
      {"end of attack", "Attack", 0.3f, nullptr, false, false},
      {"end of attack", "Attack", 0.5f, nullptr, false, true},
      {"end of attack", "Attack", 0.85f, nullptr, false, false},
      {"attacking while blocking", "Attack-Block", 0.7f, nullptr, false, true},
      {"attacking while blocking", "Attack", 0.5f, nullptr, false, false},
      {"falling", "Fall", 0.5f, nullptr, false, true},
      {"falling", "Fall", 0.95f, nullptr, false, false},
      {"running", "Run", 0.1f, nullptr, true, true},
      {"running", "Run-Block", 0.1f, nullptr, true, true},
      {"running", "Stand", 0.1f, nullptr, true, false},
      {"standing", "Stand", 0.1f, nullptr, true, true},
      {"standing", "Stand-Block", 0.1f, nullptr, true, false},
      {"idle", "Idle", 1.95f, nullptr, false, false},
      {"idle", "Idle", 1.95f, nullptr, true, true},
      {"idle", "Idle", 1.0f, nullptr, false, true},
      {"unit select", "Control-Unit1", 0.5f, nullptr, false, true},
      {"unit select", "Control-Unit1", 0.75f, nullptr, false, false},
      {"block animation", "Stand", 0.2f, "Block", true, true},
      {"block animation", "Stand", 0.5f, "Block", true, false},
      {"block animation", nullptr, 0, "Block", true, false},
      {"block animation", "Stand", 0.2f, "Block-Neutral", true, false},
      {"block transition", "Stand", 0.2f, "Block-Neutral", false, true},
      {"block transition", "Stand", 0.28f, "Block-Neutral", false, false},
      {"can block attack", nullptr, 0, "Block2", true, true},
      {"can block attack", "Stand", 0.2f, "Block-Neutral", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.test) + " " + (c.body ? c.body : "-") + "@" + std::to_string(c.bodyTime) + " / " +
                 (c.layer ? c.layer : "-"));
    Unit* u = MakeUnit(Friendly(), 0);
    // No Step runs between here and the query, so a row without a body really is tested with an
    // empty track 0; the frame update would put a stand there. The difference matters:
    // IsInBlockAnimation is false without a body, while CanBlockAttack accepts "Block2" on its
    // own.
    if (c.body) PutOnTrack(u, c.body, 0, c.bodyTime, c.loop);
    if (c.layer) PutOnTrack(u, c.layer, 1, 0, true);
    // A std::string makes the comparisons below compare text; with const char* they would compare
    // addresses.
    const std::string t = c.test;
    // A new label in the table needs its own line below. A label that matches none leaves this
    // false, which a row expecting false cannot tell from a real answer.
    bool got = false;
    if (t == "attacking early") got = u->IsAttacking(true);
    if (t == "attacking") got = u->IsAttacking(false);
    if (t == "end of attack") got = u->IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
    if (t == "attacking while blocking") got = u->IsAttackingWhileBlocking();
    if (t == "falling") got = u->IsFalling();
    if (t == "running") got = u->IsRunning();
    if (t == "standing") got = u->IsInStandAnimation();
    if (t == "idle") got = u->IsInIdleAnimation();
    if (t == "unit select") got = u->IsInUnitSelectAnimation();
    if (t == "block animation") got = u->IsInBlockAnimation();
    if (t == "block transition") got = u->IsInBlockTransition();
    if (t == "can block attack") got = u->CanBlockAttack();
    EXPECT_EQ(got, c.expected);
  }
}

// Assembled by hand so that the unit has a body and its defaults but nothing to animate. The state
// tests must answer false and PlayAnimation must return null, while CanRun stays true because no
// animation holds the unit back.
TEST_F(UnitAnimation, UnitWithoutSkeletonFailsEveryTest) {
  eng::GameObject* go = eng::GameObject::Create("Bare");
  // With gravity off, the physics steps at the end do not pull the bare body down.
  go->AddComponent<eng::Rigidbody2D>()->set_gravityScale(0);
  auto* u = go->AddComponent<Unit>();
  ConfigureDefaults(u);
  u->Init(Friendly());
  EXPECT_EQ(u->PlayAnimation("Attack", false), nullptr);
  EXPECT_FALSE(u->IsAttacking(false));
  EXPECT_FALSE(u->IsRunning());
  EXPECT_FALSE(u->IsFalling());
  EXPECT_FALSE(u->IsInStandAnimation());
  EXPECT_FALSE(u->IsInBlockAnimation());
  EXPECT_TRUE(u->CanRun());
  StepSeconds(0.1f);  // frame and physics updates cope without a skeleton
  EXPECT_FALSE(u->IsDead());
}

// ---- death --------------------------------------------------------------------------------

TEST_F(UnitAnimation, DeathAnimationFollowsTheBlow) {
  using Set = std::set<std::string>;
  // Two animations are accepted for a spear in the face, which is why each row holds a set and the
  // check is membership rather than equality.
  const Set spearHeadshots = {"Death-Headshot-Spearman-Spear", "Death-Headshot-Spear"};
  struct Case {
    const char* name;
    // Read together with direction: equal signs mean the blow comes from behind, opposite signs
    // that it lands in the face. Facing 1 with direction 1 falls forward, facing -1 with direction
    // 1 takes the plain headshot.
    float facing;  // skeleton x scale
    int direction;
    bool headshot, bySpear;
    bool noHeadshotList;
    Set expected;
  } cases[] = {
      {"headshot from behind", 1, 1, true, false, false, {"Death-Headshot-Forward"}},
      {"headshot from behind, facing left", -1, -1, true, false, false, {"Death-Headshot-Forward"}},
      {"headshot in the face", -1, 1, true, false, false, {"Death-Headshot"}},
      {"headshot in the face, facing right", 1, -1, true, false, false, {"Death-Headshot"}},
      {"spear headshot from behind", 1, 1, true, true, false, {"Death-Headshot-Forward-Spear"}},
      {"spear headshot in the face", -1, 1, true, true, false, spearHeadshots},
      {"headshot without headshot animations", 1, 1, true, false, true, {"Death"}},
      {"plain death", 1, 1, false, false, false, {"Death"}},
      {"spear without headshot", 1, 1, false, true, false, {"Death"}},
      {"status death (no direction)", -1, 0, false, false, false, {"Death"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Enemy(), 0, kMidY, UnitType::SWORDSMAN, [&](Unit* v) {
      // With the list empty, a headshot has nothing to choose from and must fall back to "Death".
      if (c.noHeadshotList) v->headShotDeathAnimations.clear();
    });
    // Written to the skeleton itself, because the frame update is what carries directionFacing
    // over to it and no frame runs before Kill.
    SkeletonOf(u)->scaleX = c.facing;
    u->Kill(c.headshot, c.direction, c.bySpear);
    EXPECT_EQ(c.expected.count(TrackName(u)), 1u) << TrackName(u);
  }
}

TEST_F(UnitAnimation, KilledUnitFacingRightHitFromBehindByAHeadshot) {
  Unit* u = MakeUnit(Enemy(), 0);
  u->directionFacing = 1;
  Step();  // the frame update turns the skeleton
  ASSERT_FLOAT_EQ(SkeletonOf(u)->scaleX, 1);
  // Here the death comes from damage instead of a direct Kill, so the direction and the headshot
  // must reach the choice of animation through Damage. Facing 1 and direction 1 agree, which gives
  // the forward fall.
  u->Damage(1000, 1, nullptr, true, true, DamageKind::NORMAL);
  EXPECT_EQ(TrackName(u), "Death-Headshot-Forward");
}

TEST_F(UnitAnimation, KillStopsTheUnitAndRemovesItLater) {
  Unit* u = MakeUnit(Enemy(), 0);
  // The layer, the swoosh attachment and the slowdown are set up so that Kill has something to
  // undo; on a fresh unit the checks for their absence would prove nothing.
  PutOnTrack(u, "Block", 1, 0, true);
  SkeletonOf(u)->SetAttachment("Swoosh", "swoosh");
  u->Slow();
  u->Kill(false, 1, false);
  EXPECT_FALSE(Enemy()->IsMember(u));
  EXPECT_FALSE(u->enabled());
  // No damage was dealt, so the zero comes from Kill itself and code that reads health sees a dead
  // unit.
  EXPECT_FLOAT_EQ(u->health, 0);
  EXPECT_FALSE(u->collider2d->enabled());
  EXPECT_EQ(u->CurrentEntry(1), nullptr);
  EXPECT_FALSE(u->IsSlowed());
  EXPECT_FLOAT_EQ(u->rigidbody2d->drag(), u->staticDrag);

  StepSeconds(0.6f);
  EXPECT_EQ(SkeletonOf(u)->FindSlot("Swoosh")->attachment(), nullptr);
  // The body lies for 0.6 + 24 = 24.6 s at this point and must still be there; after another 0.6
  // s, at 25.2 s, it must be gone. Removal therefore has to fall between these two times.
  StepSeconds(24);
  EXPECT_TRUE(u->gameObject()->activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(u->gameObject()->activeSelf());  // back in the pool
}

TEST_F(UnitAnimation, DeathSoundPrefersTheHeadshotSound) {
  EnableSounds({"Death", "DeathHead"});
  struct Case {
    // Either flag alone selects the head sound. This differs from the animation, where a spear
    // without a headshot still plays the plain "Death".
    bool headshot, bySpear;
    const char* headSound;
    const char* expected;
  } cases[] = {
      {false, false, "DeathHead", "Death"},  {true, false, "DeathHead", "DeathHead"},
      {false, true, "DeathHead", "DeathHead"}, {true, false, "", "Death"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expected) + (c.headshot ? " headshot" : "") + (c.bySpear ? " spear" : ""));
    Unit* u = MakeUnit(Enemy(), 0);
    u->headShotDeathSound = c.headSound;
    // Silences whatever the row before or the spawn started, so that the set compared below holds
    // just what Kill plays.
    StopSounds();
    u->Kill(c.headshot, 1, c.bySpear);
    EXPECT_EQ(PlayingSounds(), (std::set<std::string>{c.expected}));
  }
}

TEST_F(UnitAnimation, RemoveWithoutKillingGoesStraightBack) {
  Unit* u = MakeUnit(Enemy(), 0);
  // The team's counter runs on across units, so the test compares with its value before the call.
  // Leaving without a kill still counts as one loss.
  const int lost = Enemy()->unitsLost;
  u->RemoveWithoutKilling();
  // Checked without a Step: the object is inactive as soon as the call returns, with none of the
  // delay that follows Kill.
  EXPECT_FALSE(u->gameObject()->activeSelf());
  EXPECT_FALSE(Enemy()->IsMember(u));
  EXPECT_FLOAT_EQ(u->health, 0);
  EXPECT_EQ(Enemy()->unitsLost, lost + 1);
  EXPECT_EQ(TrackName(u), "");  // no death animation
}

// ---- attacks ------------------------------------------------------------------------------

TEST_F(UnitAnimation, AttackHitsOncePerSwingOnItsEvent) {
  Unit* attacker = MakeUnit(Friendly(), 0);
  attacker->directionFacing = 1;
  // A unit in front of its row swings with "Attack"; otherwise the choice would be "Attack-Line2".
  attacker->ai->frontOfRow = true;
  // With 1000 health the target outlives the blow, so the health it loses equals attackDamage and
  // can be compared directly.
  Unit* target = MakeUnit(Enemy(), 1, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
  target->directionFacing = -1;
  attacker->Attack();
  EXPECT_EQ(TrackName(attacker), "Attack");
  // This flag limits a swing to one hit. It is false once the swing begins, the hit made on the
  // event sets it, and while it is set another Hit deals nothing.
  EXPECT_FALSE(attacker->hasHit);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(target->health, target->maxHealth);
  StepSeconds(0.2f);  // past the "Hit" event at 0.6 s
  EXPECT_FLOAT_EQ(target->maxHealth - target->health, attacker->attackDamage);
  EXPECT_TRUE(attacker->hasHit);
  attacker->Hit();  // a second event of the same swing does nothing
  EXPECT_FLOAT_EQ(target->maxHealth - target->health, attacker->attackDamage);
}

TEST_F(UnitAnimation, AttackAnimationChoice) {
  struct Case {
    const char* name;
    bool frontOfRow, blocking, controlled;
    const char* expected;
  } cases[] = {
      {"front of its row", true, false, false, "Attack"},
      {"second line strikes over the front", false, false, false, "Attack-Line2"},
      {"controlled never uses the second line", false, false, true, "Attack"},
      {"blocking", true, true, false, "Attack-Block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0);
    u->ai->frontOfRow = c.frontOfRow;
    // Passing null in the other rows matters too: it releases a unit selected by the row before.
    Select(c.controlled ? u : nullptr);
    if (c.blocking) {
      // Block builds its layer from the body animation, so a stand has to be on track 0 before it
      // is called.
      PutOnTrack(u, "Stand", 0, 0, true);
      u->Block();
    }
    u->Attack();
    EXPECT_EQ(TrackName(u), c.expected);
    if (c.blocking) {
      // Striking out of a block must also empty the layer, or the blocking pose would stay on top
      // of "Attack-Block".
      EXPECT_EQ(u->CurrentEntry(1), nullptr);
    }
  }
}

TEST_F(UnitAnimation, LateInASwingTheNextOneIsQueued) {
  Unit* u = MakeUnit(Friendly(), 0);
  u->ai->frontOfRow = true;
  // At 0.9 the unit still counts as attacking but no longer as early in the swing. That is when a
  // new attack is queued behind the current entry instead of refused.
  PutOnTrack(u, "Attack", 0, 0.9f);
  u->Attack();
  eng::TrackEntry* e = u->CurrentEntry(0);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->trackTime(), 0.9f);  // the swing goes on
  ASSERT_NE(e->next(), nullptr);
  EXPECT_EQ(e->next()->animation().name(), "Attack");
}

TEST_F(UnitAnimation, NoNewAttackEarlyInASwing) {
  Unit* u = MakeUnit(Friendly(), 0);
  PutOnTrack(u, "Attack", 0, 0.5f);
  // Set by hand as a marker. A refused attack must leave it alone, since clearing it in mid-swing
  // would let the same swing hit a second time.
  u->hasHit = true;
  u->Attack();
  EXPECT_TRUE(u->hasHit);
  EXPECT_EQ(u->CurrentEntry(0)->next(), nullptr);
}

TEST_F(UnitAnimation, GarrisonedArmyDoesNotAttackButGiantsAndTheControlledUnitDo) {
  struct Case {
    const char* name;
    GroupKind group;
    bool controlled, reaped;
    bool canAttack;
  } cases[] = {
      {"soldier", GroupKind::MEELEE, false, false, false},
      {"giant", GroupKind::GIANTS, false, false, true},
      {"controlled soldier", GroupKind::MEELEE, true, false, true},
      {"soldier being reaped", GroupKind::MEELEE, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This order alone stops the plain soldier. Each of the other rows lifts the ban by a single
    // condition, the giants' group, control or being reaped, so each must be enough without the
    // others.
    Friendly()->command = Team::ArmyCommand::GARRISON;
    Unit* u = MakeUnit(Friendly(), 0, kMidY, UnitType::SWORDSMAN, [&](Unit* v) { v->formationGroup = c.group; });
    Select(c.controlled ? u : nullptr);
    u->SetBeingReaped(c.reaped);
    EXPECT_EQ(u->CanAttack(), c.canAttack);
  }
}

TEST_F(UnitAnimation, AttackTurnsTowardsTheAiTarget) {
  Unit* u = MakeUnit(Friendly(), 0);
  Unit* target = MakeUnit(Enemy(), -3);
  u->directionFacing = 1;
  u->ai->target = target;
  u->Attack();
  // The target stands at -3 and the unit at 0, so the turn to the left comes from Attack itself,
  // with no frame in between.
  EXPECT_FLOAT_EQ(u->directionFacing, -1);
}

TEST_F(UnitAnimation, TargetOfAHit) {
  struct Case {
    const char* name;
    // The rows bracket both limits: the reach in front lies between 2.2 and 2.3, the allowed
    // difference in depth between 2.9 and 3.1.
    float x, dy;
    bool found;
  } cases[] = {
      {"in front within reach", 2.2f, 0, true},
      {"just out of reach", 2.3f, 0, false},
      {"behind", -1, 0, false},
      {"too deep", 1, 3.1f, false},
      {"deep but within three", 1, 2.9f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* attacker = MakeUnit(Friendly(), 0, -3);
    attacker->directionFacing = 1;
    Unit* target = MakeUnit(Enemy(), c.x, -3 + c.dy);
    EXPECT_EQ(attacker->FindTargetHit(), c.found ? target : nullptr);
    // Takes this row's target out of the search, or the next row's attacker could find it.
    Enemy()->units.clear();
  }
}

TEST_F(UnitAnimation, HitPrefersTheAiTargetOverTheNearest) {
  Unit* attacker = MakeUnit(Friendly(), 0);
  attacker->directionFacing = 1;
  Unit* near = MakeUnit(Enemy(), 0.5f);
  Unit* far = MakeUnit(Enemy(), 2);
  EXPECT_EQ(attacker->FindTargetHit(), near);
  attacker->ai->target = far;
  EXPECT_EQ(attacker->FindTargetHit(), far);
  // From the second line the reach is attackRangeSecondLine. With it at 1, the preferred target at
  // 2 is too far away, and the search falls back to the enemy at 0.5.
  attacker->ai->line = 1;  // the second line's range
  attacker->attackRangeSecondLine = 1;
  EXPECT_EQ(attacker->FindTargetHit(), near);
}

TEST_F(UnitAnimation, HitsLookAtWhereEnemiesStandNowWithTiesInListOrder) {
  Unit* attacker = MakeUnit(Friendly(), 0);
  attacker->directionFacing = 1;
  Unit* first = MakeUnit(Enemy(), 1);
  Unit* second = MakeUnit(Enemy(), 1);
  Unit* far = MakeUnit(Enemy(), 30);
  EXPECT_EQ(attacker->FindTargetHit(), first);
  // Moves within the same step: a small one, then a teleport from out of reach.
  first->SetPosition({1.5f, first->y(), 0});
  // The first enemy now stands at 1.5 and the second at 1. No Step has run since the move, so
  // distances kept from the start of the step would still give the old answer.
  EXPECT_EQ(attacker->FindTargetHit(), second);
  far->SetPosition({0.5f, far->y(), 0});
  EXPECT_EQ(attacker->FindTargetHit(), far);
  // With the enemy at 0.5 off the list, the one at 1 is nearest again; membership must be read at
  // the moment of the hit, just like positions.
  Enemy()->units.Remove(far);
  EXPECT_EQ(attacker->FindTargetHit(), second);
}

// ---- blocking and the frame update ----------------------------------------------------------

TEST_F(UnitAnimation, BlockLaysTheBodyOnTrackOneThenTheFrameLoopsTheBlock) {
  Unit* u = MakeUnit(Friendly(), 0);
  // The time 0.4 lets the test see that the layer takes over the body's position in its animation,
  // so the upper layer goes on without a jump when the block begins.
  PutOnTrack(u, "Stand", 0, 0.4f, true);
  u->Block();
  EXPECT_TRUE(u->IsBlocking());
  eng::TrackEntry* layer = u->CurrentEntry(1);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->animation().name(), "Stand");
  EXPECT_NEAR(layer->trackTime(), 0.4f, 1e-5);
  EXPECT_EQ(TrackName(u), "Stand-Block");

  Step();  // the frame update turns the layer into the block of the unit's line
  EXPECT_EQ(TrackName(u, 1), "Block");
  EXPECT_TRUE(u->CanBlockAttack());

  u->ai->line = 5;  // lines past the list use its last block
  u->Block();
  Step();
  EXPECT_EQ(TrackName(u, 1), "Block2");
}

TEST_F(UnitAnimation, BlockWhileRunningUsesTheArmsOfTheRun) {
  Unit* u = MakeUnit(Friendly(), 0);
  Step();  // start builds the arms layer
  ASSERT_NE(u->runArmsAnimation, nullptr);
  EXPECT_EQ(u->runArmsAnimation->name(), "RunWithOnlyArms");
  std::set<std::string> bones;
  // A set, because several timelines may move one bone. Limiting the layer to the arms leaves the
  // legs to the run on track 0.
  for (const auto& t : u->runArmsAnimation->boneTimelines()) bones.insert(t.boneName);
  EXPECT_EQ(bones, (std::set<std::string>{"arm_front", "arm_back"}));

  PutOnTrack(u, "Run", 0, 0.2f, true);
  u->Block();
  EXPECT_EQ(TrackName(u, 1), "RunWithOnlyArms");
  EXPECT_EQ(TrackName(u), "Run-Block");
}

TEST_F(UnitAnimation, BlockEndsWithTheNeutralAnimationThenFadesOut) {
  Unit* u = MakeUnit(Friendly(), 0);
  PutOnTrack(u, "Stand", 0, 0, true);
  u->Block();
  Step();
  ASSERT_EQ(TrackName(u, 1), "Block");
  // A block lasts as long as Block keeps being called. Once BLOCK_COOLDOWN has passed since the
  // last call it is over; the extra 0.1 s lets the frame update react.
  StepSeconds(Unit::BLOCK_COOLDOWN + 0.1f);  // no more Block calls
  EXPECT_FALSE(u->IsBlocking());
  EXPECT_EQ(TrackName(u, 1), "Block-Neutral");
  StepSeconds(1.5f);
  // Names no successor on purpose: an empty track and another animation both satisfy it.
  EXPECT_NE(TrackName(u, 1), "Block-Neutral");
}

TEST_F(UnitAnimation, FrameUpdateFacesAndPicksTheBodyAnimation) {
  Unit* u = MakeUnit(Friendly(), 0);
  Step();
  EXPECT_EQ(TrackName(u), "Stand");  // an empty body track loops a stand

  u->BaseRun(-u->runPower, 0, true);
  // Sets the speed directly, so the frame update sees a moving unit however far the push has
  // accelerated it.
  u->rigidbody2d->set_velocity({-2, 0});
  Step();
  EXPECT_FLOAT_EQ(u->directionFacing, -1);
  EXPECT_FLOAT_EQ(SkeletonOf(u)->scaleX, -1);
  EXPECT_EQ(TrackName(u), "Run");
  EXPECT_FLOAT_EQ(u->CurrentEntry(0)->timeScale(), u->RunAnimationSpeed());

  u->rigidbody2d->set_velocity({0, 0});
  // Standing still is paired with a last run two seconds back, so the unit counts as stopped
  // without the test waiting for it.
  u->lastRunTime = Now() - 2;
  Step();
  EXPECT_EQ(TrackName(u), "Stand");
}

TEST_F(UnitAnimation, ABodyAnimationDrawnFromTwoKeepsPlaying) {
  // With two candidates a fresh draw every frame would restart the loop about every other frame.
  struct Case {
    const char* name;
    bool running;
  } cases[] = {{"running", true}, {"standing", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* v) {
      v->runAnimations = {"Run", "Run2"};
      v->standAnimations = {"Stand", "Stand2"};
    });
    auto keepGoing = [&] {
      // Running has to be asked for again before each frame, while a standing unit needs no input.
      if (!c.running) return;
      u->BaseRun(u->runPower, 0, true);
      u->rigidbody2d->set_velocity({2, 0});
    };
    keepGoing();
    Step(2);
    const std::string first = TrackName(u);
    ASSERT_EQ(u->IsRunning(), c.running) << first;
    float time = u->CurrentEntry(0)->trackTime();
    for (int frame = 0; frame < 40; ++frame) {
      keepGoing();
      Step();
      ASSERT_EQ(TrackName(u), first) << "frame " << frame;
      // The name alone would miss a restart of the same animation, so the track time must grow on
      // each frame. Names drawn evenly from two would agree 40 times in a row about once in 2^40
      // tries.
      EXPECT_GT(u->CurrentEntry(0)->trackTime(), time) << "restarted on frame " << frame;
      time = u->CurrentEntry(0)->trackTime();
    }
  }
}

TEST_F(UnitAnimation, DepthScalesTheSkeleton) {
  struct Case {
    float y;
    float scale;
  } cases[] = {{GameController::BATTLEFIELD_TOP, GameController::TOP_SCALE},
               {GameController::BATTLEFIELD_BOTTOM, GameController::BOTTOM_SCALE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Unit* u = MakeUnit(Friendly(), 0, c.y);
    // Scale is applied by the frame update. The two rows cover both ends of the field's depth,
    // where it must equal the named constants.
    Step();
    EXPECT_NEAR(u->skeletonRenderer->transform()->localScale().y, c.scale, 1e-4);
  }
}

TEST_F(UnitAnimation, StepEventPlaysTheFootstepsOfTheUnitsKind) {
  EnableSounds({"FootstepGrass", "FootstepGiant", "FootstepBossGiant", "Swing"});
  using Set = std::set<std::string>;
  struct Case {
    UnitType type;
    // The giant's row has a line break after "Step" and must still be taken as a step. A name
    // other than "Step" plays as a sound of its own, without footsteps.
    std::string sound;
    Set expected;
  } cases[] = {
      {UnitType::SWORDSMAN, "Step", {"FootstepGrass"}},
      {UnitType::GIANT, "Step\n", {"FootstepGrass", "FootstepGiant"}},
      {UnitType::GIANT_BOSS, "Step", {"FootstepGrass", "FootstepBossGiant"}},
      {UnitType::SWORDSMAN, "Swing", {"Swing"}},
      {UnitType::SWORDSMAN, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitTypeName(c.type)) + " " + c.sound);
    Unit* u = MakeUnit(Friendly(), 0, kMidY, c.type);
    StopSounds();
    eng::AnimationEvent e;
    e.name = "Sound";
    e.stringValue = c.sound;
    // Called directly with a null track entry, so a sound event must be handled without looking at
    // the entry.
    u->OnAnimationEvent(nullptr, e);
    EXPECT_EQ(PlayingSounds(), c.expected);
  }
}

}  // namespace
}  // namespace game::testing
