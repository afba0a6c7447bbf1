// Units of a battle built from the data: the starting armies, animation and facing, training
// through the HUD, reuse out of the pool, and replaying a seeded run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/track_entry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/text_mesh.h"
#include "game/core/castle_archer_group.h"
#include "game/spells/health_tick.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

using BattleUnitsTest = BattleFixture;

// Compares object identity, not type or name, so another unit of the same type in the group
// doesn't count as a match.
bool InGroup(const FormationGroup& g, const Unit* u) {
  for (const auto& r : g.units)
    if (r.get() == u) return true;
  return false;
}

TEST_F(BattleUnitsTest, StartingUnitsSpawnIntoTheirFormationGroups) {
  // Loading the scene alone must not spawn soldiers; they come with StartGame.
  ASSERT_TRUE(Soldiers(Friendly()).empty());
  Level()->enemyAi.reset();  // its first purchase would join the count
  StartGame();
  Step();
  for (Team* t : {Friendly(), Enemy()}) {
    SCOPED_TRACE(t->IsFriendly() ? "friendly" : "enemy");
    const TeamVariables& vars = t->IsFriendly() ? Level()->friendlyTeam : Level()->enemyTeam;
    // A type can be listed several times among the starting units, so the wanted number is tallied
    // per type before it is compared.
    std::map<UnitType, int> wanted;
    int population = 0, military = 0;
    for (UnitType type : vars.startingUnits) {
      wanted[type] += 1;
      const Unit* data = Unit::GetUnitData(type);
      ASSERT_NE(data, nullptr);
      population += data->population;
      // Miners count towards the population but not towards the military population.
      if (type != UnitType::MINER) military += data->population;
    }
    for (const auto& [type, n] : wanted) EXPECT_EQ(CountOf(t, type), n) << UnitTypeName(type);
    // The counts per type only cover the types that were wanted; the total rules out soldiers of
    // some other type.
    EXPECT_EQ(Soldiers(t).size(), vars.startingUnits.size());
    EXPECT_EQ(t->population, population);
    EXPECT_EQ(t->militaryPopulation, military);
    for (Unit* u : Soldiers(t)) {
      EXPECT_EQ(u->GetTeam(), t);
      EXPECT_TRUE(u->gameObject()->activeInHierarchy());
      EXPECT_EQ(u->health, u->maxHealth);
      EXPECT_TRUE(InGroup(t->formationGroups[u->formationGroup], u))
          << UnitTypeName(u->type) << " is missing from its formation group";
    }
  }
  // The difficulty's extra miners join the enemy of a standard level.
  EXPECT_EQ(Controller()->difficultyModifers.extraMiners, 0);
}

TEST_F(BattleUnitsTest, UnitsAnimateAndWalkOutFacingTheEnemy) {
  StartGame();
  StepSeconds(4);
  for (Team* t : {Friendly(), Enemy()}) {
    SCOPED_TRACE(t->IsFriendly() ? "friendly" : "enemy");
    // Multiplying x by the direction lets one comparison serve both sides: with direction -1, a
    // unit at 8 and a wall at 10 give -8 > -10, which is in front.
    const float d = static_cast<float>(t->direction);
    for (Unit* u : Soldiers(t)) {
      SCOPED_TRACE(u->gameObject()->name());
      eng::TrackEntry* body = u->CurrentEntry(0);
      ASSERT_NE(body, nullptr) << "nothing plays on the body track";
      EXPECT_GT(body->trackTime(), 0) << "the body animation does not advance";
      EXPECT_TRUE(u->IsRunning() || u->IsInStandAnimation()) << body->animation().name();
      // Spawned behind their own wall, units walk out in front of it.
      EXPECT_GT(u->x() * d, t->WallX() * d) << "still behind the wall";
      EXPECT_EQ(u->directionFacing, d);
      ASSERT_NE(u->GetSkeleton(), nullptr);
      EXPECT_EQ(u->GetSkeleton()->scaleX, d) << "the skeleton looks the other way";
      EXPECT_LE(u->y(), GameController::BATTLEFIELD_TOP);
      EXPECT_GE(u->y(), GameController::BATTLEFIELD_BOTTOM);
    }
  }
}

