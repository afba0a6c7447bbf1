// The spawn-unit spell: one unit of the template's type joins the casting side, dressed with
// the template's overrides and selectable as the template says; the spell's time counts from
// its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/spells/spawn_unit.h"
#include "tests/engine/core/core_test_support.h"
#include "tests/game/spells/spells_fixture.h"

namespace game::testing {
namespace {

class SpawnUnitTest : public SpellsFixture {};

TEST_F(SpawnUnitTest, SummonsOneDressedUnitForTheCastingSide) {
  const struct {
    bool friendly, isSelectable, isBoss;
  } cases[] = {
      {true, true, false},
      {true, false, true},
      {false, true, true},
      {false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.friendly ? "friendly" : "enemy") << " selectable " << c.isSelectable
                                      << " boss " << c.isBoss);
    Team* side = c.friendly ? Friendly() : Enemy();
    auto* templ = MakeTemplate<SpawnUnit>(ItemType::SPAWN_RURUZ, 10);
    templ->unitToSpawn = UnitType::SWORDSMAN;
    templ->isSelectable = c.isSelectable;
    templ->overrides.unit = UnitType::SWORDSMAN;
    templ->overrides.isBoss = c.isBoss;

    std::vector<Unit*> before = Soldiers(side);
    const int population = side->population;
    const int others = static_cast<int>(Soldiers(side->opposingTeam).size());
    eng::Ref<Spell> spell = CastCopy(templ, side);
    Step();
    std::vector<Unit*> after = Soldiers(side);
    ASSERT_EQ(after.size(), before.size() + 1);
    Unit* brought = nullptr;
    for (Unit* u : after)
      if (std::find(before.begin(), before.end(), u) == before.end()) brought = u;
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(brought->type, UnitType::SWORDSMAN);
    EXPECT_EQ(brought->isSelectable, c.isSelectable);
    EXPECT_EQ(brought->isBoss, c.isBoss) << "the overrides dress it";
    EXPECT_EQ(side->population, population + brought->population);
    EXPECT_EQ(static_cast<int>(Soldiers(side->opposingTeam).size()), others);

    // The engine's clock starts far from 0: counted from 0 the spell would be over at once.
    ASSERT_TRUE(spell);
    EXPECT_TRUE(side->HasSpell(ItemType::SPAWN_RURUZ));
    EXPECT_NEAR(spell->GetCooldownRatioRemaining(), 1, 0.01f);
    const float startedAt = spell->startTime;
    const float goneAt = StepUntilGone(spell, 20);
    EXPECT_NEAR(goneAt - startedAt, 10, 0.05f);
    EXPECT_FALSE(side->HasSpell(ItemType::SPAWN_RURUZ));
  }
}

TEST_F(SpawnUnitTest, AnUnknownUnitIsALoggedFaultAndTheSpellStillEnds) {
  auto* templ = MakeTemplate<SpawnUnit>(ItemType::SUMMON_REAPER, 1);
  templ->unitToSpawn = UnitType::KING;  // no template of the kind in the pool
  const std::size_t before = Soldiers(Friendly()).size();
  eng::testing::LogCapture log;
  eng::Ref<Spell> spell = CastCopy(templ, Friendly());
  Step();
  EXPECT_EQ(log.Errors({"no unit template for KING"}), 1);
  EXPECT_EQ(Soldiers(Friendly()).size(), before);
  EXPECT_GT(StepUntilGone(spell, 5), 0);
}

}  // namespace
}  // namespace game::testing
