// A commander playing the player's side of a real battle built from the data, as the
// headless simulator does: it buys from the friendly side's own list with the friendly
// side's targets, and stays inside its gold and population.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ai/army_ai.h"
#include "tests/game/battle_fixture.h"

namespace game {
namespace {

class ArmyAiBattleTest : public testing::BattleFixture {};

TEST_F(ArmyAiBattleTest, PlaysTheFriendlySideFromItsOwnVariables) {
  StartGame();
  Team* f = Friendly();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(Level(), nullptr);
  ArmyAi ai(f, Level());
  // The level lists miner, sword, archer, spear; the spear is bought first.
  const std::vector<UnitType> buyOrder = {UnitType::SPEARMAN, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::MINER};
  EXPECT_EQ(f->teamVariables.unitTypes, buyOrder);
  EXPECT_EQ(Level()->friendlyTeam.unitTypes, buyOrder);

  std::vector<UnitType> bought;
  // It may fall later in the fight: it counts once it has stood on the field.
  bool spearCameOut = false;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const size_t before = f->trainingQueue.size();
    ai.Tick();
    for (size_t i = before; i < f->trainingQueue.size(); ++i) bought.push_back(f->trainingQueue[i].type);
    Step();
    spearCameOut = spearCameOut || CountOf(f, UnitType::SPEARMAN) >= 1;
    ASSERT_GE(f->gold, 0) << "frame " << frame;
    ASSERT_LE(f->population, GameController::POPULATION_LIMIT) << "frame " << frame;
    if (Controller()->winningTeam) break;
  }
  ASSERT_FALSE(bought.empty());
  EXPECT_EQ(bought.front(), UnitType::SPEARMAN) << "500 gold and nothing at its target: the first in buy order";
  for (UnitType t : bought)
    EXPECT_NE(std::find(buyOrder.begin(), buyOrder.end(), t), buyOrder.end()) << UnitTypeName(t) << " is not trainable";
  EXPECT_TRUE(spearCameOut) << "the queued spear came out";
}

}  // namespace
}  // namespace game
