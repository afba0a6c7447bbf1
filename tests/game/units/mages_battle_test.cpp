// Mages in a battle built from the data: with the computer commanding both sides of TestMages,
// each side trains mages by its build targets, its mages summon minions and their blasts stun
// enemy units.
#include <gtest/gtest.h>

#include "game/levels/base_level.h"
#include "game/units/wizard.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

class MagesBattle : public BattleFixture {
 protected:
  std::string LevelName() const override { return "TestMages"; }
};

TEST_F(MagesBattle, BothSidesTrainMagesThatSummonAndStun) {
  Level()->EnableFriendlyAi();
  StartGame();
  struct Seen {
    bool trainsMage = false, hasMinion = false, stunsEnemy = false;
  } seen[2];
  Team* sides[2] = {Friendly(), Enemy()};
  for (int frame = 0; frame < 60 * 150 && !Controller()->winningTeam; ++frame) {
    Step();
    for (int i = 0; i < 2; ++i) {
      Team* t = sides[i];
      for (const Team::TrainingOrder& o : t->trainingQueue) seen[i].trainsMage |= o.type == UnitType::WIZARD;
      seen[i].hasMinion |= CountOf(t, UnitType::MINION) > 0;
      for (Unit* u : Soldiers(t->opposingTeam)) seen[i].stunsEnemy |= u->IsStunned();
    }
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "friendly side" : "enemy side");
    EXPECT_TRUE(seen[i].trainsMage) << "the build targets name the mage";
    EXPECT_TRUE(seen[i].hasMinion) << "its mages summon";
    EXPECT_TRUE(seen[i].stunsEnemy) << "its mages' blasts stun";
  }
}

}  // namespace
}  // namespace game::testing