TEST_F(BattleUnitsTest, TrainingThroughTheHudSpendsGoldAndSpawnsAfterTheBuildTime) {
  struct Case {
    UnitType type;
    // The HUD's build methods share this signature, so each case holds a pointer to the one its
    // button would call.
    void (HudController::*press)();
  };
  const Case cases[] = {{UnitType::MINER, &HudController::BuildMiner},
                        {UnitType::SWORDSMAN, &HudController::BuildSwordsman}};
  StartGame();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitTypeName(c.type));
    Unit* data = Unit::GetUnitData(c.type);
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->buildTime, 0);
    // Set again for each case, so the price of the first unit can't leave the second unaffordable
    // and the expected remainder is exact.
    Friendly()->gold = 1000;
    const int before = CountOf(Friendly(), c.type);
    const int population = Friendly()->population;
    (Hud()->*c.press)();
    // Gold and population are read before another frame runs: both change on the press itself, so
    // the population place is taken while the unit is still in training.
    EXPECT_EQ(Friendly()->gold, 1000 - data->GetCost(true));
    EXPECT_EQ(Friendly()->population, population + data->population);
    // Brackets the build time by half a second on each side. A build time of 5 s is checked at 4.5
    // s, when the count must be unchanged, and at 5.5 s, when it must have grown by one.
    StepSeconds(static_cast<float>(data->buildTime) - 0.5f);
    EXPECT_EQ(CountOf(Friendly(), c.type), before) << "spawned before its build time";
    StepSeconds(1);
    EXPECT_EQ(CountOf(Friendly(), c.type), before + 1);
  }
}

// Both armies crowded onto one spot in the middle of the field, every hit box overlapping every
// other: the physics keeps no contact for any pair of them (only the statues touch the screen
// edges).
class BattleCrowdTest : public BattleFixture {
 protected:
  // SetUp makes the virtual call, so this level is the one loaded before the test body starts.
  std::string LevelName() const override { return "TestGoldNone"; }
};

TEST_F(BattleCrowdTest, ACrowdOfUnitsMakesNoPhysicsContacts) {
  StartGame();
  Step(3);
  // Contacts that exist without the crowd are taken as the baseline, since the test is about what
  // the crowd adds.
  const int before = eng::PhysicsWorld::Get().box2dContactCount();
  int crowd = 0;
  for (Team* t : {Friendly(), Enemy()})
    for (int i = 0; i < 6; ++i)
      if (Unit* u = t->Spawn(i % 2 ? UnitType::MINER : UnitType::SWORDSMAN, false)) {
        // The six units of a team stand 0.1 apart, from x 0 to 0.5, at the same depth, and the
        // other team is put on the same six spots.
        u->SetPosition({0.1f * static_cast<float>(i), GameController::DepthY(0.5f), 0});
        ++crowd;
      }
  // If some spawns failed, an unchanged contact count would prove little, so the full crowd of 12
  // is required first.
  ASSERT_EQ(crowd, 12);
  Step(3);
  EXPECT_EQ(eng::PhysicsWorld::Get().box2dContactCount(), before);
}

