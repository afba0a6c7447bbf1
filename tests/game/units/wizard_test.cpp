// The mage: how many minions it may keep, the cooldowns of its blast and summon, the blast
// striking a group (the first three in front, never those behind, barricades damaged but not
// stunned) and its damage, summoning through the animation, the minion lists of pooled and
// re-used units, and the drag of mages and minions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/ai/mage_ai.h"
#include "game/core/barricade.h"
#include "tests/game/units/mage_fixture.h"

namespace game::testing {
namespace {

// GoogleTest looks PrintTo up in the namespace of the value it prints, so this one has to stay
// beside the case structs. The constraint takes in any type here with a name member. Failure
// messages then show the row's name instead of a dump of its bytes.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- minion limit ---------------------------------------------------------------------------

struct LimitCase {
  const char* name;
  bool friendly;
  // The player's upgrade level. It is set in the enemy rows too, where it must have no effect:
  // enemy_normal has level 2, which gives a friendly mage 4, and still expects 3.
  int summonLevel;
  Difficulty difficulty;
  int maxMinions;
};

// WithParamInterface adds GetParam to the same fixture the plain TEST_F cases use, so the
// parameterized tests run on the same set-up and helpers.
class MageMinionLimit : public MageFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MageMinionLimit, FromTheSummonUpgradeOrTheDifficulty) {
  const LimitCase& c = GetParam();
  // The upgrade and the difficulty have to be set before MakeMage, because the limit is read from
  // the new mage with no step in between.
  CampaignData::SetUpgradeLevel(CampaignData::U_WIZARD_SUMMON, c.summonLevel);
  CampaignData::SetDifficulty(c.difficulty);
  Wizard* w = MakeMage(c.friendly ? Friendly() : Enemy(), 0);
  EXPECT_EQ(w->maxMinions, c.maxMinions);
  EXPECT_NE(dynamic_cast<MageAi*>(w->ai.get()), nullptr) << "a mage is driven by the mage AI";
  // The difficulty is static and would outlive this test. The checks above are EXPECTs, so a
  // failed one still reaches this line, whereas an ASSERT would return before it.
  CampaignData::SetDifficulty(Difficulty::NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Sides, MageMinionLimit,
                         ::testing::Values(LimitCase{"friendly_level_0", true, 0, Difficulty::NORMAL, 2},
                                           LimitCase{"friendly_level_2", true, 2, Difficulty::INSANE, 4},
                                           LimitCase{"enemy_normal", false, 2, Difficulty::NORMAL, 3},
                                           LimitCase{"enemy_hard", false, 0, Difficulty::HARD, 4},
                                           LimitCase{"enemy_insane", false, 0, Difficulty::INSANE, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cooldowns ------------------------------------------------------------------------------

struct CooldownCase {
  const char* name;
  bool selected;
  bool summon;  // CastSummon, else Attack
  // Seconds between the previous cast, given to both clocks, and the attempt.
  float sinceLast;
  bool casts;
};

class MageCooldowns : public MageFixture, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(MageCooldowns, WaitTheirTime) {
  const CooldownCase& c = GetParam();
  Wizard* w = MakeMage(Friendly(), 0);
  // Leaves room for minions, so that only the cooldown can refuse a summon.
  w->maxMinions = 4;
  if (c.selected) Friendly()->selectedUnit = w;
  // Both clocks start from the same old moment. After the call, the one that belongs to the spell
  // may have moved to the present and the other must still hold this value.
  const float before = Now() - c.sinceLast;
  w->lastStunCast = w->lastSummonCast = before;

  if (c.summon)
    w->CastSummon();
  else
    w->Attack();

  const float& clock = c.summon ? w->lastSummonCast : w->lastStunCast;
  // A refused cast must leave no trace: the spell's animation is not on the track and its clock
  // keeps the old time, so a refusal does not start the wait again.
  EXPECT_EQ(TrackName(w) == (c.summon ? "Summon" : "Stun"), c.casts);
  EXPECT_FLOAT_EQ(clock, c.casts ? Now() : before);
  EXPECT_FLOAT_EQ(c.summon ? w->lastStunCast : w->lastSummonCast, before) << "the other clock is left alone";
}

// The rows lie 0.1 s to either side of their limit (6 s for the blast, 5 s or 4 s for the summon),
// so none of them depends on how an exactly elapsed wait is treated or on float rounding.
// Selecting the mage shortens the summon's wait but not the blast's.
INSTANTIATE_TEST_SUITE_P(Rules, MageCooldowns,
                         ::testing::Values(CooldownCase{"blast_after_5_9s", false, false, 5.9f, false},
                                           CooldownCase{"blast_after_6_1s", false, false, 6.1f, true},
                                           CooldownCase{"selected_blast_still_waits_6s", true, false, 5.9f, false},
                                           CooldownCase{"summon_after_4_9s", false, true, 4.9f, false},
                                           CooldownCase{"summon_after_5_1s", false, true, 5.1f, true},
                                           // The selected mage summons every 0.8 x 5 s.
                                           CooldownCase{"selected_summon_after_3_9s", true, true, 3.9f, false},
                                           CooldownCase{"selected_summon_after_4_1s", true, true, 4.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A meter is the time since the cast divided by the wait: 3 of 6 s gives 0.5 for the blast and 2
// of 5 s gives 0.4 for the summon. Selecting the mage makes the same 2 s half of its shorter wait.
TEST_F(MageFixture, CooldownMetersRunFromZeroToOne) {
  Wizard* w = MakeMage(Friendly(), 0);
  EXPECT_FLOAT_EQ(w->StunCooldown(), 1) << "a mage that never cast is ready";
  EXPECT_FLOAT_EQ(w->SummonCooldown(), 1);
  w->lastStunCast = Now() - 3;
  w->lastSummonCast = Now() - 2;
  EXPECT_FLOAT_EQ(w->StunCooldown(), 0.5f);
  EXPECT_FLOAT_EQ(w->SummonCooldown(), 0.4f);
  Friendly()->selectedUnit = w;
  EXPECT_FLOAT_EQ(w->SummonCooldown(), 0.5f) << "the selected mage's wait is 4 s";
  // Ten full waits have passed, yet the meter stops at 1 instead of reading 10.
  w->lastStunCast = Now() - 60;
  EXPECT_FLOAT_EQ(w->StunCooldown(), 1);
}

// ---- who may summon -------------------------------------------------------------------------

struct SummonPermissionCase {
  const char* name;
  // The mage already has one living minion in each row, so 2 leaves one place and 1 leaves none.
  int maxMinions;
  const char* body;  // track 0
  float bodyTime;
  bool stunned;
  bool canSummon;
};

class MageSummonPermission : public MageFixture, public ::testing::WithParamInterface<SummonPermissionCase> {};

TEST_P(MageSummonPermission, RoomAndAFreeMage) {
  const SummonPermissionCase& c = GetParam();
  Wizard* w = MakeMage(Friendly(), 0);
  Minion* living = MakeMinion(Friendly(), 1);
  // The entry is written by hand, so it needs the unit and the unit's current id. A pooled unit
  // can come back as a different minion at the same address, so the pointer alone does not
  // identify it.
  w->minions.push_back({living, living->id});
  w->maxMinions = c.maxMinions;
  PutOnTrack(w, c.body, c.bodyTime);
  if (c.stunned) w->stunEndTime = Now() + 1;
  EXPECT_EQ(w->CanSummon(), c.canSummon);
}

// The blast's animation blocks a summon at 0.5 but no longer at 0.95, although "Stun" is still on
// the track. A mage may therefore start its next spell shortly before the blast's animation has
// ended.
INSTANTIATE_TEST_SUITE_P(Rules, MageSummonPermission,
                         ::testing::Values(SummonPermissionCase{"room_for_one_more", 2, "Stand", 0, false, true},
                                           SummonPermissionCase{"full", 1, "Stand", 0, false, false},
                                           SummonPermissionCase{"casting_the_blast", 2, "Stun", 0.5f, false, false},
                                           SummonPermissionCase{"blast_nearly_over", 2, "Stun", 0.95f, false, true},
                                           SummonPermissionCase{"already_summoning", 2, "Summon", 0.3f, false, false},
                                           // A stunned mage lies on the ground; it casts nothing.
                                           SummonPermissionCase{"stunned", 2, "Fall", 0.3f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the blast ------------------------------------------------------------------------------

TEST_F(MageFixture, BlastStrikesTheFirstThreeInFrontAndNobodyBehind) {
  Wizard* w = MakeMage(Friendly(), 0);
  // A strong push, so that the velocity of a struck unit is clearly above the 0.1 used as the
  // threshold below.
  w->attackPushPower = 100;
  // In the opposing team's order: five in range in front, one behind, one out of range.
  std::vector<Swordsman*> front;
  // The order is deliberately not by distance. The first three in the list stand at 2.5, 1.0 and
  // 3.0, while the nearest three stand at 1.0, 1.5 and 2.0. A blast that picked the nearest would
  // fail the checks below.
  for (float x : {2.5f, 1.0f, 3.0f, 1.5f, 2.0f}) front.push_back(MakeSwordsman(Enemy(), x));
  Swordsman* behind = MakeSwordsman(Enemy(), -1);
  // The unit at 3.0 is struck and this one at 3.6 is not, so the reach ends somewhere between
  // them.
  Swordsman* far = MakeSwordsman(Enemy(), 3.6f);
  for (Swordsman* s : front) s->FaceDirection(-1);  // facing the mage: no blow from behind
  Step();

  // Attack only starts the animation. The strike itself comes later, from the Hit event, so the
  // frames have to be stepped before anything is hurt.
  w->Attack();
  ASSERT_EQ(TrackName(w), "Stun");
  EXPECT_TRUE(StepUntil([&] { return front[0]->IsStunned(); }, 0.6f)) << "the blast leaves on the Hit event";
  Step();

  for (size_t i = 0; i < front.size(); ++i) {
    SCOPED_TRACE("front unit " + std::to_string(i));
    // i follows the order in which the units were made, so 0 to 2 are the struck ones. Each loses
    // the 10 points of a level 0 blast, 100 to 90, and the other two keep everything.
    const bool struck = i < 3;
    EXPECT_EQ(front[i]->IsStunned(), struck);
    EXPECT_FLOAT_EQ(front[i]->health, struck ? 90.f : 100.f);
    EXPECT_EQ(front[i]->rigidbody2d->velocity().x > 0.1f, struck) << "struck units are pushed away";
  }
  for (Swordsman* s : {behind, far}) {
    EXPECT_FALSE(s->IsStunned());
    EXPECT_FLOAT_EQ(s->health, 100);
  }
  // The Hit event comes 0.5 s after the cast and the stun lasts 3 s from there, so it ends 3.5 s
  // after the cast. This is also why 0.6 s is enough for the wait above.
  EXPECT_FLOAT_EQ(front[0]->stunEndTime - w->lastStunCast, 0.5f + 3) << "stunned for stunDuration from the Hit";
  // One blast makes one effect and one scorch mark, however many units it strikes.
  EXPECT_EQ(ActiveInstances(*effectPools["WizardStun"]), 1);
  EXPECT_EQ(ActiveInstances(*effectPools["ExplosionGroundScorch"]), 1);
  const eng::Vector3 at = effectPools["WizardStun"]->instances.front()->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 4) << "the blast lands 4 ahead of the mage";
  EXPECT_FLOAT_EQ(at.y, kMidY);
  const eng::GameObject* scorch = effectPools["ExplosionGroundScorch"]->instances.front().get();
  const auto* mark = scorch->GetComponentInChildren<ExplosionScorch>(true);
  ASSERT_NE(mark, nullptr);
  EXPECT_FLOAT_EQ(mark->transform()->position().x, 4) << "the scorch mark itself is put where the blast lands";
  EXPECT_FLOAT_EQ(mark->transform()->position().y, kMidY);
}

// Both enemies stand 2 units away, so only the side the mage faces can decide who is struck. The
// target is the one on the left, behind a friendly mage that has not turned.
TEST_F(MageFixture, BlastFacesItsTargetAndStrikesThatSide) {
  Wizard* w = MakeMage(Friendly(), 0);
  Swordsman* left = MakeSwordsman(Enemy(), -2);
  Swordsman* right = MakeSwordsman(Enemy(), 2);
  w->ai->target = left;
  w->Attack();
  EXPECT_FLOAT_EQ(w->directionFacing, -1) << "an AI mage turns to its target as it casts";
  // Strikes directly instead of stepping to the Hit event. No frame runs after Attack, so the
  // facing used here is the one Attack has just set.
  w->StunOpponents();
  EXPECT_TRUE(left->IsStunned());
  EXPECT_FALSE(right->IsStunned());
}

TEST_F(MageFixture, TwoMagesBlastingEachOtherInOneFrameBothLand) {
  // Whichever skeleton advances first, its blast knocks the other mage down only after both
  // blasts of the pass have left.
  Wizard* left = MakeMage(Friendly(), 0);
  Wizard* right = MakeMage(Enemy(), 2);
  right->FaceDirection(-1);
  left->Attack();
  right->Attack();
  // The wait ends in the first pass that stuns either mage, so the two checks below demand that
  // the other was struck in that same pass. Waiting for both would also accept a blast that landed
  // a frame later.
  ASSERT_TRUE(StepUntil([&] { return left->IsStunned() || right->IsStunned(); }, 0.6f));
  EXPECT_TRUE(left->IsStunned());
  EXPECT_TRUE(right->IsStunned());
  // Each mage has lost the 10 points of one blast and no more, from 200.
  EXPECT_FLOAT_EQ(left->health, 190);
  EXPECT_FLOAT_EQ(right->health, 190);
}

TEST_F(MageFixture, BlastDamagesABarricadeWithoutStunningIt) {
  Wizard* w = MakeMage(Friendly(), 0);
  auto* b = BuildUnitObject<Barricade>(2, kMidY, UnitType::BARRICADE, [](Barricade* u) { u->maxHealth = 500; });
  b->Init(nullptr);
  b->directionFacing = -1;  // facing the mage: no blow from behind
  // Both barricades are entered in this list by hand and stand 2 units from the mage, on opposite
  // sides. The one in front drops from 500 to 490 and the other keeps its 500.
  gc->barricades.emplace_back(b);
  auto* behind = BuildUnitObject<Barricade>(-2, kMidY, UnitType::BARRICADE, [](Barricade* u) { u->maxHealth = 500; });
  behind->Init(nullptr);
  gc->barricades.emplace_back(behind);

  w->StunOpponents();

  EXPECT_FLOAT_EQ(b->health, 490);
  EXPECT_FALSE(b->IsStunned());
  EXPECT_FLOAT_EQ(behind->health, 500);
}

struct BlastDamageCase {
  const char* name;
  bool friendlyMage;
  int stunLevel;  // the player's
  bool selected;
  // Level 0 does 10 and level 3 does 16. Selecting the mage doubles the upgraded value, 16 to 32,
  // for either side, and the doubling must not be applied a second time, which would give 64.
  float damage;
};

class MageBlastDamage : public MageFixture, public ::testing::WithParamInterface<BlastDamageCase> {};

TEST_P(MageBlastDamage, ThePlayersStunUpgradeCountsForBothSides) {
  const BlastDamageCase& c = GetParam();
  CampaignData::SetUpgradeLevel(CampaignData::U_WIZARD_STUN, c.stunLevel);
  Team* own = c.friendlyMage ? Friendly() : Enemy();
  // The side's direction serves as a sign, so the same scene is mirrored for an enemy mage: it
  // faces d, and its victim stands 2 units ahead and faces back.
  const float d = static_cast<float>(own->direction);
  Wizard* w = MakeMage(own, 0);
  w->directionFacing = d;
  if (c.selected) own->selectedUnit = w;
  Swordsman* victim = MakeSwordsman(own->opposingTeam, 2 * d, kMidY, [](Swordsman* s) { s->maxHealth = 500; });
  victim->FaceDirection(-d);

  w->StunOpponents();

  // The victim starts at 500, so the damage is what is missing from that: at level 3 it is left
  // with 484, which gives 16.
  EXPECT_FLOAT_EQ(500 - victim->health, c.damage);
}

INSTANTIATE_TEST_SUITE_P(Levels, MageBlastDamage,
                         ::testing::Values(BlastDamageCase{"friendly_level_0", true, 0, false, 10},
                                           BlastDamageCase{"friendly_level_3", true, 3, false, 16},
                                           BlastDamageCase{"enemy_reads_the_players_level_3", false, 3, false, 16},
                                           // times userControlledDamageMultiplier (2), once
                                           BlastDamageCase{"selected_level_3", true, 3, true, 32},
                                           BlastDamageCase{"selected_enemy_level_3", false, 3, true, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- summoning ------------------------------------------------------------------------------

TEST_F(MageFixture, SummonMakesOneMinionAheadOnTheHitEvent) {
  // The minion is spawned from its template, so this has to be registered before the summon
  // reaches its Hit event.
  RegisterMinionTemplate();
  Wizard* w = MakeMage(Friendly(), 0);
  // Taken before the cast, so the check below measures only what the new minion adds.
  const int population = Friendly()->population;

  w->CastSummon();
  ASSERT_EQ(TrackName(w), "Summon");
  EXPECT_EQ(Friendly()->CountAlive(UnitType::MINION), 0) << "nothing before the Hit event";
  ASSERT_TRUE(StepUntil([&] { return !w->minions.empty(); }, 0.6f));

  ASSERT_EQ(w->minions.size(), 1u);
  // An entry refers to its unit through a handle that can be empty, hence the null check before
  // anything is read from it.
  Unit* m = w->minions.front().unit.get();
  ASSERT_NE(m, nullptr);
  EXPECT_NE(dynamic_cast<Minion*>(m), nullptr);
  EXPECT_TRUE(Friendly()->IsMember(m));
  EXPECT_EQ(Friendly()->population, population + m->population) << "a minion counts in the population";
  EXPECT_NEAR(m->x(), w->x() + 1, 0.05f) << "one unit ahead of the mage";
  EXPECT_EQ(ActiveInstances(*effectPools["SpawnMinion"]), 1);
}

TEST_F(MageFixture, DeadMinionsFreeTheirPlaces) {
  Wizard* w = MakeMage(Friendly(), 0);
  w->maxMinions = 2;
  Minion* a = MakeMinion(Friendly(), 1);
  Minion* b = MakeMinion(Friendly(), 2);
  w->minions = {{a, a->id}, {b, b->id}};
  EXPECT_FALSE(w->CanSummon());
  // The first entry is the one that dies, so the check after the step also shows that the right
  // entry was removed and the survivor kept.
  a->Kill(false, 1, false);
  Step();
  ASSERT_EQ(w->minions.size(), 1u);
  EXPECT_EQ(w->minions.front().unit.get(), b);
  EXPECT_TRUE(w->deadMinions.empty()) << "the scratch list is emptied";
  EXPECT_TRUE(w->CanSummon());
}

// A minion that died and came back from the pool is no longer the minion its first mage
// summoned, whoever has it now.
struct ReusedMinionCase {
  const char* name;
  bool reusedByEnemy;
};

class MageReusedMinion : public MageFixture, public ::testing::WithParamInterface<ReusedMinionCase> {};

TEST_P(MageReusedMinion, LeavesTheFirstMagesList) {
  const ReusedMinionCase& c = GetParam();
  RegisterMinionTemplate();
  Wizard* first = MakeMage(Friendly(), 0);
  // With a single place, one stale entry is enough to block the mage, so CanSummon shows directly
  // whether the entry still counts.
  first->maxMinions = 1;
  // SpawnMinion is called directly, which leaves the cooldown and the animation out of this test.
  first->SpawnMinion();
  ASSERT_EQ(first->minions.size(), 1u);
  Unit* m = first->minions.front().unit.get();
  ASSERT_FALSE(first->CanSummon());

  // It dies and goes back to the pool before the mage's next frame, and the pool of one hands
  // it out again at once.
  m->RemoveWithoutKilling();
  Wizard* second = MakeMage(c.reusedByEnemy ? Enemy() : Friendly(), 5);
  second->SpawnMinion();
  ASSERT_EQ(second->minions.size(), 1u);
  // Everything after this rests on the instance being the same. With a different unit the first
  // mage's entry would not be put to the test, so the test stops here.
  ASSERT_EQ(second->minions.front().unit.get(), m) << "the same pooled instance";

  // No frame has run since the minion changed hands, so the answer cannot rely on a per-frame
  // clean-up. The list is looked at only after CanSummon has been asked.
  EXPECT_TRUE(first->CanSummon()) << "the stale entry holds no place";
  EXPECT_TRUE(first->minions.empty());
  Step();
  // The first mage's clean-up during this frame must not take the minion away from the mage that
  // has it now.
  EXPECT_EQ(second->minions.size(), 1u) << "its new mage keeps it";
}

INSTANTIATE_TEST_SUITE_P(Sides, MageReusedMinion,
                         ::testing::Values(ReusedMinionCase{"by_a_mage_of_the_same_side", false},
                                           ReusedMinionCase{"by_a_mage_of_the_other_side", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MageFixture, PooledMageStartsItsNextLifeWithoutTheOldMinions) {
  RegisterMinionTemplate();
  RegisterTemplate<Wizard>(UnitType::WIZARD, MageTemplate);
  CampaignData::SetUpgradeLevel(CampaignData::U_WIZARD_SUMMON, 0);
  auto* w = dynamic_cast<Wizard*>(Friendly()->Spawn(UnitType::WIZARD, true));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->maxMinions, 2);
  w->SpawnMinion();
  w->SpawnMinion();
  ASSERT_EQ(w->minions.size(), 2u);
  ASSERT_FALSE(w->CanSummon());

  // The minions die, then so does the mage, which goes back to the pool.
  const std::vector<Wizard::SummonedMinion> old = w->minions;
  // The loop runs over a copy, so a change to the mage's own list during the kills cannot upset
  // it.
  for (const auto& m : old) m.unit->Kill(false, 1, false);
  // The mage follows its minions without a frame in between, so it has had no frame of its own in
  // which to drop the two dead entries. Its next life must still begin with none, or both places
  // would be taken.
  w->Kill(false, 1, false);
  w->RemoveWithoutKilling();
  Step();

  auto* again = dynamic_cast<Wizard*>(Friendly()->Spawn(UnitType::WIZARD, true));
  ASSERT_EQ(again, w) << "a pool of one hands out the same mage";
  EXPECT_TRUE(again->minions.empty());
  EXPECT_TRUE(again->CanSummon());
  // Puts the last summon well beyond the 5 s wait, so that only leftover minions could refuse this
  // cast.
  again->lastSummonCast = Now() - 10;
  again->CastSummon();
  EXPECT_EQ(TrackName(again), "Summon");
}

// ---- drag -----------------------------------------------------------------------------------

struct DragCase {
  const char* name;
  const char* body;
  float bodyTime;
  bool stunned;
  // Seconds since the unit last ran. At 0.5 s a minion still has its stopping drag of 5 and at 2 s
  // its static 9, while a mage goes straight to 10.
  float sinceRun;
  bool blocking;
  bool selected;
  float mageDrag, minionDrag;
};

class MageAndMinionDrag : public MageFixture, public ::testing::WithParamInterface<DragCase> {};

// Some results differ by kind: selecting a running mage gives 4 x 0.8 = 3.2 while a minion stays
// at 3, and blocking lowers the running mage to 2 but leaves the minion at 3. Early in a fall both
// have no drag, and late in it both have 4.
TEST_P(MageAndMinionDrag, ByState) {
  const DragCase& c = GetParam();
  // Blocking drag 2 for both, so that the difference shows.
  Wizard* w = MakeMage(Friendly(), 0, kMidY, [](Wizard* u) { u->blockingDrag = 2; });
  Minion* m = MakeMinion(Friendly(), 3);
  for (Unit* u : std::initializer_list<Unit*>{w, m}) {
    PutOnTrack(u, c.body, c.bodyTime);
    if (c.stunned) u->stunEndTime = Now() + 1;
    u->lastRunTime = Now() - c.sinceRun;
    if (c.blocking) u->lastBlockTime = Now();
    // The selection passes from the mage to the minion on the second round. The mage's drag has
    // been worked out by then, so each unit is measured while it is the selected one.
    if (c.selected) Friendly()->selectedUnit = u;
    u->SetAnimationSpeed(0.5f);  // neither divides by the animation speed
    u->UpdateDrag();
  }
  EXPECT_FLOAT_EQ(w->rigidbody2d->drag(), c.mageDrag);
  EXPECT_FLOAT_EQ(m->rigidbody2d->drag(), c.minionDrag);
}

// Mage: running 4, stopping 6 (unused), static 10, blocking 2. Minion: 3, 5, 9, 2.
INSTANTIATE_TEST_SUITE_P(States, MageAndMinionDrag,
                         ::testing::Values(DragCase{"falling_early", "Fall", 0.5f, false, 0, false, false, 0, 0},
                                           DragCase{"falling_late", "Fall", 0.85f, false, 0, false, false, 4, 4},
                                           DragCase{"stunned", "Stand", 0, true, 5, false, false, 4, 3},
                                           DragCase{"running", "Run", 0, false, 0, false, false, 4, 3},
                                           DragCase{"running_blocking", "Run", 0, false, 0, true, false, 2, 3},
                                           DragCase{"running_selected", "Run", 0, false, 0, false, true, 3.2f, 3},
                                           DragCase{"stopped_0_5s_ago", "Stand", 0, false, 0.5f, false, false, 10, 5},
                                           DragCase{"stopped_2s_ago", "Stand", 0, false, 2, false, false, 10, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
