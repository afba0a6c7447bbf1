// Achievements earned in a battle built from the data: the event saves the kind at once and the
// popup shows it over the battle.
#include <gtest/gtest.h>

#include <string>

#include "engine/persist/player_prefs.h"
#include "engine/ui/image.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

using BattleAchievementsTest = BattleFixture;

TEST_F(BattleAchievementsTest, TheEighthMinerIsSavedAndShownOverTheBattle) {
  int before = 0;
  for (Unit* u : Soldiers(Friendly())) before += u->type == UnitType::MINER;
  ASSERT_LT(before, 8);
  for (int i = before; i < 7; ++i) ASSERT_NE(Friendly()->Spawn(UnitType::MINER, false), nullptr);
  EXPECT_FALSE(AchievementStore::IsUnlocked(AchievementKind::EIGHT_MINERS));
  ASSERT_NE(Friendly()->Spawn(UnitType::MINER, false), nullptr);
  EXPECT_EQ(eng::PlayerPrefs::GetString(AchievementStore::STORAGE_KEY), R"({"EIGHT_MINERS":true})");
  Step();
  AchievementPopup* popup = AchievementPopup::instance.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
  EXPECT_EQ(popup->achievementImage->sprite(), "Achievements/EIGHT_MINERS");
  // The enemy's crowd earns nothing.
  for (int i = 0; i < 9; ++i) Enemy()->Spawn(UnitType::MINER, false);
  Step();
  EXPECT_TRUE(AchievementPopup::achievementsToShow.empty());
}

}  // namespace
}  // namespace game::testing