// A unit killed, removed after its 25 s and spawned again is the same pooled object: nothing
// of its earlier life may show in the new one. Time runs without the starting armies, so no
// other unit dies and frees a pooled object meanwhile.
// The numbers over a unit say how much it lost or gained, in the colour of the blow.
TEST_F(BattleUnitsTest, DamageAndHealNumbersShowTheirAmountInTheGame) {
  // Time is set running by hand because StartGame would also bring in the starting units.
  eng::Time::set_timeScale(1);
  Unit* u = Friendly()->Spawn(UnitType::SWORDSMAN, true);
  ASSERT_NE(u, nullptr);
  Step();
  u->maxHealth = u->health = 10000;  // survives every blow below
  // Finds a number by its exact text and skips inactive objects, so a tick that is no longer
  // displayed isn't taken for a new one.
  auto shown = [](const std::string& number) -> HealthTick* {
    for (HealthTick* t : eng::FindObjectsOfType<HealthTick>())
      if (t->text && t->text->text() == number && t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
  };
  // The texts differ from blow to blow, so a number still showing from an earlier blow can't
  // satisfy a later case. The 37.9 checks that the fraction is cut off: rounding would show 38.
  const struct {
    DamageKind kind;
    float amount;
    const char* text;
    eng::Color color;
  } blows[] = {
      {DamageKind::NORMAL, 37.9f, "37", {1, 0, 0, 1}},
      {DamageKind::FIRE, 32, "32", {1, 0.647f, 0, 1}},
      {DamageKind::POISON, 12, "12", {0, 1, 0, 1}},
      {DamageKind::CRIT, 51, "51", {1, 0.92f, 0.016f, 1}},
  };
  for (const auto& b : blows) {
    SCOPED_TRACE(b.text);
    u->Damage(b.amount, 1, nullptr, false, false, b.kind);
    // No frame is stepped in between, so the number has to appear within the Damage call itself.
    HealthTick* t = shown(b.text);
    ASSERT_NE(t, nullptr) << "no number " << b.text << " over the unit";
    EXPECT_EQ(t->text->color(), b.color);
    for (const auto& shadow : t->shadowTexts) EXPECT_EQ(shadow->text(), b.text) << "the shadow shows it too";
  }
  // Healing comes after the blows, when the unit has health to regain; the plus sign tells the
  // text apart from a damage number.
  u->Heal(23, false);
  HealthTick* heal = shown("+23");
  ASSERT_NE(heal, nullptr) << "no number over the healed unit";
  EXPECT_EQ(heal->text->color(), heal->healingColor);
}

// One wall archer takes part per three garrisoned units, a started three counting as three.
TEST_F(BattleUnitsTest, CastleArchersTakePartOnePerThreeGarrisonedUnitsRoundedUp) {
  StartGame();
  Step();
  Team* t = Friendly();
  ASSERT_NE(t->archerGroup, nullptr);
  // The starting units are reused and topped up to 12, the largest garrison in the table. A failed
  // spawn is still pushed as null, which ends this loop and is caught by the assertion further
  // down.
  std::vector<Unit*> soldiers = Soldiers(t);
  while (soldiers.size() < 12) soldiers.push_back(t->Spawn(UnitType::SWORDSMAN, false));
  // The rows sit on both sides of the multiples of three: 3 units give one archer, 4 give two, 6
  // still give two and 7 give three.
  const struct {
    int garrisoned, active;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}, {12, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.garrisoned) + " garrisoned");
    // Goes through all the soldiers for each case, releasing those beyond the wanted number, so
    // nobody stays garrisoned from the case before.
    for (size_t i = 0; i < soldiers.size(); ++i) {
      Unit* u = soldiers[i];
      ASSERT_NE(u, nullptr);
      // Subtracting puts the unit behind the friendly wall; the enemy side would need the opposite
      // sign.
      u->transform()->set_position({t->WallX() - 2, u->transform()->position().y, 0});  // behind the wall
      if (static_cast<int>(i) < c.garrisoned)
        u->Garrison();
      else
        u->UnGarrison();
    }
    // The count must be right straight after garrisoning, whereas the individual archers are
    // checked once Tick has run.
    EXPECT_EQ(t->archerGroup->ActiveCount(), c.active);
    t->archerGroup->Tick();
    for (size_t i = 0; i < t->archerGroup->archers.size(); ++i)
      EXPECT_EQ(t->archerGroup->IsActivated(static_cast<int>(i)), static_cast<int>(i) < c.active) << "archer " << i;
  }
}

TEST_F(BattleUnitsTest, AUnitReusedFromThePoolStartsAfresh) {
  eng::Time::set_timeScale(1);
  Step();
  for (Team* t : {Friendly(), Enemy()}) {
    SCOPED_TRACE(t->IsFriendly() ? "friendly" : "enemy");
    // Baselines are taken per team before the spawn, so the later checks measure only what this
    // one unit changes.
    const int population = t->population, military = t->militaryPopulation, lost = t->unitsLost;
    Unit* u = t->Spawn(UnitType::SWORDSMAN, true);
    ASSERT_NE(u, nullptr);
    Step();
    const Unit* data = Unit::GetUnitData(UnitType::SWORDSMAN);
    // Kept before SetScaleModifier alters it, for comparison with the second life.
    const eng::Vector3 scale = u->transform()->localScale();
    ASSERT_EQ(t->population, population + data->population);

    // An eventful first life.
    u->SetMultipliers(2, 3);
    u->SetScaleModifier(1.6f);
    u->SetRunOverrideModifier(1.4f);
    u->SetCustomAttackSpeedModifier(1.25f);
    u->SetIsBoss(true);
    u->isSelectable = false;
    u->SetBeingReaped(true);
    u->Slow();
    u->Freeze();
    u->Poison(7);
    // The blow is ten times the current maxHealth, which already includes whatever the multipliers
    // above did to it. It comes last so that the other changes reach a living unit.
    u->Damage(u->maxHealth * 10, 1, nullptr, false, false, DamageKind::NORMAL);
    ASSERT_TRUE(u->IsDead());
    EXPECT_FALSE(t->IsMember(u));
    EXPECT_EQ(t->population, population) << "the dead unit still counts";
    EXPECT_EQ(t->militaryPopulation, military);
    EXPECT_EQ(t->unitsLost, lost + 1);
    u->Kill(false, 1, false);  // a second death must not count again
    EXPECT_EQ(t->unitsLost, lost + 1);
    EXPECT_EQ(t->population, population);

    // The removal is bracketed: still active after 24 s, gone after 25.5 s.
    StepSeconds(24);
    EXPECT_TRUE(u->gameObject()->activeSelf()) << "removed before its 25 s";
    StepSeconds(1.5f);
    ASSERT_FALSE(u->gameObject()->activeSelf()) << "not back in the pool after 25 s";

    Unit* again = t->Spawn(UnitType::SWORDSMAN, true);
    // The checks below only mean something for the same object; a different one would look fresh
    // whatever the reset missed.
    ASSERT_EQ(again, u) << "the pool handed out another object";
    Step();
    // Compared with the unit data and not with values noted in the first life, which the
    // multipliers had altered.
    EXPECT_EQ(again->health, data->maxHealth);
    EXPECT_EQ(again->maxHealth, data->maxHealth);
    EXPECT_EQ(again->healthMutliplier, 1);
    EXPECT_EQ(again->damageMultiplier, 1);
    EXPECT_EQ(again->runOverrideModifier, 1);
    EXPECT_EQ(again->customAttackSpeedModifier, 1);
    EXPECT_FALSE(again->isBoss);
    EXPECT_TRUE(again->isSelectable);
    EXPECT_FALSE(again->IsBeingReaped());
    EXPECT_FALSE(again->IsSlowed());
    EXPECT_FALSE(again->IsFrozen());
    EXPECT_FALSE(again->IsPoisoned());
    EXPECT_TRUE(again->enabled());
    EXPECT_EQ(again->transform()->localScale().y, scale.y);
    // The sign of x is ignored and only its size compared, while y must match exactly.
    EXPECT_EQ(std::fabs(again->transform()->localScale().x), std::fabs(scale.x));
    EXPECT_TRUE(t->IsMember(again));
    EXPECT_EQ(t->population, population + data->population);
    EXPECT_EQ(t->militaryPopulation, military + data->population);
    // Reuse must neither undo the recorded loss nor add another.
    EXPECT_EQ(t->unitsLost, lost + 1);
    ASSERT_NE(again->CurrentEntry(0), nullptr);
    EXPECT_FALSE(again->IsDeadOrFalling()) << "still playing its death";
  }
}

