// The damage formula: every multiplier in its order, the number shown, sounds, reflect,
// splash, healing and the price of a unit.
#include <set>
#include <string>

#include "game/core/barricade.h"
#include "tests/game/core/unit_fixture.h"

namespace game::testing {
namespace {

using Kind = Unit::HealthTickKind;

// A blow at a target that faces right (+1): direction -1 hits it in the face, +1 in the back.
constexpr float kFront = -1;
constexpr float kBehind = 1;

// One row of the damage table. The loss and the shown number are separate expectations because the
// health divisors change only the loss: 50 against a divisor of 2 costs 25 health but still shows
// 50.
struct DamageCase {
  const char* name;
  bool targetFriendly;  // the attacker is on the other side
  // Runs after both units exist and before the starting health is read, so it may change either
  // unit, the selection or the difficulty. It may be null when the row needs no special state.
  std::function<void(UnitFixture&, Unit* target, Unit* attacker)> setup;
  float amount;
  float direction;
  DamageKind kind;
  bool withAttacker;
  float expectedLoss;
  Kind expectedKind;
  // The amount after the damage multipliers but before the health divisor, with the fraction cut
  // off: 33.9 shows as 33.
  int expectedShown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase. With it a failing row prints its name instead of a dump of the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamageTable : public UnitFixture, public ::testing::WithParamInterface<DamageCase> {};

// Each row builds a fresh target and attacker on opposite sides, lands one blow and compares the
// health lost, the kind of the first tick and its text.
TEST_P(DamageTable, HealthLossAndNumber) {
  const DamageCase& c = GetParam();
  Team* targetTeam = c.targetFriendly ? Friendly() : Enemy();
  Team* attackerTeam = c.targetFriendly ? Enemy() : Friendly();
  // The largest loss in the table is 100, so with 1000 health no row kills the target and the full
  // loss can be measured.
  Unit* target = MakeUnit(targetTeam, 0, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
  Unit* attacker = MakeUnit(attackerTeam, 1);
  // The meaning of kFront and kBehind depends on this facing. If it changed, the front and back
  // rows would swap their results.
  target->directionFacing = 1;
  // Calling an empty std::function throws, so rows with a null setup have to skip the call.
  if (c.setup) c.setup(*this, target, attacker);
  // Drops whatever was recorded while the units were made and set up, so that the front tick
  // belongs to the blow.
  ticks.clear();

  const float before = target->health;
  target->Damage(c.amount, c.direction, c.withAttacker ? attacker : nullptr, false, true, c.kind);

  EXPECT_NEAR(before - target->health, c.expectedLoss, 1e-3);
  // Has to be an ASSERT: calling front() on an empty container is undefined, so the test must stop
  // here if no tick was recorded.
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front().kind, c.expectedKind);
  EXPECT_EQ(ticks.front().text, std::to_string(c.expectedShown));
}

// Puts the target on its block animation, which is what makes it count as blocking. A frontal blow
// of 50 then costs 15, a factor of 0.3.
void Blocking(UnitFixture&, Unit* target, Unit*) { UnitFixture::PutOnTrack(target, "Block", 1, 0.1f, true); }
// The bonus needs both halves, a zombie target and an attacker whose skin has the flag. A normal
// blow of 50 then becomes 65, a factor of 1.3, and its tick turns into a CRIT.
void UndeadBonusSkin(UnitFixture&, Unit* target, Unit* attacker) {
  target->zombie = true;
  attacker->SetSkin(UnitFixture::SkinWith([](Skin& s) { s.hasBonusToZombie = true; }), 1);
}

// Most rows turn on one factor, so a failure points at that factor. Where two meet they multiply:
// from behind and blocking gives 50 * 2 * 0.3 = 30. The rows with unchanged damage matter as much,
// since they pin down when a factor must not apply.
const DamageCase kDamageCases[] = {
    {"FrontHitTakesTheAmount", false, nullptr, 50, kFront, DamageKind::NORMAL, true, 50, Kind::NORMAL, 50},
    {"BlockTakesThreeTenths", false, Blocking, 50, kFront, DamageKind::NORMAL, true, 15, Kind::NORMAL, 15},
    {"FromBehindTakesDouble", false, nullptr, 50, kBehind, DamageKind::NORMAL, true, 100, Kind::NORMAL, 100},
    {"BehindAndBlockingTakesSixTenths", false, Blocking, 50, kBehind, DamageKind::NORMAL, true, 30, Kind::NORMAL, 30},
    {"StatueIsNeverDoubledFromBehind", false, [](UnitFixture&, Unit* t, Unit*) { t->type = UnitType::STATUE; }, 50,
     kBehind, DamageKind::NORMAL, true, 50, Kind::NORMAL, 50},
    {"NoAttackerIsNeverDoubledFromBehind", false, nullptr, 50, kBehind, DamageKind::NORMAL, false, 50, Kind::NORMAL,
     50},
    {"SelectedAttackerDealsItsMultiplier", false, [](UnitFixture& f, Unit*, Unit* a) { f.Select(a); }, 50, kFront,
     DamageKind::NORMAL, true, 100, Kind::NORMAL, 100},
    {"OpponentHeroDealsItsMultiplier", true, [](UnitFixture& f, Unit*, Unit* a) { f.Enemy()->selectedUnit = a; }, 50,
     kFront, DamageKind::NORMAL, true, 100, Kind::NORMAL, 100},
    {"BarricadeTakesNoSelectedUnitMultiplier", false,
     [](UnitFixture& f, Unit* t, Unit* a) {
       // The type is swapped on a finished swordsman, so only the type check inside the damage
       // formula is exercised. With the attacker selected, any other target here would lose 100.
       t->type = UnitType::BARRICADE;
       f.Select(a);
     },
     50, kFront, DamageKind::NORMAL, true, 50, Kind::NORMAL, 50},
    {"FriendlyTargetTakesDifficultyDamage", true, [](UnitFixture& f, Unit*, Unit*) { f.gc->difficultyModifers.damage = 1.5f; },
     50, kFront, DamageKind::NORMAL, true, 75, Kind::NORMAL, 75},
    {"EnemyTargetIgnoresDifficultyDamage", false, [](UnitFixture& f, Unit*, Unit*) { f.gc->difficultyModifers.damage = 1.5f; },
     50, kFront, DamageKind::NORMAL, true, 50, Kind::NORMAL, 50},
    {"EnemyTargetDividesByDifficultyHealth", false,
     [](UnitFixture& f, Unit* t, Unit*) {
       // The two divisors differ on purpose so that the result tells which one was used: 50 / 2 =
       // 25 is right for an enemy, while 50 / 4 = 12.5 would mean the unit's own multiplier was
       // taken.
       f.gc->difficultyModifers.health = 2;
       t->healthMutliplier = 4;  // not used on the enemy side
     },
     50, kFront, DamageKind::NORMAL, true, 25, Kind::NORMAL, 50},
    {"FriendlyTargetDividesByItsHealthMultiplier", true,
     [](UnitFixture& f, Unit* t, Unit*) {
       // The mirror of the enemy row: 50 / 4 = 12.5 is right for a friendly target, and 25 would
       // mean the difficulty value was used.
       f.gc->difficultyModifers.health = 2;  // not used on the friendly side
       t->healthMutliplier = 4;
     },
     50, kFront, DamageKind::NORMAL, true, 12.5f, Kind::NORMAL, 50},
    {"AttackerDamageMultiplier", false, [](UnitFixture&, Unit*, Unit* a) { a->damageMultiplier = 1.5f; }, 50, kFront,
     DamageKind::NORMAL, true, 75, Kind::NORMAL, 75},
    {"UndeadTakesTheBonusAsACrit", false, UndeadBonusSkin, 50, kFront, DamageKind::NORMAL, true, 65, Kind::CRIT, 65},
    {"FireNeverGetsTheUndeadBonus", false, UndeadBonusSkin, 50, kFront, DamageKind::FIRE, true, 50, Kind::FIRE, 50},
    {"PoisonNeverGetsTheUndeadBonus", false, UndeadBonusSkin, 50, kFront, DamageKind::POISON, true, 50, Kind::POISON,
     50},
    {"TheLivingGetNoUndeadBonus", false,
     [](UnitFixture&, Unit*, Unit* a) { a->SetSkin(UnitFixture::SkinWith([](Skin& s) { s.hasBonusToZombie = true; }), 1); },
     50, kFront, DamageKind::NORMAL, true, 50, Kind::NORMAL, 50},
    {"NumberIsTruncated", false, nullptr, 33.9f, kFront, DamageKind::NORMAL, true, 33.9f, Kind::NORMAL, 33},
};

// The row name becomes part of the test name, so it must be unique and made of letters and digits
// only. That is why these names have no spaces, unlike the trace names in the tests below.
INSTANTIATE_TEST_SUITE_P(Multipliers, DamageTable, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

class UnitDamage : public UnitFixture {};

// The reflected fifth is taken from the health actually lost, not from the incoming amount. A hit
// of 200 on a divisor of 2 costs 100, so the attacker gets 100 * 0.2 = 20, the same as for a plain
// hit of 100.
TEST_F(UnitDamage, ReflectSkinSendsAFifthOfTheDamageBackAsFire) {
  struct Case {
    const char* name;
    float divisor;  // health multiplier of the friendly target
    float hit;
  } cases[] = {{"hit of 100", 1, 100}, {"hit of 200 halved to 100", 2, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* target = MakeUnit(Friendly(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
    target->SetSkin(SkinWith([](Skin& s) { s.hasDamageReflect = true; }), 1);
    target->healthMutliplier = c.divisor;
    Unit* attacker = MakeUnit(Enemy(), 1);
    ticks.clear();
    target->Damage(c.hit, kFront, attacker, false, true, DamageKind::NORMAL);
    EXPECT_FLOAT_EQ(attacker->maxHealth - attacker->health, 20);
    // The target's own tick comes first and the reflected one second. The ASSERT keeps the index
    // below in range.
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1].kind, Kind::FIRE);
  }
}

// The sets are compared exactly, so a sound too many fails just like a missing one. StrikeShield
// is enabled although no row expects it, which lets a wrong choice of strike sound show up.
TEST_F(UnitDamage, OnlyNonFireHitsMakeSounds) {
  EnableSounds({"Pain", "ImpactFlesh", "ImpactStone", "ImpactGeneric", "StrikeGeneric", "StrikeShield"});
  using Set = std::set<std::string>;
  struct Case {
    const char* name;
    DamageKind kind;
    UnitType targetType;
    bool withAttacker;
    Set expected;
  } cases[] = {
      {"normal hit on flesh", DamageKind::NORMAL, UnitType::SWORDSMAN, true,
       {"Pain", "ImpactFlesh", "StrikeGeneric", "ImpactGeneric"}},
      {"poison has no strike", DamageKind::POISON, UnitType::SWORDSMAN, false, {"Pain", "ImpactFlesh", "ImpactGeneric"}},
      {"statue sounds of stone", DamageKind::NORMAL, UnitType::STATUE, true, {"Pain", "StrikeGeneric", "ImpactStone"}},
      {"fire is silent", DamageKind::FIRE, UnitType::SWORDSMAN, true, {}},
      {"fire on a statue is silent", DamageKind::FIRE, UnitType::STATUE, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopSounds();
    Unit* target = MakeUnit(Enemy(), 0, kMidY, c.targetType, [](Unit* u) { u->maxHealth = 1000; });
    Unit* attacker = MakeUnit(Friendly(), -1);
    StopSounds();  // the spawn sounds
    target->Damage(10, kFront, c.withAttacker ? attacker : nullptr, false, true, c.kind);
    EXPECT_EQ(PlayingSounds(), c.expected);
  }
}

// The spearman's block attack replaces the generic strike with the shield strike. Only the two
// strike sounds are enabled, so the pain and impact sounds stay out of the compared set.
TEST_F(UnitDamage, ShieldStrikeOfASpearmanInItsBlockAttack) {
  EnableSounds({"StrikeGeneric", "StrikeShield"});
  Unit* target = MakeUnit(Enemy(), 0);
  Unit* spear = MakeUnit(Friendly(), -1, kMidY, UnitType::SPEARMAN);
  PutOnTrack(spear, "Spearman-Block-Attack2", 0, 0.1f);
  StopSounds();
  target->Damage(10, kFront, spear, false, true, DamageKind::NORMAL);
  EXPECT_EQ(PlayingSounds(), (std::set<std::string>{"StrikeShield"}));
}

TEST_F(UnitDamage, DeadUnitIgnoresDamage) {
  Unit* target = MakeUnit(Enemy(), 0);
  // Writing the field directly gives a unit at zero health without going through a lethal blow.
  // Damage has to return early on it, leaving health at 0 rather than below and recording no tick.
  target->health = 0;
  ticks.clear();
  target->Damage(50, kFront, nullptr, false, true, DamageKind::NORMAL);
  EXPECT_FLOAT_EQ(target->health, 0);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(UnitDamage, UnitWithoutTeamLeavesTeamsAlone) {
  // A null team is a valid state for a unit. Damage still takes the health and stamps the unit,
  // but has no team to stamp and must not fall back on either side.
  Unit* loose = MakeUnit(nullptr, 0, kMidY, UnitType::BARRICADE);
  Unit* attacker = MakeUnit(Friendly(), -1);
  Friendly()->lastDamagedTime = 0;
  Enemy()->lastDamagedTime = 0;
  loose->Damage(30, kFront, attacker, false, true, DamageKind::NORMAL);
  EXPECT_FLOAT_EQ(loose->maxHealth - loose->health, 30);
  EXPECT_FLOAT_EQ(loose->lastDamagedTime, Now());
  EXPECT_FLOAT_EQ(Friendly()->lastDamagedTime, 0);
  EXPECT_FLOAT_EQ(Enemy()->lastDamagedTime, 0);
}

TEST_F(UnitDamage, DamageStampsTheTeamAndTheUnit) {
  Unit* target = MakeUnit(Enemy(), 0);
  StepSeconds(1);
  target->Damage(5, kFront, nullptr, false, false, DamageKind::NORMAL);
  EXPECT_FLOAT_EQ(Enemy()->lastDamagedTime, Now());
  EXPECT_TRUE(target->IsBeingDamaged());
  // The unit counts as being damaged for a limited time after the hit. The window has run out by
  // 2.1 seconds.
  StepSeconds(2.1f);
  EXPECT_FALSE(target->IsBeingDamaged());
}

// No Step runs between the blow and the checks: for a direct call to Damage, death, disabling and
// leaving the team have all happened by the time it returns.
TEST_F(UnitDamage, LethalDamageKillsAndRemovesFromTheTeam) {
  Unit* target = MakeUnit(Enemy(), 0);
  Unit* attacker = MakeUnit(Friendly(), -1);
  target->Damage(target->maxHealth + 1, kFront, attacker, false, true, DamageKind::NORMAL);
  EXPECT_TRUE(target->IsDead());
  EXPECT_FALSE(target->enabled());
  EXPECT_FALSE(Enemy()->IsMember(target));
}

TEST_F(UnitDamage, TwoUnitsStrikingEachOtherInTheSameFrameBothLandTheirBlow) {
  // Skeletons advance one after another; a blow that killed at once would stop the other
  // unit's swing, and the side whose skeleton came first would win every even duel.
  for (bool friendlyFirst : {true, false}) {
    SCOPED_TRACE(friendlyFirst ? "friendly skeleton first" : "enemy skeleton first");
    // The flag changes only the order of creation. The friendly unit stands at 0 and the enemy at
    // 1 in both passes, so any difference in the outcome comes from the order alone.
    Unit* first = MakeUnit(friendlyFirst ? Friendly() : Enemy(), friendlyFirst ? 0.f : 1.f);
    Unit* second = MakeUnit(friendlyFirst ? Enemy() : Friendly(), friendlyFirst ? 1.f : 0.f);
    // Whatever the order, left is the friendly unit and right the enemy, which the membership
    // checks at the end rely on.
    Unit* left = friendlyFirst ? first : second;
    Unit* right = friendlyFirst ? second : first;
    left->FaceDirection(1);
    right->FaceDirection(-1);
    Step();
    for (Unit* u : {left, right}) {
      // With 1 health left, one landed blow is enough to kill, so a survivor means that the other
      // unit's swing was lost.
      u->health = 1;
      u->Attack();
      ASSERT_TRUE(u->IsAttacking(false));
    }
    StepSeconds(0.7f);  // past the swing's "Hit" at 0.6 s
    EXPECT_TRUE(left->IsDead());
    EXPECT_TRUE(right->IsDead());
    EXPECT_FALSE(Friendly()->IsMember(left));
    EXPECT_FALSE(Enemy()->IsMember(right));
  }
}

// A tenth of the damage is stolen and the fraction dropped: 155 gives 15, not 16. The heal is
// first parked in pendingHeal, and the next frame adds it to health, 50 + 15 = 65, and clears it.
TEST_F(UnitDamage, LifeStealHealsTheAttackerOnItsNextFrame) {
  Unit* target = MakeUnit(Enemy(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
  Unit* attacker = MakeUnit(Friendly(), -1);
  attacker->SetSkin(SkinWith([](Skin& s) { s.hasLifeSteal = true; }), 1);
  // Leaves room below the maximum, because an attacker at full health steals nothing.
  attacker->health = 50;
  target->Damage(155, kFront, attacker, false, true, DamageKind::NORMAL);
  EXPECT_EQ(attacker->pendingHeal, 15);
  Step();
  EXPECT_FLOAT_EQ(attacker->health, 65);
  EXPECT_EQ(attacker->pendingHeal, 0);

  attacker->health = attacker->maxHealth;  // at full health nothing is stolen
  target->Damage(100, kFront, attacker, false, true, DamageKind::NORMAL);
  EXPECT_EQ(attacker->pendingHeal, 0);
}

// Burn and freeze take hold only when the attacker is the selected unit, while slow works for any
// attacker. All three states are checked in every row, so an effect that sets off another one is
// caught too.
TEST_F(UnitDamage, SkinEffectsOfTheAttackerLandOnTheTarget) {
  struct Case {
    const char* name;
    std::function<void(Skin&)> flags;
    bool selected;
    bool burnt, slowed, frozen;
  } cases[] = {
      {"burn needs the selected unit", [](Skin& s) { s.hasUserControlledBurn = true; }, false, false, false, false},
      {"selected burns", [](Skin& s) { s.hasUserControlledBurn = true; }, true, true, false, false},
      {"slow from anyone", [](Skin& s) { s.hasSlowWhenDamageEnemy = true; }, false, false, true, false},
      {"freeze needs player control", [](Skin& s) { s.hasUserControlledFreeze = true; }, false, false, false, false},
      {"controlled freezes", [](Skin& s) { s.hasUserControlledFreeze = true; }, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* target = MakeUnit(Enemy(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
    Unit* attacker = MakeUnit(Friendly(), -1);
    attacker->SetSkin(SkinWith(c.flags), 1);
    // Passing null also clears the selection left by the previous row.
    Select(c.selected ? attacker : nullptr);
    target->Damage(10, kFront, attacker, false, true, DamageKind::NORMAL);
    EXPECT_EQ(target->IsBurnt(), c.burnt);
    EXPECT_EQ(target->IsSlowed(), c.slowed);
    EXPECT_EQ(target->IsFrozen(), c.frozen);
  }
}

// The achievement needs a hit from behind and a selected attacker. The two checks that expect it
// locked have to come before the last hit, because nothing in the test locks it again.
TEST_F(UnitDamage, BehindHitByTheControlledUnitUnlocksItsAchievement) {
  Unit* target = MakeUnit(Enemy(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; });
  Unit* attacker = MakeUnit(Friendly(), -1);
  target->Damage(10, kFront, attacker, false, true, DamageKind::NORMAL);
  EXPECT_FALSE(AchievementStore::IsUnlocked(AchievementKind::DAMAGE_FROM_BEHIND));
  target->Damage(10, kBehind, attacker, false, true, DamageKind::NORMAL);
  EXPECT_FALSE(AchievementStore::IsUnlocked(AchievementKind::DAMAGE_FROM_BEHIND));
  Select(attacker);
  target->Damage(10, kBehind, attacker, false, true, DamageKind::NORMAL);
  EXPECT_TRUE(AchievementStore::IsUnlocked(AchievementKind::DAMAGE_FROM_BEHIND));
}

// The swordsman is the exception among these types: its first kill counts only once the sword
// upgrade has been bought, so level 0 stays locked and level 1 unlocks.
TEST_F(UnitDamage, KillsByTheControlledUnitUnlockTheFirstKillOfItsType) {
  struct Case {
    UnitType attackerType;
    int swordUpgrade;
    AchievementKind kind;
    bool unlocked;
  } cases[] = {
      {UnitType::ARCHER, 0, AchievementKind::FIRST_KILL_ARCHER, true},
      {UnitType::SPEARMAN, 0, AchievementKind::FIRST_KILL_SPEARMAN, true},
      {UnitType::WIZARD, 0, AchievementKind::FIRST_KILL_WIZARD, true},
      {UnitType::GIANT, 0, AchievementKind::FIRST_KILL_GIANT, true},
      {UnitType::SWORDSMAN, 0, AchievementKind::FIRST_KILL_SWORDSMAN, false},
      {UnitType::SWORDSMAN, 1, AchievementKind::FIRST_KILL_SWORDSMAN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitTypeName(c.attackerType)) + " sword level " + std::to_string(c.swordUpgrade));
    // An unlock from one row would otherwise still be there in the next and hide a kill that
    // unlocked nothing.
    AchievementStore::ResetState();
    eng::PlayerPrefs::UseInMemory();
    // Set in every row, zero included, so that no level carries over from the row before.
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SWORD, c.swordUpgrade);
    Unit* target = MakeUnit(Enemy(), 0);
    Unit* attacker = MakeUnit(Friendly(), -1, kMidY, c.attackerType);
    Select(attacker);
    target->Damage(1000, kFront, attacker, false, true, DamageKind::NORMAL);
    EXPECT_EQ(AchievementStore::IsUnlocked(c.kind), c.unlocked);
  }
}

TEST_F(UnitDamage, SplashHitsAtMostFourBesidesTheTarget) {
  Unit* attacker = MakeUnit(Friendly(), 0);
  attacker->SetSkin(SkinWith([](Skin& s) { s.hasUserControlledSplash = true; }), 1);
  Select(attacker);
  std::vector<Unit*> crowd;
  // Seven enemies packed 0.05 apart are more than the limit allows, so the cap and not the size of
  // the crowd decides how many are hurt.
  for (int i = 0; i < 7; ++i)
    crowd.push_back(MakeUnit(Enemy(), 1.0f + 0.05f * static_cast<float>(i), kMidY + 0.05f * static_cast<float>(i),
                             UnitType::SWORDSMAN, [](Unit* u) { u->maxHealth = 1000; }));
  // Makes each hit a frontal one. From behind the damage would double and the splash amount
  // checked below would no longer match.
  for (Unit* u : crowd) u->directionFacing = -1;  // facing the attacker
  Unit* hit = attacker->HitWithDamage(50);
  ASSERT_EQ(hit, crowd.front());
  int damaged = 0;
  for (Unit* u : crowd)
    if (u->health < u->maxHealth) ++damaged;
  // One direct hit plus four splash hits makes five, so two of the seven must come away unhurt.
  EXPECT_EQ(damaged, 1 + Unit::USER_CONTROLLED_SPLASH_HIT_LIMIT);
  // The splash is a fifth of the blow, times the controlled unit's own multiplier.
  EXPECT_FLOAT_EQ(crowd[1]->maxHealth - crowd[1]->health, 50 * 0.2f * 2);
  // The list of splash targets must be empty again once the blow is done, so that it holds no
  // pointers to units between attacks.
  EXPECT_TRUE(attacker->splashTargets.empty());
}

TEST_F(UnitDamage, PriceWithBuildCostSkinRoundsHalvesToEven) {
  struct Case {
    int cost;
    bool leaf;
    // The side is the argument of GetCost, not the unit's team, which is null here. The discount
    // applies only when the price is asked for the friendly side.
    bool friendly;
    int expected;
  } cases[] = {
      {125, false, true, 125}, {125, true, true, 112}, {125, true, false, 125},
      {75, true, true, 68},    {105, true, true, 94},  {0, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cost) + (c.leaf ? " leaf" : "") + (c.friendly ? " friendly" : " enemy"));
    Unit* u = MakeUnit(nullptr, 0, kMidY, UnitType::SWORDSMAN, [&](Unit* v) { v->cost = c.cost; });
    if (c.leaf) u->SetSkin(SkinWith([](Skin& s) { s.hasBuildCostDecrease = true; }), 1);
    EXPECT_EQ(u->GetCost(c.friendly), c.expected);
  }
}

// Normally the three modifiers multiply, 1.2 * 1.5 * 2 = 3.6. When the unit is selected and also
// wears the speed skin, a fixed speed replaces the whole product, and the modifiers set below have
// no effect.
TEST_F(UnitDamage, AttackSpeedFromModifiersOrTheControlledSkin) {
  struct Case {
    const char* name;
    bool speedSkin, controlled;
    float expected;
  } cases[] = {
      {"modifiers multiply", false, false, 1.2f * 1.5f * 2},
      {"skin without control", true, false, 1.2f * 1.5f * 2},
      {"control without skin", false, true, 1.2f * 1.5f * 2},
      {"controlled with skin", true, true, Unit::USER_CONTROLLED_ATTACK_SPEED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0);
    u->attackSpeedModifier = 1.2f;
    u->SetRunOverrideModifier(1.5f);
    u->SetCustomAttackSpeedModifier(2);
    if (c.speedSkin) u->SetSkin(SkinWith([](Skin& s) { s.hasUserControlledSpeedAndAttackSpeed = true; }), 1);
    Select(c.controlled ? u : nullptr);
    EXPECT_FLOAT_EQ(u->AttackSpeed(), c.expected);
  }
}

// ---- healing ----------------------------------------------------------------------------------

TEST_F(UnitDamage, HealNeverLowersHealthAndSkipsTheDead) {
  // The tick shows the amount asked for, not the health gained: healing 30 at 90 health adds 10
  // but shows 30. A negative amount leaves health alone yet still shows its number, while zero and
  // dead units give no tick at all.
  struct Case {
    const char* name;
    float health;
    int amount;
    float expected;
    bool shown;
  } cases[] = {
      {"heals", 50, 30, 80, true},
      {"stops at the maximum", 90, 30, 100, true},
      {"extra health above the maximum stays", 120, 10, 120, true},
      {"a negative amount lowers nothing", 60, -10, 60, true},
      {"zero does nothing", 60, 0, 60, false},
      {"the dead stay dead", 0, 10, 0, false},
      {"below zero stays dead", -5, 10, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0);
    // Set directly so that a row can start above the maximum or below zero.
    u->health = c.health;
    ticks.clear();
    u->Heal(c.amount, false);
    EXPECT_FLOAT_EQ(u->health, c.expected);
    ASSERT_EQ(ticks.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(ticks[0].kind, Kind::HEALING);
      EXPECT_EQ(ticks[0].text, std::to_string(c.amount));
    }
  }
}

// Near an edge the number is pulled inwards, and not by the same distance on both sides: 1.4 from
// the left edge and 1 from the right.
TEST_F(UnitDamage, HealNumberStaysInsideTheScreenEdges) {
  struct Case {
    float x;
    float expected;
    // Tight at the edges, where the clamp fixes the position, and loose in the middle, where the
    // number only has to appear near the unit.
    float tolerance;
  } cases[] = {{-kEdgeX, -kEdgeX + 1 + 0.4f, 1e-4f}, {0, 0, 0.3f}, {kEdgeX, kEdgeX - 1, 1e-4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Unit* u = MakeUnit(Friendly(), c.x);
    u->health = 10;
    ticks.clear();
    u->Heal(5, false);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0].position.x, c.expected, c.tolerance);
    EXPECT_EQ(ticks[0].direction, -1);  // against the way the unit faces
  }
}

// The second argument of Heal decides whether poison is cured. The plain heal has to come first,
// since after the cure there would be no poison left to test it on.
TEST_F(UnitDamage, HealCuresPoisonOnlyWhenAsked) {
  Unit* u = MakeUnit(Friendly(), 0);
  u->health = 10;
  u->Poison(3);
  u->Heal(5, false);
  EXPECT_TRUE(u->IsPoisoned());
  u->Heal(5, true);
  EXPECT_FALSE(u->IsPoisoned());
}

}  // namespace
}  // namespace game::testing
