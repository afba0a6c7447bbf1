// The life of a cast spell: registered on its side from the cast, active for its duration,
// gone and unregistered on the first frame at or after it, for every kind of the data, and
// the rules a second cast, a zero duration and a side gone at the scene's end follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "game/spells/lightning_storm.h"
#include "game/spells/marker_spells.h"
#include "game/spells/miner_gold_rush.h"
#include "game/spells/raise_gold.h"
#include "game/spells/spawn_unit.h"
#include "game/spells/spearman_madness.h"
#include "game/spells/summon_spells.h"
#include "game/spells/swordsman_rage.h"
#include "game/units/spell_boosts.h"
#include "tests/game/spells/spells_fixture.h"

namespace game::testing {
namespace {

// Casts copies of the pool's spell templates into a started battle and steps frames to follow each
// copy from its cast until it is gone. A test holds the spell in an eng::Ref, which reads false
// once the object is destroyed, so one variable serves both the living spell and the proof of its
// end. The side's registration is read separately, because object and entry can part ways when two
// casts of a kind overlap. Durations come from the templates, so the tests follow the data when it
// changes.
class SpellLifecycleTest : public SpellsFixture {};

// Six summons share the SpawnUnit class and differ only in their data, so the class name alone
// does not tell the kinds apart.
TEST_F(SpellLifecycleTest, EveryKindsTemplateCarriesItsClassAndADuration) {
  const struct {
    ItemType item;
    const char* cls;
  } cases[] = {
      {ItemType::MINER_GOLD_RUSH, "MinerGoldRush"},
      {ItemType::SWORDSMAN_RAGE, "SwordsmanRage"},
      {ItemType::SPEARMAN_MADNESS, "SpearmanMadness"},
      {ItemType::GOLDEN_SPEARMAN, "SummonGoldenSpearman"},
      {ItemType::THE_ELITE, "SummonElite"},
      {ItemType::THE_ANCIENT_GIANT, "SummonGiant"},
      {ItemType::TRAINING_HASTE, "TrainingHaste"},
      {ItemType::RAISE_GOLD, "RaiseGold"},
      {ItemType::LIGHTNING_STORM, "LightningStorm"},
      {ItemType::HEAL, "HealSpell"},
      {ItemType::SPAWN_RURUZ, "SpawnUnit"},
      {ItemType::SUMMON_DEAD_THROWER, "SpawnUnit"},
      {ItemType::SUMMON_POUNCER, "SpawnUnit"},
      {ItemType::SUMMON_STONE_GIANT, "SpawnUnit"},
      {ItemType::SUMMON_GOLDEN_RUDIVOZA, "SpawnUnit"},
      {ItemType::SUMMON_REAPER, "SpawnUnit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ItemTypeName(c.item)));
    Spell* t = Template(c.item);
    // A missing template must stop the test here, since the next lines read through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->TypeName(), c.cls);
    EXPECT_GT(t->cooldown, 0);
  }
  // The numbers the units read come from the templates.
  auto* rage = dynamic_cast<SwordsmanRage*>(Template(ItemType::SWORDSMAN_RAGE));
  // The cast gives null when the template is of another class, so this also proves the class
  // before its fields are read.
  ASSERT_NE(rage, nullptr);
  EXPECT_FLOAT_EQ(RageBoostOf(rage).damageIncrease, rage->swordsmanDamageIncrease);
  EXPECT_FLOAT_EQ(RageBoostOf(rage).attackSpeedIncrease, rage->swordsmanAttackSpeedIncrease);
  auto* rush = dynamic_cast<MinerGoldRush*>(Template(ItemType::MINER_GOLD_RUSH));
  ASSERT_NE(rush, nullptr);
  EXPECT_FLOAT_EQ(GoldRushBoostOf(rush).miningSpeedIncrease, rush->miningSpeedIncrease);
  auto* madness = dynamic_cast<SpearmanMadness*>(Template(ItemType::SPEARMAN_MADNESS));
  ASSERT_NE(madness, nullptr);
  EXPECT_FLOAT_EQ(MadnessBoostOf(madness).spearmanDamageIncrease, madness->spearmanDamageIncrease);
  // A boost helper handed a spell of another class answers with the default boost, so callers need
  // not check the kind first.
  EXPECT_FLOAT_EQ(RageBoostOf(madness).damageIncrease, RageBoost{}.damageIncrease) << "another kind's spell";
  // A golden ruruz is a boss, and the record dresses the type the spell brings.
  auto* golden = dynamic_cast<SpawnUnit*>(Template(ItemType::SUMMON_GOLDEN_RUDIVOZA));
  ASSERT_NE(golden, nullptr);
  // Both fields have to name the same type: one picks the unit to bring, the other says which type
  // the overrides are meant for.
  EXPECT_EQ(golden->unitToSpawn, UnitType::RURUZ);
  EXPECT_EQ(golden->overrides.unit, UnitType::RURUZ);
  EXPECT_TRUE(golden->overrides.isBoss);
  EXPECT_FALSE(golden->isSelectable);
}

// Cast, active for its whole duration with a falling ratio, gone with its registration on the
// first frame at or after the end; the other side never holds it.
TEST_F(SpellLifecycleTest, ACastLivesExactlyItsDurationRegisteredOnItsSide) {
  const struct {
    ItemType item;
    bool friendly;
  } cases[] = {
      {ItemType::MINER_GOLD_RUSH, true},   {ItemType::SWORDSMAN_RAGE, false}, {ItemType::SPEARMAN_MADNESS, true},
      {ItemType::TRAINING_HASTE, false},   {ItemType::LIGHTNING_STORM, true}, {ItemType::HEAL, false},
      {ItemType::GOLDEN_SPEARMAN, true},   {ItemType::THE_ANCIENT_GIANT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ItemTypeName(c.item)));
    Team* side = c.friendly ? Friendly() : Enemy();
    const float cooldown = Template(c.item)->cooldown;
    const float castAt = Now();
    eng::Ref<Spell> spell = Cast(c.item, side);
    ASSERT_TRUE(spell);
    EXPECT_EQ(side->GetSpell(c.item), spell.get());
    EXPECT_FALSE(side->opposingTeam->HasSpell(c.item));
    EXPECT_FLOAT_EQ(spell->GetCooldownRatioRemaining(), 1) << "full from the cast, before any update";
    EXPECT_FLOAT_EQ(spell->startTime, castAt);
    // The first update stamps startTime anew, so the duration counts from this frame and not from
    // the cast. That is why startedAt is read after the step and is the base of the end checks
    // below.
    Step();
    const float startedAt = Now();
    EXPECT_FLOAT_EQ(spell->startTime, startedAt) << "and again from its start";

    StepSeconds(cooldown / 2);
    ASSERT_TRUE(spell);
    EXPECT_NEAR(spell->GetCooldownRatioRemaining(), 0.5f, 0.01f);
    EXPECT_TRUE(side->HasSpell(c.item));

    float before = Now();
    // The cap of 3600 frames keeps a spell that does not end from hanging the run. When the loop
    // stops, before holds the time of the last frame that began with the spell alive and Now() the
    // first one that found it gone.
    for (int frame = 0; spell && frame < 60 * 60; ++frame) {
      before = Now();
      Step();
    }
    ASSERT_FALSE(spell) << "still there at " << Now() - startedAt << " s, time scale " << eng::Time::timeScale();
    // The two bounds enclose the end: with a start at 100 and a cooldown of 10, before must lie
    // below 110 and Now() at or above it. The thousandth on each side absorbs float rounding in
    // the clock.
    EXPECT_LT(before, startedAt + cooldown + 1e-3f) << "alive on the frame before the end";
    EXPECT_GE(Now(), startedAt + cooldown - 1e-3f) << "gone on the first frame at or after it";
    EXPECT_FALSE(side->HasSpell(c.item));
    // HasSpell could also be false for an entry that holds a dead spell, so the map itself is
    // asked for the key.
    EXPECT_EQ(side->spells.count(c.item), 0u) << "no empty entry is left";
  }
}

// The side keeps one entry per kind, so a spell that ends may remove the entry only while it is
// still its own.
TEST_F(SpellLifecycleTest, AnOlderSpellOfTheKindNeverUnregistersANewerOne) {
  const ItemType kind = ItemType::SWORDSMAN_RAGE;
  const float cooldown = Template(kind)->cooldown;
  eng::Ref<Spell> first = Cast(kind, Friendly());
  // Half a duration between the casts sets their ends apart. With a cooldown of 10 the first ends
  // at about 10 and the second at about 15, which leaves time to look at the entry in between.
  StepSeconds(cooldown / 2);
  eng::Ref<Spell> second = Cast(kind, Friendly());
  EXPECT_EQ(Friendly()->GetSpell(kind), second.get()) << "the newer cast takes the entry";

  // StepUntilGone gives a negative time when the limit runs out, so a result above 0 means the
  // spell really ended.
  EXPECT_GT(StepUntilGone(first, cooldown), 0);
  ASSERT_TRUE(second);
  EXPECT_EQ(Friendly()->GetSpell(kind), second.get()) << "the older spell's end leaves the newer registered";

  EXPECT_GT(StepUntilGone(second, cooldown), 0);
  EXPECT_FALSE(Friendly()->HasSpell(kind));

  // The other way round: the newer one destroyed first takes its entry with it and the older,
  // still running, does not come back.
  first = Cast(kind, Friendly());
  second = Cast(kind, Friendly());
  eng::Destroy(second->gameObject());
  Step();
  ASSERT_TRUE(first);
  EXPECT_FALSE(Friendly()->HasSpell(kind));
  // The older spell started on the step just above and has its full cooldown left, so the limit
  // reaches just to the frame on which it is due to go.
  EXPECT_GT(StepUntilGone(first, cooldown), 0);
  EXPECT_FALSE(Friendly()->HasSpell(kind));
}

TEST_F(SpellLifecycleTest, NoPositiveDurationMeansOverAtOnceWithoutDividing) {
  for (float cooldown : {0.f, -3.f}) {
    SCOPED_TRACE(cooldown);
    eng::Ref<Spell> spell = CastCopy(MakeTemplate<HealSpell>(ItemType::HEAL, cooldown), Friendly());
    const float ratio = spell->GetCooldownRatioRemaining();
    EXPECT_EQ(ratio, 0.f);
    // A cooldown of 0 used as a divisor would give 0/0, which is NaN; this check names that cause
    // when the comparison above fails.
    EXPECT_FALSE(std::isnan(ratio));
    Step();
    EXPECT_FALSE(spell) << "gone on its first update";
    EXPECT_FALSE(Friendly()->HasSpell(ItemType::HEAL));
  }
}

TEST_F(SpellLifecycleTest, ATemplateOrASpellNeverCastDoesNotExpire) {
  Spell* templ = Template(ItemType::HEAL);
  // The copy is made without Init, so it has no side and was not cast. Time alone must not end it,
  // or objects placed in a scene and the templates themselves would vanish.
  eng::Ref<Spell> placed = eng::Instantiate(templ->gameObject())->GetComponent<Spell>();
  StepSeconds(templ->cooldown + 1);
  EXPECT_TRUE(placed);
  EXPECT_TRUE(GamePool::GetSpellPrefab(ItemType::HEAL));
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::HEAL));
}