// What is compared between two runs. The three vectors run in parallel, one entry per soldier with
// the friendly team first, so an index means the same unit in each of them.
struct Snapshot {
  std::vector<std::string> names;
  std::vector<eng::Vector3> positions;
  std::vector<std::string> animations;
  int friendlyGold = 0, enemyGold = 0;
};

class BattleReplayTest : public BattleFixture {
 protected:
  // Loads a new battle on each call, replacing the one SetUp made, so a run depends on its seed
  // and frame count and not on what was played before.
  Snapshot Run(uint64_t seed, int frames) {
    LoadBattle(seed, LevelName());
    StartGame();
    Step(frames);
    Snapshot s;
    for (Team* t : {Friendly(), Enemy()})
      for (Unit* u : Soldiers(t)) {
        s.names.push_back(u->gameObject()->name());
        s.positions.push_back(u->transform()->position());
        eng::TrackEntry* e = u->CurrentEntry(0);
        s.animations.push_back(e ? e->animation().name() + "@" + std::to_string(e->trackTime()) : "");
      }
    s.friendlyGold = Friendly()->gold;
    s.enemyGold = Enemy()->gold;
    return s;
  }
};

TEST_F(BattleReplayTest, ASeededRunReplaysExactly) {
  // 600 frames at 1/60 s are 10 s of battle.
  const Snapshot a = Run(kSeed, 600);
  const Snapshot b = Run(kSeed, 600);
  // Two empty runs would also be equal, so there must be soldiers to compare.
  ASSERT_FALSE(a.positions.empty());
  // Equal names also mean equal lengths, which the loop relies on when it indexes both runs.
  ASSERT_EQ(a.names, b.names);
  for (size_t i = 0; i < a.positions.size(); ++i) {
    // Exact equality without a tolerance: the same seed must repeat the same arithmetic, not
    // merely come close.
    EXPECT_EQ(a.positions[i].x, b.positions[i].x) << a.names[i];
    EXPECT_EQ(a.positions[i].y, b.positions[i].y) << a.names[i];
  }
  EXPECT_EQ(a.animations, b.animations);
  EXPECT_EQ(a.friendlyGold, b.friendlyGold);
  EXPECT_EQ(a.enemyGold, b.enemyGold);
  // The seed matters: spawn points are drawn from it.
  const Snapshot c = Run(kSeed + 1, 600);
  ASSERT_EQ(c.positions.size(), a.positions.size());
  bool differs = false;
  // One unit at a different y is enough; the others may coincide.
  for (size_t i = 0; i < a.positions.size(); ++i) differs = differs || a.positions[i].y != c.positions[i].y;
  EXPECT_TRUE(differs) << "another seed gave the same battle";
}

}  // namespace
}  // namespace game::testing
