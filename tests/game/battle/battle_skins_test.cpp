// The shipped skins in a battle: the player's units wear the skins saved by an earlier run, with
// the attachments of their upgrade levels; the enemy's wear their own equipment.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton.h"
#include "engine/persist/player_prefs.h"
#include "game/core/statue.h"
#include "game/levels/campaign_data.h"
#include "game/store/skin_data.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

std::string Shows(Unit* u, const char* slot) {
  eng::Skeleton* sk = u ? u->GetSkeleton() : nullptr;
  const eng::Slot* s = sk ? sk->FindSlot(slot) : nullptr;
  return s && s->attachment() ? s->attachment()->name : std::string("<none>");
}

class BattleSkinsTest : public BattleFixture {
 protected:
  // Left empty so that no battle is loaded before a test has chosen its saved state; each test
  // calls LoadBattle itself, while the inherited TearDown still cleans up.
  void SetUp() override {}
};

TEST_F(BattleSkinsTest, UnitsWearTheSkinsChosenInAnEarlierRunAtTheirUpgradeLevels) {
  // The callback runs after LoadBattle has switched to the in-memory preferences and reset the
  // game state, so these values survive until the scene reads them. Written before LoadBattle they
  // would be lost to that reset.
  LoadBattle(kSeed, LevelName(), [] {
    eng::PlayerPrefs::SetString(
        SkinData::STORAGE_KEY,
        R"({"currentSkins":{"SWORDSMAN":"Gold","MINER":"Bronze","SPEARMAN":"Gold","WIZARD":"Bronze","GIANT":"Gold"},)"
        R"("purchasedSkins":{"SWORDSMAN":["Gold"],"MINER":["Bronze"],"SPEARMAN":["Gold"],"WIZARD":["Bronze"],"GIANT":["Gold"]}})");
    // Levels count from 0 while attachment names count from 1: sword level 2 shows "sword-gold3"
    // and speed level 0 shows "sword_helmet-gold1".
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SPEED, 0);
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SWORD, 2);
    CampaignData::SetUpgradeLevel(CampaignData::U_MINER_PICKAXE, 1);
    // Deliberately too high: the bag is expected to stop at its last look, "miner_bag-bronze3",
    // rather than ask for a name ending in 8.
    CampaignData::SetUpgradeLevel(CampaignData::U_MINER_BAG, 7);
    CampaignData::SetUpgradeLevel(CampaignData::U_SPEARMAN_SPEAR, 1);
    CampaignData::SetUpgradeLevel(CampaignData::U_SPEARMAN_HELMET, 2);
    CampaignData::SetUpgradeLevel(CampaignData::U_SPEARMAN_SHIELD, 0);
    CampaignData::SetUpgradeLevel(CampaignData::U_WIZARD_STUN, 2);
    CampaignData::SetUpgradeLevel(CampaignData::U_WIZARD_SUMMON, 1);
    // This one level drives two attachments, so both the club and the helmet of the giant are
    // expected with the suffix 2.
    CampaignData::SetUpgradeLevel(CampaignData::U_GIANT_HEALTH, 1);
  });
  const struct {
    const char* what;
    bool friendly;
    UnitType type;
    // Slot names follow the rig and not the item: the spearman's shield sits in "Arrow1", and the
    // giant's helmet in "giant-helm" where other units use "helm".
    const char* slot;
    const char* shows;
    const char* skin;
  } cases[] = {
      {"sword at its damage level", true, UnitType::SWORDSMAN, "weapon", "sword-gold3", "Gold"},
      {"helmet at its speed level", true, UnitType::SWORDSMAN, "helm", "sword_helmet-gold1", "Gold"},
      {"pick at its level", true, UnitType::MINER, "weapon", "PickAxe-bronze2", "Bronze"},
      {"bag past the last level", true, UnitType::MINER, "bag", "miner_bag-bronze3", "Bronze"},
      {"spear", true, UnitType::SPEARMAN, "weapon", "spearman_spear-gold2", "Gold"},
      {"spear helmet", true, UnitType::SPEARMAN, "helm", "spearman_helmet-gold3", "Gold"},
      {"shield", true, UnitType::SPEARMAN, "Arrow1", "spearman_shield-gold1", "Gold"},
      {"staff at the stun level", true, UnitType::WIZARD, "weapon", "staff-bronze3", "Bronze"},
      {"hat at the summon level", true, UnitType::WIZARD, "helm", "wizard_hat-bronze2", "Bronze"},
      {"club at the health level", true, UnitType::GIANT, "weapon", "giant_club-gold2", "Gold"},
      {"giant helmet", true, UnitType::GIANT, "giant-helm", "giant_helmet-gold2", "Gold"},
      {"the enemy's own sword", false, UnitType::SWORDSMAN, "weapon", "sword", "Default"},
      {"the enemy's own pick", false, UnitType::MINER, "weapon", "PickAxe", "Default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Unit* u = (c.friendly ? Friendly() : Enemy())->Spawn(c.type, true);
    ASSERT_NE(u, nullptr);
    Step();
    EXPECT_EQ(Shows(u, c.slot), c.shows);
    EXPECT_EQ(u->GetCurrentSkin().name, c.skin);
  }
  // The Gold sword heals its bearer a little with every blow.
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).hasLifeSteal);
}