TEST_F(SpellLifecycleTest, ASpellOutlivingItsSideLeavesItAlone) {
  eng::Ref<Spell> spell = Cast(ItemType::HEAL, Friendly());
  Step();
  // The scene ends with the match controller (and both sides) first.
  Controller()->friendlyTeam.reset();
  ASSERT_TRUE(spell);
  // The spell's reference to its side reads empty once the side is gone, and that is what the
  // spell has to test before it unregisters.
  EXPECT_FALSE(spell->team);
  // The immediate destroy runs the spell's teardown inside this call, with no side left to
  // unregister from.
  eng::DestroyImmediate(spell->gameObject());
  EXPECT_FALSE(spell);
}

TEST_F(SpellLifecycleTest, SummonsBringTheirUnitsAtOnceAndLingerOnlyAsAMark) {
  const struct {
    ItemType item;
    std::vector<std::pair<UnitType, int>> brought;
  } cases[] = {
      {ItemType::GOLDEN_SPEARMAN, {{UnitType::SPEARMAN_GOLD, 1}}},
      {ItemType::THE_ELITE, {{UnitType::SPEARMAN_ELITE, 4}, {UnitType::ARCHER_ELITE, 4}}},
      {ItemType::THE_ANCIENT_GIANT, {{UnitType::GIANT_LEADER, 1}}},
  };
  // The shipped data carries a template for every kind a summon brings.
  for (UnitType type : {UnitType::SPEARMAN_GOLD, UnitType::SPEARMAN_ELITE, UnitType::ARCHER_ELITE, UnitType::GIANT_LEADER})
    ASSERT_NE(GamePool::GetUnitPrefab(type), nullptr) << UnitTypeName(type);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ItemTypeName(c.item)));
    for (bool friendly : {true, false}) {
      Team* side = friendly ? Friendly() : Enemy();
      const int populationBefore = side->population;
      // The expected growth is summed from the unit templates: for THE_ELITE it is four times the
      // spearman's population plus four times the archer's.
      int population = 0;
      std::vector<int> before;
      for (const auto& [type, n] : c.brought) {
        before.push_back(CountOf(side, type));
        population += n * GamePool::GetUnitPrefab(type)->GetComponent<Unit>()->population;
      }
      eng::Ref<Spell> spell = Cast(c.item, side);
      Step();
      for (std::size_t i = 0; i < c.brought.size(); ++i)
        EXPECT_EQ(CountOf(side, c.brought[i].first), before[i] + c.brought[i].second)
            << UnitTypeName(c.brought[i].first);
      EXPECT_EQ(side->population, populationBefore + population) << "counted in the population";
      // A second more of game time would show a summon that goes on bringing units while its spell
      // lasts.
      StepSeconds(1);
      for (std::size_t i = 0; i < c.brought.size(); ++i)
        EXPECT_EQ(CountOf(side, c.brought[i].first), before[i] + c.brought[i].second) << "nothing more";
      EXPECT_TRUE(spell);
      EXPECT_TRUE(side->HasSpell(c.item));
      // The spell is destroyed by hand, so the next case need not wait out its cooldown.
      eng::Destroy(spell->gameObject());
      Step();
    }
  }
}

}  // namespace
}  // namespace game::testing
