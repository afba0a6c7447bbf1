// The healer and its AI: whom it picks as patient, what one heal restores, a patient that dies
// or changes sides during the swing, the glow and sound after the first second, and the
// vanishing on death.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "game/ai/healer_ai.h"
#include "game/units/ruruz.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {
namespace {

// An unnamed namespace is private to its source file, so this helper is defined again here. It
// lets a failing PatientCase show its name instead of a dump of its whole scene.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HealerTest : public UnitsFixture {
 public:
  // A healer template with round numbers: maxHealth 100, heals 40 within 2 units.
  static void HealerTemplate(Ruruz* r) {
    r->maxHealth = r->health = 100;
    r->formationGroup = GroupKind::HEALERS;
    r->attackRange = r->attackRangeSecondLine = 2;
    r->attackDamage = 0;
    r->healAmount = 40;
    r->runningDrag = 4;
    r->stoppingDrag = 6;
    r->staticDrag = 10;
  }

  Ruruz* MakeHealer(Team* team, float x, float y = kMidY) {
    auto* r = BuildUnitObject<Ruruz>(x, y, UnitType::RURUZ, HealerTemplate);
    JoinTeam(r, team);
    return r;
  }

  static HealerAi* AiOf(Ruruz* r) { return dynamic_cast<HealerAi*>(r->ai.get()); }

  // Runs the target choice often enough that every unit of the side has been examined.
  static void ChooseOften(Ruruz* r, int times = 300) {
    for (int i = 0; i < times; ++i) r->ai->ChooseTarget();
  }

  // Starts the swing and steps past its "Hit".
  static void SwingOnce(Ruruz* r) {
    // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with its
    // own checks.
    r->Attack();
    ASSERT_EQ(TrackName(r), "Attack");
    StepSeconds(0.6f);
  }
};

// ---- choosing the patient -------------------------------------------------------------------

// One unit of the scene: side, x offset from the healer, health of 100, and what it is.
struct Someone {
  enum Kind { ALLY, ENEMY, DEAD_ALLY, STATUE, GARRISONED_ALLY } kind;
  // The healer stands at 0, so this is the unit's x as well. A garrisoned ally is moved behind its
  // wall afterwards, and its offset no longer counts.
  float dx;
  float health;
};

struct PatientCase {
  const char* name;
  std::vector<Someone> scene;
  int expected;  // index into the scene, -1 for no patient
};

class HealerChoice : public HealerTest, public ::testing::WithParamInterface<PatientCase> {};

TEST_P(HealerChoice, PicksTheMostWoundedAllyInRange) {
  const PatientCase& c = GetParam();
  Ruruz* healer = MakeHealer(Friendly(), 0);
  ASSERT_NE(AiOf(healer), nullptr) << "a healer is driven by the healer AI";
  Friendly()->command = Team::ArmyCommand::ATTACK;  // no wall holds anyone back
  std::vector<Unit*> made;
  for (const Someone& s : c.scene) {
    Team* team = s.kind == Someone::ENEMY ? Enemy() : Friendly();
    Swordsman* u = MakeSwordsman(team, s.dx);
    // Even the statue is a swordsman, retagged once it has joined the team, so the type tag is
    // what must keep it from being picked.
    if (s.kind == Someone::STATUE) u->type = UnitType::STATUE;
    if (s.kind == Someone::GARRISONED_ALLY) {
      u->Garrison();
      u->SetPosition({-kWallX - 2, kMidY, 0});  // behind its wall
    }
    // Health is written directly, with no Damage call, so no death is played out: the dead ally
    // keeps its place in the team with 0 health, and the choice itself has to pass over it.
    u->health = s.kind == Someone::DEAD_ALLY ? 0 : s.health;
    made.push_back(u);
  }

  ChooseOften(healer);

  // The -1 is tested before the cast to size_t, which would turn it into a huge index.
  Unit* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
  EXPECT_EQ(healer->ai->target.get(), expected);
}

