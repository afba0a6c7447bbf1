// The army AI the level script gives the computer side (and, for the simulator, the player's).
#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

struct AiCase {
  const char* level;
  bool friendlyAi;      // EnableFriendlyAi before the match starts
  bool enemyTrains;     // the enemy side orders units
  bool friendlyTrains;  // the friendly side orders units
};

class BaseLevelAiTest : public BattleFixture, public ::testing::WithParamInterface<AiCase> {
 protected:
  std::string LevelName() const override { return GetParam().level; }
};

TEST_P(BaseLevelAiTest, TheArmyAiTrainsOnlyWhereTheLevelTypeMinesAndTrains) {
  const AiCase& c = GetParam();
  ASSERT_TRUE(Level()->enemyAi) << "LoadAi gives the enemy its commander";
  EXPECT_FALSE(Level()->friendlyAi) << "the player commands the friendly side by default";
  // Rich enough to train and a list to train from, whatever the level file says.
  for (Team* t : {Friendly(), Enemy()}) {
    t->gold = 5000;
    t->teamVariables.unitTypes = {UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER};
  }
  if (c.friendlyAi) {
    Level()->EnableFriendlyAi();
    ASSERT_TRUE(Level()->friendlyAi);
  }

  auto ordered = [](const Team* t) { return !t->trainingQueue.empty() || t->gold < 5000; };
  StepSeconds(5);  // the scroll is up: no orders before the match starts
  EXPECT_FALSE(ordered(Enemy()));
  EXPECT_FALSE(ordered(Friendly()));

  StartGame();
  StepSeconds(5);
  EXPECT_EQ(ordered(Enemy()), c.enemyTrains);
  EXPECT_EQ(ordered(Friendly()), c.friendlyTrains);
}

INSTANTIATE_TEST_SUITE_P(LevelTypes, BaseLevelAiTest,
                         ::testing::Values(AiCase{"TestStandard", false, true, false},
                                           AiCase{"TestStandard", true, true, true},
                                           AiCase{"TestAttack", false, true, false},
                                           AiCase{"TestDefence", false, false, false},
                                           AiCase{"TestDefence", true, false, false},
                                           AiCase{"TestArena", false, false, false}),
                         [](const ::testing::TestParamInfo<AiCase>& info) {
                           return std::string(info.param.level) + (info.param.friendlyAi ? "_BothSides" : "_Enemy");
                         });

TEST_F(BattleFixture, LoadAiGivesBothSidesTheirStartingGold) {
  // TestStandard: 500 each; the enemy is ordered to attack.
  EXPECT_EQ(Friendly()->gold, Level()->friendlyTeam.startingGold);
  EXPECT_EQ(Enemy()->gold, Level()->enemyTeam.startingGold);
  EXPECT_EQ(Enemy()->command, Team::ArmyCommand::ATTACK);
}

}  // namespace
}  // namespace game::testing