TEST_F(BattleSkinsTest, AFirstStartEquipsTheFreeSkinsAndSavesTheChoice) {
  LoadBattle(kSeed, LevelName());
  Unit* u = Friendly()->Spawn(UnitType::SWORDSMAN, true);
  ASSERT_NE(u, nullptr);
  Step();
  EXPECT_EQ(Shows(u, "weapon"), "sword") << "the free skin keeps the rig's own equipment";
  // Looks for one fragment of the saved text, so the entries of other units and their order don't
  // matter.
  EXPECT_NE(eng::PlayerPrefs::GetString(SkinData::STORAGE_KEY).find(R"("SWORDSMAN":"Default")"), std::string::npos);
}

TEST_F(BattleSkinsTest, ThePlayersStatueWearsTheSashOfAFullSet) {
  const struct {
    const char* what;
    // Null writes nothing, which stands for a player without saved skins.
    const char* saved;
    bool sash;
    const char* shown;
  } cases[] = {
      {"all five in gold",
       R"({"currentSkins":{"MINER":"Gold","ARCHER":"Gold","SWORDSMAN":"Gold","SPEARMAN":"Gold","WIZARD":"Gold"},"purchasedSkins":{"MINER":["Gold"],"ARCHER":["Gold"],"SWORDSMAN":["Gold"],"SPEARMAN":["Gold"],"WIZARD":["Gold"]}})",
       true, "SashGold"},
      {"one in bronze",
       R"({"currentSkins":{"MINER":"Gold","ARCHER":"Bronze","SWORDSMAN":"Gold","SPEARMAN":"Gold","WIZARD":"Gold"},"purchasedSkins":{"MINER":["Gold"],"ARCHER":["Bronze"],"SWORDSMAN":["Gold"],"SPEARMAN":["Gold"],"WIZARD":["Gold"]}})",
       false, ""},
      {"a first start", nullptr, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBattle(kSeed, LevelName(), [&] {
      if (c.saved) eng::PlayerPrefs::SetString(SkinData::STORAGE_KEY, c.saved);
    });
    auto* statue = dynamic_cast<MainStatue*>(Friendly()->statue.get());
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->hasSash, c.sash);
    // Pins the number of sashes, so the loop below can't pass by having nothing to look at.
    ASSERT_EQ(statue->sashSkins.size(), 2u);
    for (const auto& sash : statue->sashSkins) {
      ASSERT_NE(sash.sprite, nullptr) << sash.name;
      // Checks both directions: the sash named in the case must be active and the other one
      // inactive.
      EXPECT_EQ(sash.sprite->activeSelf(), sash.sprite->name() == c.shown) << sash.name;
    }
    EndBattle();
  }
}

}  // namespace
}  // namespace game::testing
