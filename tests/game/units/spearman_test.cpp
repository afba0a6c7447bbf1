// Spear infantry: armory upgrades over the template values, the passive parry, the throw and
// the sword it fights on with until the spear is back, and the madness.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/slot.h"
#include "game/ai/spear_ai.h"
#include "game/units/spear_upgrade_picker.h"
#include "tests/game/levels/levels_test_support.h"
#include "tests/game/units/spear_fixture.h"

namespace game::testing {
namespace {

// One printer serves every parameter struct in this file. The constraint limits it to types with a
// name member, so other types keep GoogleTest's own printing.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- armory upgrades ------------------------------------------------------------------------

struct UpgradeCase {
  const char* name;
  bool friendly;
  int spearLevel, shieldLevel, helmetLevel;
  // Expected results after the upgrades, not inputs.
  float maxHealth, attackDamage, blockChance;
};

class SpearmanUpgrades : public SpearFixture, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(SpearmanUpgrades, StatsComeFromTheTemplateAndTheFriendlyArmory) {
  const UpgradeCase& c = GetParam();
  // The levels are stored before the unit is made, because it comes out of MakeSpearman with its
  // upgraded stats: life 0 checks them without a further call.
  CampaignData::SetUpgradeLevel(CampaignData::U_SPEARMAN_SPEAR, c.spearLevel);
  CampaignData::SetUpgradeLevel(CampaignData::U_SPEARMAN_SHIELD, c.shieldLevel);
  CampaignData::SetUpgradeLevel(CampaignData::U_SPEARMAN_HELMET, c.helmetLevel);
  Spearman* s = MakeSpearman(c.friendly ? Friendly() : Enemy(), 0);
  // A second life of the same unit starts from the template again.
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE("life " + std::to_string(life));
    // Init must work from the stored template and not from the current stats. With spear level 3,
    // attack damage goes from 40 to 64; applying the upgrade to that 64 again would give 64 + 64 *
    // 0.2 * 3 = 102.4.
    if (life == 1) s->Init(s->GetTeam());
    EXPECT_FLOAT_EQ(s->maxHealth, c.maxHealth);
    // Each life also starts with health filled to the upgraded maximum, 320 in the second row, and
    // not to the template's 200.
    EXPECT_FLOAT_EQ(s->health, c.maxHealth);
    EXPECT_FLOAT_EQ(s->attackDamage, c.attackDamage);
    EXPECT_FLOAT_EQ(s->spearmanBlockChance, c.blockChance);
  }
  EXPECT_NE(dynamic_cast<SpearAi*>(s->ai.get()), nullptr) << "a spear unit is driven by the spear AI";
}

// Template: maxHealth 200, attackDamage 40, block chance 0.1.
INSTANTIATE_TEST_SUITE_P(Levels, SpearmanUpgrades,
                         ::testing::Values(UpgradeCase{"friendly_none", true, 0, 0, 0, 200, 40, 0.1f},
                                           // 200 * 0.2 * 2 + 200 + 200 * 0.2 * 1; 40 + 40 * 0.2 * 3.
                                           UpgradeCase{"friendly_spear3_shield2_helmet1", true, 3, 2, 1, 320, 64, 0.3f},
                                           // Damage is rounded down: 40 + 40 * 0.2 * 1 = 48, 2 * 0.2 * 40 = 16.
                                           UpgradeCase{"friendly_spear1", true, 1, 0, 0, 200, 48, 0.1f},
                                           UpgradeCase{"enemy_keeps_template", false, 3, 2, 1, 200, 40, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the parry ------------------------------------------------------------------------------

struct ParryCase {
  const char* name;
  float blockChance;
  bool blockable;
  bool fromBehind;
  bool attacking;  // the spear unit is in the middle of a thrust
  bool parried;
};

class SpearmanParry : public SpearFixture, public ::testing::WithParamInterface<ParryCase> {};

TEST_P(SpearmanParry, ParriedHitsShowTheTickAndCostNoHealth) {
  const ParryCase& c = GetParam();
  // Keeps the pool of the parry effect, so that its active instances can be counted after the hit.
  auto ticks = RegisterEffect("BlockTick");
  EnableSounds({"ImpactShield", "ImpactFlesh"});
  Spearman* s = MakeSpearman(Friendly(), 0, kMidY, [&](Spearman* u) { u->spearmanBlockChance = c.blockChance; });
  Unit* foe = MakeSpearman(Enemy(), c.fromBehind ? -1.f : 1.f);
  if (c.attacking) PutOnTrack(s, "Attack", 0.2f);

  // The direction of the hit points away from the foe: a foe at x 1 strikes toward -1, one at x -1
  // strikes toward 1. An unblockable case also changes the damage kind to fire.
  s->Damage(30, c.fromBehind ? 1.f : -1.f, foe, false, c.blockable, c.blockable ? DamageKind::NORMAL : DamageKind::FIRE);

  // A parry is all or nothing: health stays at exactly 200. The effect and the shield sound must
  // agree with it, so a hit that costs health shows neither.
  EXPECT_EQ(s->health == 200, c.parried);
  EXPECT_EQ(ActiveInstances(*ticks), c.parried ? 1 : 0);
  EXPECT_EQ(PlayingSounds().count("ImpactShield"), c.parried ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpearmanParry,
    ::testing::Values(ParryCase{"certain_parry", 1, true, false, false, true},
                      // The parry is passive: it needs no raised shield and no facing.
                      ParryCase{"from_behind", 1, true, true, false, true},
                      ParryCase{"while_thrusting", 1, true, false, true, true},
                      // Burns, poison and reflected damage come unblockable.
                      ParryCase{"unblockable", 1, false, false, false, false},
                      ParryCase{"no_chance", 0, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpearFixture, AboutThreeInTenDirectHitsAreParriedAtChance03) {
  Spearman* s = MakeSpearman(Friendly(), 0, kMidY, [](Spearman* u) {
    u->spearmanBlockChance = 0.3f;
    // A thousand hits of 10 cost at most 10000, so the unit outlives the loop. At a million a
    // float still resolves steps far smaller than 10, so an unparried hit always changes the
    // health.
    u->maxHealth = u->health = 1e6f;
  });
  Unit* foe = MakeSpearman(Enemy(), 1);
  int parried = 0;
  constexpr int kHits = 1000;
  for (int i = 0; i < kHits; ++i) {
    // Read again on each pass, because the hits that get through keep lowering the health.
    const float before = s->health;
    s->Damage(10, -1, foe, false, true, DamageKind::NORMAL);
    parried += s->health == before ? 1 : 0;
  }
  // Binomial(1000, 0.3): the standard deviation is about 14.5.
  EXPECT_GT(parried, 250);
  // The expected count is 300, so the bounds lie 50 away on both sides, roughly 3.4 standard
  // deviations.
  EXPECT_LT(parried, 350);
}

// ---- the throw ------------------------------------------------------------------------------

TEST_F(SpearFixture, ThrowEmptiesTheHandThenTheSwordIsDrawnAndTheSpearComesBackAfterTenSeconds) {
  Spearman* s = MakeSpearman(Friendly(), 0);
  ASSERT_EQ(SlotShows(s, "weapon"), "spear");

  ASSERT_TRUE(s->ThrowSpear());
  EXPECT_EQ(TrackName(s), "Throw");
  EXPECT_TRUE(s->IsThrowingSpear());
  EXPECT_TRUE(s->IsAttacking(true)) << "a throw counts as an attack";
  EXPECT_FALSE(s->ThrowSpear()) << "no second throw while the first one is under way";

  // The rig's throw lasts 1 s and its "Hit" event comes at 0.5 s, so ThrowSpear only starts the
  // animation and the spear leaves later, well inside this limit.
  ASSERT_TRUE(StepUntil([&] { return s->spearThrown; }, 1));
  const float thrown = s->spearThrowTime;
  // A throw counts as the side's ranged attack; this is the same team field the spear AI test
  // stamps to simulate a volley.
  EXPECT_FLOAT_EQ(Friendly()->lastRangedAttackTime, thrown);
  EXPECT_EQ(SlotShows(s, "weapon"), "") << "the spear has left the hand";
  EXPECT_FLOAT_EQ(s->attackRangeMultiplier, Spearman::SWORD_RANGE_MULTIPLIER);

  // Waits for the first attachment of any kind after the empty hand, so the next check would catch
  // the spear returning before the sword is drawn.
  ASSERT_TRUE(StepUntil([&] { return !SlotShows(s, "weapon").empty(); }, 1));
  EXPECT_EQ(SlotShows(s, "weapon"), "sword");
  // The draw can only be noticed on a frame boundary, hence a tolerance of one time step plus
  // rounding.
  EXPECT_NEAR(Now() - thrown, Spearman::DRAW_SWORD_DELAY, kDt + 1e-4f);

  // The wait outlasts the 1 s animation, so the refusal below comes from the missing spear and not
  // from a throw still under way.
  StepSeconds(2);  // the throw animation is over
  EXPECT_FALSE(s->IsAttacking(false));
  EXPECT_FALSE(s->ThrowSpear()) << "the spear is away";
  EXPECT_TRUE(s->spearThrown);

  // The limit runs from here, more than 2 s after the release; the two checks that follow measure
  // the return from the release itself.
  ASSERT_TRUE(StepUntil([&] { return !s->spearThrown; }, 10));
  EXPECT_GT(Now() - thrown, Spearman::SPEAR_RETURN_TIME);
  EXPECT_LT(Now() - thrown, 10.1f);
  EXPECT_EQ(SlotShows(s, "weapon"), "spear");
  EXPECT_FLOAT_EQ(s->attackRangeMultiplier, 1);
  EXPECT_TRUE(s->ThrowSpear()) << "with the spear back a new throw may start";
}

struct LaunchCase {
  const char* name;
  float facing;
  bool selected;  // the spear unit is its side's selected unit
  bool madness;
  float damage;   // the spear's damage
};

class SpearLaunch : public SpearFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(SpearLaunch, TheSpearLeavesFiveDegreesUpTowardTheFacingSide) {
  const LaunchCase& c = GetParam();
  // The pool has to exist before the throw, since the spear is taken from it at the release.
  auto pool = RegisterSpearPool();
  Spearman* s = MakeSpearman(Friendly(), 0);
  s->FaceDirection(c.facing);
  if (c.selected) ui->SetUnitSelected(s);
  if (c.madness) GiveSpell(Friendly(), ItemType::SPEARMAN_MADNESS);
  // Guards the setup: the damage expected below depends on whether the unit really is the selected
  // one.
  ASSERT_EQ(s->IsTeamSelected(), c.selected);
  ASSERT_TRUE(s->ThrowSpear());
  ASSERT_TRUE(StepUntil([&] { return s->spearThrown; }, 1));

  ASSERT_EQ(ActiveInstances(*pool), 1);
  eng::GameObject* go = pool->instances.front().get();
  auto* spear = go->GetComponent<Arrow>();
  EXPECT_FLOAT_EQ(spear->damage, c.damage) << "the madness never raises the spear";
  EXPECT_EQ(spear->selectedBonusApplied, c.selected);
  EXPECT_EQ(spear->team.get(), Friendly());
  EXPECT_FLOAT_EQ(spear->launchY, s->y());
  EXPECT_EQ(spear->shooter.get(), s);
  const eng::Vector2 v = spear->body->velocity();
  // Multiplying x by the facing mirrors a throw to the left onto the right, so both directions are
  // compared with the same positive angle.
  const float angle = std::atan2(v.y, v.x * c.facing) * 180 / eng::Mathf::PI;
  // At speed 12 and 5 degrees the upward part is only about 1.05, so a single frame of gravity
  // already shows in the angle.
  EXPECT_NEAR(angle, Spearman::THROW_ANGLE_DEGREES, 0.6f) << "a frame of gravity bends it a little";
  // The speed is the projectileSpeed of 12 set on the pooled spear.
  EXPECT_NEAR(v.magnitude(), 12, 0.1f);
  EXPECT_EQ(eng::Mathf::Sign(go->transform()->position().x - s->x()), c.facing) << "it leaves from the throwing arm";
  auto* picker = go->GetComponent<SpearUpgradePicker>();
  // Both looks start active in the pooled object, so the launch itself must have picked index 1,
  // the look for flight.
  EXPECT_FALSE(picker->spears[0]->activeSelf());
  EXPECT_TRUE(picker->spears[1]->activeSelf());
}

// Every row starts from the template's spearDamage of 60. Selection makes it 120, while the
// madness leaves it at 60 although it raises the thrusts of the same side.
INSTANTIATE_TEST_SUITE_P(Cases, SpearLaunch,
                         ::testing::Values(LaunchCase{"to_the_right", 1, false, false, 60},
                                           LaunchCase{"to_the_left", -1, false, false, 60},
                                           LaunchCase{"selected_doubles_it", 1, true, false, 120},
                                           LaunchCase{"madness_keeps_it", 1, false, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The selected unit's bonus is counted once: the launch doubles the spear's damage, and the
// hit itself adds nothing more, while the unit's own thrusts keep their bonus.
TEST_F(SpearFixture, ASelectedUnitsSpearDealsItsBonusOnce) {
  RegisterSpearPool();
  // The unselected unit goes first, so its pass runs before any selection has been made.
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    Spearman* s = MakeSpearman(Friendly(), selected ? -10.f : 0.f, kMidY, [](Spearman* u) {
      // Without a head shot bonus the damage does not depend on where the spear strikes the
      // target.
      u->headShotBonusDamage = 0;
    });
    s->FaceDirection(1);
    Swordsman* foe = SpearTarget(Enemy(), s->x() + 4);
    if (selected) ui->SetUnitSelected(s);
    ASSERT_TRUE(s->ThrowSpear());
    // The release comes after 0.5 s and the flight over 4 units at speed 12 takes about a third of
    // a second, so 2 s leave ample room.
    ASSERT_TRUE(StepUntil([&] { return foe->health < foe->maxHealth; }, 2)) << "the spear never struck";
    // Counting the bonus both at launch and at the hit would give 240 instead of 120.
    EXPECT_FLOAT_EQ(foe->maxHealth - foe->health, selected ? 120 : 60);
    // The mark that the launch already held the bonus must not outlast the spear's hit, or it
    // could affect the thrust measured below.
    EXPECT_FALSE(s->launcherAppliedSelectedBonus);

    // Taken after the spear has struck, so that the difference below holds the thrust alone.
    const float before = foe->health;
    // The target stood 4 away for the throw; 1 unit brings it within reach of a thrust.
    foe->SetPosition({s->x() + 1, kMidY, 0});
    StepSeconds(1.5f);  // the throw is over
    s->FaceDirection(1);
    s->HitWithDamage(s->attackDamage);
    EXPECT_FLOAT_EQ(before - foe->health, selected ? 80 : 40) << "a thrust of the selected unit keeps its bonus";
    // Both units leave the field, so the next pass meets only the pair it creates.
    foe->RemoveWithoutKilling();
    s->RemoveWithoutKilling();
  }
}

TEST_F(SpearFixture, ThrowingIsRefusedWhileTheUnitMayNotAttack) {
  Spearman* s = MakeSpearman(Friendly(), 0);
  s->Stun(3, false);
  EXPECT_FALSE(s->ThrowSpear());
  // A refusal must also leave the animation alone, not merely return false.
  EXPECT_NE(TrackName(s), "Throw");
}

struct ReturnCase {
  const char* name;
  float x;           // the friendly wall is at -10
  bool swordDrawn;   // stepped past the sword's delay before the test
  bool backAtOnce;
};

class SpearReturn : public SpearFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(SpearReturn, BehindItsOwnWallWithTheSwordDrawnTheSpearIsBackAtOnce) {
  const ReturnCase& c = GetParam();
  Spearman* s = MakeSpearman(Friendly(), 0);
  ASSERT_TRUE(s->ThrowSpear());
  ASSERT_TRUE(StepUntil([&] { return s->spearThrown; }, 1));
  // Half a second is longer than the delay for drawing the sword, as the expected "sword" in the
  // row on_the_field confirms.
  if (c.swordDrawn) StepSeconds(0.5f);
  // The unit is moved only after the release, so the wall's effect on the return is tested apart
  // from the throw.
  s->SetPosition({c.x, kMidY, 0});
  // Two frames are far less than the normal return time, so a spear that is back now can only have
  // come from the rule for units behind their wall.
  Step(2);
  EXPECT_EQ(!s->spearThrown, c.backAtOnce);
  // With the hand still empty the wall does not help: at -11 the spear stays away and the slot
  // stays empty. At -9 the sword is out, but the unit is on the field side of the wall at -10.
  EXPECT_EQ(SlotShows(s, "weapon"), c.backAtOnce ? "spear" : (c.swordDrawn ? "sword" : ""));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpearReturn,
                         ::testing::Values(ReturnCase{"behind_wall_sword_drawn", -11, true, true},
                                           ReturnCase{"behind_wall_hand_empty", -11, false, false},
                                           ReturnCase{"on_the_field", -9, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpearFixture, AReusedUnitStartsWithItsSpear) {
  Spearman* s = MakeSpearman(Friendly(), 0);
  ASSERT_TRUE(s->ThrowSpear());
  ASSERT_TRUE(StepUntil([&] { return s->spearThrown; }, 1));
  // Init falls between the release and the drawing of the sword, so that draw is still pending and
  // has to be dropped along with the old state.
  s->Init(Enemy());  // before the sword is drawn
  EXPECT_FALSE(s->spearThrown);
  EXPECT_FLOAT_EQ(s->attackRangeMultiplier, 1);
  EXPECT_EQ(SlotShows(s, "weapon"), "spear");
  // Steps beyond the sword's delay; a draw left over from the previous life would replace the
  // spear in this time.
  StepSeconds(0.5f);
  EXPECT_EQ(SlotShows(s, "weapon"), "spear") << "the last life's sword never lands in this one's hand";
}

TEST_F(SpearFixture, ThrowingUnderPlayerControlEarnsItsAchievement) {
  for (const bool controlled : {false, true}) {
    SCOPED_TRACE(controlled ? "controlled" : "computer");
    // Cleared on each pass, so an unlock can only come from the throw made in that pass.
    AchievementStore::ResetState();
    Spearman* s = MakeSpearman(Friendly(), controlled ? 1.f : 0.f);
    if (controlled) ui->SetUnitSelected(s);
    ASSERT_TRUE(s->ThrowSpear());
    // No time is stepped after ThrowSpear, so the achievement belongs to the start of the throw
    // and not to the release of the spear.
    EXPECT_EQ(AchievementStore::IsUnlocked(AchievementKind::THROW_SPEAR), controlled);
  }
}

// ---- the look of the flying spear -----------------------------------------------------------

struct PickerCase {
  const char* name;
  int models;
  int index;
  std::vector<bool> shown;  // the models' state afterwards; they all start shown
  bool logged;
};

class SpearPicker : public SpearFixture, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(SpearPicker, ShowsTheChosenModelOrLogsAShortList) {
  const PickerCase& c = GetParam();
  auto* picker = eng::GameObject::Create("Spear")->AddComponent<SpearUpgradePicker>();
  for (int i = 0; i < c.models; ++i)
    picker->spears.emplace_back(eng::GameObject::Create("Model" + std::to_string(i), picker->gameObject()));
  // Capturing starts after the models are built, so the text covers the two SetSpear calls.
  levels_test::LogCapture log;
  picker->SetSpear(c.index);
  // The second identical call must change nothing: the same model stays shown, and a list that is
  // too short is not logged again.
  picker->SetSpear(c.index);
  std::vector<bool> shown;
  for (const auto& m : picker->spears) shown.push_back(m->activeSelf());
  EXPECT_EQ(shown, c.shown);
  const std::string text = log.text();
  EXPECT_EQ(text.find("SpearUpgradePicker has no spear model") != std::string::npos, c.logged) << text;
  // The first and the last match coincide when the message occurs once. With no message both
  // searches return npos, so the check also holds for the rows that log nothing.
  EXPECT_EQ(text.find("no spear model"), text.rfind("no spear model")) << "logged once: " << text;
}

// An index past the end leaves the models as they are: with one model and index 1, the only model
// stays visible instead of the spear vanishing.
INSTANTIATE_TEST_SUITE_P(Cases, SpearPicker,
                         ::testing::Values(PickerCase{"second_of_three", 3, 1, {false, true, false}, false},
                                           PickerCase{"first_of_two", 2, 0, {true, false}, false},
                                           PickerCase{"one_model_only", 1, 1, {true}, true},
                                           PickerCase{"no_models", 0, 1, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the madness ----------------------------------------------------------------------------

struct MadnessCase {
  const char* name;
  bool friendly;
  bool madness;
  float damage;     // health the target loses from one thrust
  float swingSpeed;
};

class SpearmanMadness : public SpearFixture, public ::testing::WithParamInterface<MadnessCase> {};

TEST_P(SpearmanMadness, DamageForTheFriendlySideSpeedForEither) {
  const MadnessCase& c = GetParam();
  Team* own = c.friendly ? Friendly() : Enemy();
  Team* other = c.friendly ? Enemy() : Friendly();
  // The side's direction lets one body serve both teams: the foe stands one unit ahead of the
  // attacker, and the two face each other.
  const float d = static_cast<float>(own->direction);
  Spearman* s = MakeSpearman(own, 0, kMidY, [](Spearman* u) { u->spearmanBlockChance = 0; });
  // A parry would swallow the thrust, so the target's block chance is set to 0.
  Spearman* foe = MakeSpearman(other, d, kMidY, [](Spearman* u) { u->spearmanBlockChance = 0; });
  s->FaceDirection(d);
  foe->FaceDirection(-d);
  // The spell is given before the attack, because the swing speed is read from the track entry as
  // soon as Attack has started it.
  if (c.madness) GiveSpell(own, ItemType::SPEARMAN_MADNESS);

  s->Attack();
  ASSERT_EQ(TrackName(s), "Attack");
  EXPECT_FLOAT_EQ(s->CurrentEntry(0)->timeScale(), c.swingSpeed);
  // Lands the blow directly instead of stepping to the "Hit" event, so no time passes in which the
  // units could move or act.
  s->Hit();
  EXPECT_FLOAT_EQ(200 - foe->health, c.damage);
}

INSTANTIATE_TEST_SUITE_P(Sides, SpearmanMadness,
                         ::testing::Values(MadnessCase{"friendly_plain", true, false, 40, 1},
                                           MadnessCase{"friendly_mad", true, true, 48, 1.5f},
                                           MadnessCase{"enemy_mad_only_faster", false, true, 40, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpearFixture, MadnessEffectShowsExactlyWhileTheSideOwnsTheMadness) {
  Spearman* s = MakeSpearman(Friendly(), 0, kMidY + 0.3f, [](Spearman* u) {
    // The effect is attached in the callback, which MakeSpearman runs before the unit joins its
    // team, so it is in place and hidden by then.
    eng::GameObject* fx = eng::GameObject::Create("MadnessEffect", u->gameObject());
    fx->SetActive(false);
    u->madnessEffect = fx;
  });
  eng::GameObject* fx = s->madnessEffect.get();
  ASSERT_NE(fx, nullptr);
  struct Phase {
    const char* name;
    bool madness;
    bool shown;
  };
  // The last phase repeats the cast to show that the effect can come back after being hidden; it
  // also leaves the madness active for the check on death.
  const Phase phases[] = {
      {"before", false, false}, {"cast", true, true}, {"over", false, false}, {"again", true, true}};
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    Friendly()->spells.clear();
    if (p.madness) GiveSpell(Friendly(), ItemType::SPEARMAN_MADNESS);
    // The effect follows the side's spells as the unit updates, so some frames have to pass after
    // each change.
    StepSeconds(0.1f);
    EXPECT_EQ(fx->activeSelf(), p.shown);
    if (p.shown) {
      EXPECT_FLOAT_EQ(fx->transform()->position().z, s->y()) << "its depth follows the unit";
    }
  }
  // The side still owns the madness here and no frame is stepped afterwards, so Kill itself has to
  // hide the effect.
  s->Kill(false, 1, false);
  EXPECT_FALSE(fx->activeSelf()) << "death hides it even while the madness lasts";
}

}  // namespace
}  // namespace game::testing
