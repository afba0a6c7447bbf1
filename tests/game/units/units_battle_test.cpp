// Miners in a battle built from the data: the starting miners keep the player's economy going.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/units/miner.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

using UnitsBattle = BattleFixture;

TEST_F(UnitsBattle, StartingMinersBringFullBagsHome) {
  StartGame();
  ASSERT_GT(CountOf(Friendly(), UnitType::MINER), 0);
  bool paid = false;
  for (int frame = 0; frame < 60 * 90 && !paid; ++frame) {
    std::map<Miner*, int> bags;
    for (Unit* u : Soldiers(Friendly()))
      if (auto* m = dynamic_cast<Miner*>(u)) bags[m] = m->goldInBag;
    const int gold = Friendly()->gold;
    Step();
    for (const auto& [m, before] : bags) {
      if (before < m->BagCapacity() || m->goldInBag != 0) continue;
      EXPECT_GE(Friendly()->gold - gold, before) << "the bag is paid into the side's gold";
      paid = true;
    }
  }
  EXPECT_TRUE(paid) << "no miner brought a full bag home in 90 s";
}

}  // namespace
}  // namespace game::testing