// An ally 3 away is picked although the attack range is 2, so the healer looks further than it can
// reach. The limit lies between that 3 and the 6 of the last scene, where a lone ally with 10
// health is left alone.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HealerChoice,
    ::testing::Values(
        PatientCase{"most_wounded_of_three", {{Someone::ALLY, 1, 80}, {Someone::ALLY, -1, 30}, {Someone::ALLY, 2, 60}}, 1},
        PatientCase{"nobody_wounded", {{Someone::ALLY, 1, 100}, {Someone::ALLY, 2, 100}}, -1},
        PatientCase{"a_wounded_enemy_is_never_healed", {{Someone::ENEMY, 1, 10}, {Someone::ALLY, 2, 100}}, -1},
        PatientCase{"the_dead_are_never_picked", {{Someone::DEAD_ALLY, 1, 0}, {Someone::ALLY, 1, 90}}, 1},
        PatientCase{"statues_are_not_patients", {{Someone::STATUE, 1, 20}, {Someone::ALLY, 1, 90}}, 1},
        PatientCase{"garrisoned_allies_heal_at_home", {{Someone::GARRISONED_ALLY, 0, 20}, {Someone::ALLY, 1, 90}}, 1},
        // Farther than the search distance: the nearer, less wounded ally.
        PatientCase{"out_of_range_is_ignored", {{Someone::ALLY, 7, 10}, {Someone::ALLY, -3, 70}}, 1},
        PatientCase{"only_one_far_away", {{Someone::ALLY, -6, 10}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealerTest, KeepsItsPatientUntilHealedAndSwitchesOnlyForAClearlyWorseOne) {
  Ruruz* healer = MakeHealer(Friendly(), 0);
  Swordsman* patient = MakeSwordsman(Friendly(), 1);
  patient->health = 50;
  ChooseOften(healer);
  ASSERT_EQ(healer->ai->target.get(), patient);

  // Within reach, a rival must be 20 % worse off: 45 % against 50 % is not enough.
  Swordsman* rival = MakeSwordsman(Friendly(), 1.5f);
  // 50 / 45 = 1.11 stays below the needed 1.2, so the present patient is kept even though the
  // rival is worse off.
  rival->health = 45;
  ChooseOften(healer);
  EXPECT_EQ(healer->ai->target.get(), patient);
  rival->health = 40;  // 50 / 40 = 1.25 > 1.2
  ChooseOften(healer);
  EXPECT_EQ(healer->ai->target.get(), rival);

  // Healed to full, the patient is dropped at the next choice.
  rival->health = rival->maxHealth;
  // Both have to be at full health here: the first patient, left at 50, would still be a wounded
  // ally in reach and could be chosen next.
  patient->health = patient->maxHealth;
  healer->ai->ChooseTarget();
  EXPECT_EQ(healer->ai->target.get(), nullptr);
}

TEST_F(HealerTest, StrikesOnlyAWoundedAllyWithinItsAttackRange) {
  Ruruz* healer = MakeHealer(Friendly(), 0);
  Swordsman* near = MakeSwordsman(Friendly(), 1.5f);
  Swordsman* far = MakeSwordsman(Friendly(), 2.5f);
  Swordsman* enemy = MakeSwordsman(Enemy(), 1);
  // The enemy stands well inside the range, at 1, and is just as wounded, so its side is what
  // rules it out. A null unit, tried last, is accepted and answered with false.
  near->health = far->health = enemy->health = 50;
  HealerAi* ai = AiOf(healer);
  EXPECT_TRUE(ai->InAttackRange(near, healer));
  EXPECT_FALSE(ai->InAttackRange(far, healer)) << "beyond the range of 2";
  EXPECT_FALSE(ai->InAttackRange(enemy, healer));
  near->health = near->maxHealth;
  EXPECT_FALSE(ai->InAttackRange(near, healer)) << "nothing to heal";
  EXPECT_FALSE(ai->InAttackRange(nullptr, healer));
}

// ---- the heal -------------------------------------------------------------------------------

struct HealCase {
  const char* name;
  // True for a healer selected through the ui, which restores one and a half times its healAmount.
  bool controlled;
  float healAmount;
  float healthAfter;  // from 20 of 100
};

class HealerHeal : public HealerTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealerHeal, OneSwingRestoresTheAmountAndCuresPoison) {
  const HealCase& c = GetParam();
  Ruruz* healer = MakeHealer(Friendly(), 0);
  healer->healAmount = c.healAmount;
  if (c.controlled) ui->SetUnitSelected(healer);
  Swordsman* patient = MakeSwordsman(Friendly(), 1);
  patient->health = 20;
  patient->poisonDamage = 5;
  patient->lastPoisonTime = Now();  // no tick before the heal
  healer->ai->target = patient;

  SwingOnce(healer);

  EXPECT_FLOAT_EQ(patient->health, c.healthAfter);
  EXPECT_EQ(patient->poisonDamage, 0);
}

// From 20, the AI's 40 leads to 60. Control makes it 40 x 1.5 = 60, which leads to 80. An amount
// of 40.9 counts as 40. With 90 x 1.5 = 135 the sum would be 155, and it stops at maxHealth, 100.
INSTANTIATE_TEST_SUITE_P(Amounts, HealerHeal,
                         ::testing::Values(HealCase{"ai_heals_40", false, 40, 60},
                                           HealCase{"controlled_heals_half_again", true, 40, 80},
                                           HealCase{"fraction_is_truncated", false, 40.9f, 60},
                                           HealCase{"never_above_the_maximum", true, 90, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LostPatientCase {
  const char* name;
  // STAYS is the yardstick: nothing happens to the patient, and the heal takes it from 30 to 70.
  // The other values part healer and patient in different ways.
  enum { STAYS, DIES, CHANGES_SIDES, NO_TARGET } what;
  float healthAfter;  // from 30
};

class HealerLostPatient : public HealerTest, public ::testing::WithParamInterface<LostPatientCase> {};

TEST_P(HealerLostPatient, APatientLostBeforeTheHitIsNotHealed) {
  const LostPatientCase& c = GetParam();
  Ruruz* healer = MakeHealer(Friendly(), 0);
  Swordsman* patient = MakeSwordsman(Friendly(), 1);
  // The bystander is wounded and within the range of 2, a fit patient himself, so a heal that fell
  // back on some other ally would show up on him.
  Swordsman* bystander = MakeSwordsman(Friendly(), 1.2f);
  patient->health = 30;
  bystander->health = 30;
  if (c.what != LostPatientCase::NO_TARGET) healer->ai->target = patient;

  healer->Attack();
  ASSERT_EQ(TrackName(healer), "Attack");
  // This runs after the swing has begun and before time moves on to its "Hit", so the state of the
  // patient has to count when the hit lands, not when the swing starts.
  switch (c.what) {
    case LostPatientCase::DIES:
      patient->Damage(1000, -1, nullptr, false, false, DamageKind::NORMAL);
      ASSERT_TRUE(patient->IsDead());
      break;
    case LostPatientCase::CHANGES_SIDES:
      // The change of sides is done by hand: out of the old list, then the team pointer, then into
      // the new list. Leaving one out would make the unit and the lists disagree on where it
      // belongs.
      Friendly()->RemoveUnit(patient);
      patient->team = Enemy();
      Enemy()->units.emplace_back(patient);
      break;
    default:
      break;
  }
  StepSeconds(0.6f);

  // The killing blow of 1000 may push health below zero, so it is clamped before being compared
  // with 0.
  EXPECT_FLOAT_EQ(std::max(patient->health, 0.f), c.healthAfter);
  EXPECT_FLOAT_EQ(bystander->health, 30) << "the heal never goes to someone else";
  EXPECT_FLOAT_EQ(healer->health, 100);
}

INSTANTIATE_TEST_SUITE_P(Paths, HealerLostPatient,
                         ::testing::Values(LostPatientCase{"patient_stays", LostPatientCase::STAYS, 70},
                                           LostPatientCase{"patient_dies", LostPatientCase::DIES, 0},
                                           LostPatientCase{"patient_changes_sides", LostPatientCase::CHANGES_SIDES, 30},
                                           LostPatientCase{"no_patient", LostPatientCase::NO_TARGET, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealerTest, TheHealerNeverDamagesAnEnemyInFront) {
  Ruruz* healer = MakeHealer(Friendly(), 0);
  Swordsman* enemy = MakeSwordsman(Enemy(), 1);
  SwingOnce(healer);
  EXPECT_FLOAT_EQ(enemy->health, 100);
}

TEST_F(HealerTest, TheSelectedHealerKeepsChoosingItsPatient) {
  Ruruz* healer = MakeHealer(Friendly(), 0);
  Swordsman* patient = MakeSwordsman(Friendly(), 1);
  patient->health = 40;
  ui->SetUnitSelected(healer);
  StepSeconds(2);  // the driver is off: only the healer's own frame chooses
  EXPECT_EQ(healer->ai->target.get(), patient);
}

// ---- glow, sound and death ------------------------------------------------------------------

TEST_F(HealerTest, TheGlowAndSoundWaitForTheFirstSecond) {
  EnableSounds({"StrikeHeal"});
  auto glow = RegisterEffect("RuruzHeal");
  Ruruz* healer = MakeHealer(Friendly(), 0);
  healer->strikeSound = "StrikeHeal";
  Swordsman* patient = MakeSwordsman(Friendly(), 1);
  patient->health = 10;
  healer->ai->target = patient;

  SwingOnce(healer);  // within a second of Init
  EXPECT_FLOAT_EQ(patient->health, 50) << "the early swing heals all the same";
  EXPECT_EQ(ActiveInstances(*glow), 0);
  EXPECT_EQ(PlayingSounds().count("StrikeHeal"), 0u);

  StepSeconds(1);  // the swing is over and a second has passed
  // The patient is at 50 by now and still wounded. Glow and sound are checked with no step after
  // Attack, so they belong to the start of the swing and not to its "Hit".
  healer->Attack();
  ASSERT_EQ(ActiveInstances(*glow), 1);
  EXPECT_EQ(PlayingSounds().count("StrikeHeal"), 1u);
  eng::GameObject* fx = glow->instances.front().get();
  const eng::Vector3 at = healer->transform()->position();
  // With d at -1 the glow sits 1.15 to the left of the healer and has an x scale of -3, which
  // flips the image, while the y scale stays 3.
  const float d = healer->directionFacing;
  EXPECT_NEAR(fx->transform()->position().x, at.x + 1.15f * d, 1e-4f);
  EXPECT_NEAR(fx->transform()->position().y, at.y + 2, 1e-4f);
  EXPECT_FLOAT_EQ(fx->transform()->localScale().x, 3 * d) << "mirrored to the facing side";
  EXPECT_FLOAT_EQ(fx->transform()->localScale().y, 3);
}

TEST_F(HealerTest, AKilledHealerVanishesAndComesBackVisibleFromThePool) {
  auto puff = RegisterEffect("RuruzDeath");
  RegisterTemplate<Ruruz>(UnitType::RURUZ, HealerTemplate);
  auto* healer = dynamic_cast<Ruruz*>(Friendly()->Spawn(UnitType::RURUZ, true));
  ASSERT_NE(healer, nullptr);
  ASSERT_TRUE(healer->skeletonRenderer->enabled());

  healer->Damage(1000, -1, nullptr, false, false, DamageKind::NORMAL);
  ASSERT_TRUE(healer->IsDead());
  // The skeleton is hidden at once, but the game object is left to wait for the pool, so hiding
  // and pooling are two separate steps.
  EXPECT_FALSE(healer->skeletonRenderer->enabled()) << "no body is left to see";
  ASSERT_EQ(ActiveInstances(*puff), 1);
  EXPECT_EQ(puff->instances.front()->transform()->position().x, healer->transform()->position().x);

  StepSeconds(26);  // the body is put back into the pool
  ASSERT_FALSE(healer->gameObject()->activeSelf());
  // The same object returns, now on the enemy side. Reuse has to undo the death: the skeleton is
  // shown again and health is back at 100, with the healer AI in place.
  auto* again = dynamic_cast<Ruruz*>(Enemy()->Spawn(UnitType::RURUZ, true));
  ASSERT_EQ(again, healer) << "a pool of one hands out the same healer";
  EXPECT_TRUE(again->skeletonRenderer->enabled());
  EXPECT_NE(dynamic_cast<HealerAi*>(again->ai.get()), nullptr);
  EXPECT_FLOAT_EQ(again->health, 100);
}

}  // namespace
}  // namespace game::testing
