// When a side may cast: the player's boosts need a living unit of the exact type boosted, and
// the computer side's rules for rage, madness and gold rush look only at the side they are
// asked about.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ai/unit_ai.h"
#include "game/spells/spell.h"
#include "tests/game/spells/spells_fixture.h"

namespace game::testing {
namespace {

class SpellCastingTest : public SpellsFixture {
 protected:
  // A unit of the type on the side, standing at x (its AI, if any, keeps no target).
  Unit* Field(Team* side, UnitType type, float x) {
    Unit* u = side->Spawn(type, true);
    EXPECT_NE(u, nullptr) << UnitTypeName(type);
    if (u) u->transform()->set_position({x, u->transform()->position().y, 0});
    return u;
  }
  static void RetypeAll(Team* side, UnitType from, UnitType to) {
    for (const auto& ref : side->units)
      if (ref && ref->type == from) ref->type = to;
  }
};

TEST_F(SpellCastingTest, TheComputersMeleeBoostWaitsForAnEngagedAttackingFront) {
  const struct {
    const char* name;
    ItemType item;
    UnitType boosted;
    Team::ArmyCommand command;
    bool onlyAGeneral;  // the side's only sword unit is a general
    float targetDistance;  // negative: the front unit has no target
    bool casts;
  } cases[] = {
      {"rage, attacking, target at 5", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::ATTACK, false, 5, true},
      {"rage, target just within 10", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::ATTACK, false, 9.9f, true},
      {"rage, target at 10", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::ATTACK, false, 10.5f, false},
      {"rage, no target", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::ATTACK, false, -1, false},
      {"rage, defending", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::DEFEND, false, 5, false},
      {"rage, garrisoned", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::GARRISON, false, 5, false},
      {"rage, only a general", ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, Team::ArmyCommand::ATTACK, true, 5, false},
      {"madness, attacking, target at 5", ItemType::SPEARMAN_MADNESS, UnitType::SPEARMAN, Team::ArmyCommand::ATTACK, false, 5, true},
      {"madness, defending", ItemType::SPEARMAN_MADNESS, UnitType::SPEARMAN, Team::ArmyCommand::DEFEND, false, 5, false},
  };
  for (bool friendly : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (friendly ? ", friendly" : ", enemy"));
      Team* side = friendly ? Friendly() : Enemy();
      const auto dir = static_cast<float>(side->direction);
      Unit* front = Field(side, c.boosted, 0);
      ASSERT_NE(front, nullptr);
      ASSERT_TRUE(front->ai);
      Unit* foe = Field(side->opposingTeam, UnitType::SWORDSMAN, dir * std::abs(c.targetDistance));
      ASSERT_NE(foe, nullptr);
      if (c.onlyAGeneral) RetypeAll(side, c.boosted, UnitType::SWORDSMAN_GENERAL);
      side->command = c.command;
      side->frontUnit = front;
      front->ai->target = c.targetDistance < 0 ? nullptr : foe;
      // The opposing side attacking too changes nothing: only the side asked about counts.
      side->opposingTeam->command = Team::ArmyCommand::ATTACK;

      EXPECT_EQ(Template(c.item)->AiShouldCast(side), c.casts);
      if (c.onlyAGeneral) {
        // Nor may the player cast it: the general is another unit type.
        if (friendly) {
          EXPECT_FALSE(Spell::MayCast(c.item));
        }
        RetypeAll(side, UnitType::SWORDSMAN_GENERAL, c.boosted);
      }
      front->ai->target = nullptr;
      side->RemoveUnit(front);
      side->opposingTeam->RemoveUnit(foe);
      front->gameObject()->SetActive(false);
      foe->gameObject()->SetActive(false);
    }
  }
}

TEST_F(SpellCastingTest, TheComputerRushesItsMinersUnlessGarrisoned) {
  Spell* rush = Template(ItemType::MINER_GOLD_RUSH);
  ASSERT_GT(Enemy()->CountAlive(UnitType::MINER), 0);
  const struct {
    Team::ArmyCommand command;
    bool minersAlive, casts;
  } cases[] = {
      {Team::ArmyCommand::DEFEND, true, true},
      {Team::ArmyCommand::ATTACK, true, true},
      {Team::ArmyCommand::GARRISON, true, false},
      {Team::ArmyCommand::ATTACK, false, false},
  };
  for (const auto& c : cases) {
    Enemy()->command = c.command;
    if (!c.minersAlive) RetypeAll(Enemy(), UnitType::MINER, UnitType::MINION);
    EXPECT_EQ(rush->AiShouldCast(Enemy()), c.casts);
    if (!c.minersAlive) RetypeAll(Enemy(), UnitType::MINION, UnitType::MINER);
  }
  // The kinds without a rule of their own are always worth casting.
  for (ItemType item : {ItemType::GOLDEN_SPEARMAN, ItemType::THE_ELITE, ItemType::RAISE_GOLD, ItemType::HEAL})
    EXPECT_TRUE(Template(item)->AiShouldCast(Enemy())) << ItemTypeName(item);
}

}  // namespace
}  // namespace game::testing
