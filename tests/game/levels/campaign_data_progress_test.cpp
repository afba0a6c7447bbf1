// Campaign progress: winning battles, upgrade points, the armory's upgrades and their texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/persist/player_prefs.h"
#include "game/levels/campaign_data.h"

namespace game {
namespace {

// Campaign wins, point spending and armory upgrades are checked here against an in-memory
// preference store. Start writes a prepared slot, the test calls one CampaignData operation, and
// Reload reads the slot back, so a change made in memory but not saved shows up. CampaignData is
// static, so state is reset around each test and again inside loops whose cases must not affect
// one another. Sounds are captured as keys, which lets a test tell an accepted upgrade from a
// refused one.
class CampaignProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    CampaignData::ResetState();
    // Set after ResetState, here and in the loops below, so the tests run without loading modifier
    // data.
    CampaignData::modifiersLoaded = true;
    CampaignData::playSound = [this](const std::string& key) { sounds.push_back(key); };
  }
  void TearDown() override {
    // The callback captures this fixture, so it has to go before the fixture is destroyed.
    CampaignData::playSound = nullptr;
    CampaignData::ResetState();
    eng::PlayerPrefs::UseInMemory();
  }

  // A saved campaign in slot 0, loaded.
  static void Start(int level, int points, int sword = 0, bool finished = false,
                    Difficulty difficulty = Difficulty::NORMAL) {
    CampaignData::SetSaveSlot(0);
    // The difficulty is set before Load because loading a slot with no document writes one with
    // the current difficulty. Level, points and the finished flag come after Load, which would
    // otherwise overwrite them.
    CampaignData::difficulty = difficulty;
    CampaignData::Load();
    CampaignData::level = level;
    CampaignData::upgradePoints = points;
    CampaignData::isCampaignFinished = finished;
    // A sword level of 0 adds no entry to the map; it does not clear one that Load brought in.
    if (sword > 0) CampaignData::upgrades[std::string(CampaignData::U_SWORDSMAN_SWORD)] = sword;
    CampaignData::Save();
  }
  // The state as the store has it.
  struct Saved {
    int level, points, sword;
    bool finished;
    Difficulty difficulty;
  };
  static Saved Reload() {
    // Load replaces the values in memory, so unsaved state must be checked before calling Reload.
    CampaignData::Load();
    return {CampaignData::level, CampaignData::upgradePoints,
            CampaignData::GetUpgradeLevel(UpgradeKind::SWORDSMAN_SWORD), CampaignData::isCampaignFinished,
            CampaignData::difficulty};
  }

  std::vector<std::string> sounds;
};

// A win on the newest level pays 2 points, and a replay pays nothing until the campaign is
// finished. Winning level 3 for the first time also raises the sword: 0 points and sword 0 become
// 2 points and sword 1. With the sword already at 4 the extra point stays, giving 3. Totals stop
// at 99, so 98 + 2 gives 99.
TEST_F(CampaignProgressTest, WinningABattleAdvancesTheCampaign) {
  struct Case {
    const char* what;
    int level, selected, points, sword;
    bool finished;
    Difficulty difficulty;
    // after the win
    bool hasNext;
    int newLevel, newPoints, newSword;
    bool newFinished;
  };
  const Case cases[] = {
      {"first win of level 1", 1, 1, 0, 0, false, Difficulty::NORMAL, true, 2, 2, 0, false},
      {"newest level on hard", 5, 5, 3, 1, false, Difficulty::HARD, true, 6, 5, 1, false},
      {"replay of an earlier level", 6, 2, 3, 1, false, Difficulty::INSANE, true, 6, 3, 1, false},
      {"first win of level 3 gives the sword free", 3, 3, 0, 0, false, Difficulty::NORMAL, true, 4, 2, 1, false},
      {"first win of level 3 with spare points", 3, 3, 5, 2, false, Difficulty::HARD, true, 4, 7, 3, false},
      {"sword already at its maximum still adds the point", 3, 3, 0, 4, false, Difficulty::NORMAL, true, 4, 3, 4,
       false},
      {"replay while at level 4 gives nothing", 4, 2, 2, 1, false, Difficulty::NORMAL, true, 4, 2, 1, false},
      {"replay of level 3 while at level 4", 4, 3, 2, 1, false, Difficulty::INSANE, true, 4, 2, 1, false},
      {"winning level 4 moves on without a sword", 4, 4, 2, 1, false, Difficulty::NORMAL, true, 5, 4, 1, false},
      {"a selection past the level counts as the newest", 2, 7, 0, 0, false, Difficulty::NORMAL, true, 3, 2, 0,
       false},
      {"first win of level 12 finishes", 12, 12, 10, 2, false, Difficulty::HARD, false, 12, 12, 2, true},
      {"replay on a finished campaign still pays", 12, 3, 20, 2, true, Difficulty::NORMAL, false, 12, 22, 2, true},
      {"points stop at 99", 7, 7, 98, 0, false, Difficulty::NORMAL, true, 8, 99, 0, false},
      {"points stop at 99 on a finished campaign", 12, 1, 99, 0, true, Difficulty::NORMAL, false, 12, 99, 0, true},
      {"the free point stops at 99 too", 3, 3, 99, 4, false, Difficulty::NORMAL, true, 4, 99, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CampaignData::ResetState();
    CampaignData::modifiersLoaded = true;
    Start(c.level, c.points, c.sword, c.finished, c.difficulty);
    // The selected level decides between a first win and a replay. A selection above the current
    // level counts as the newest one: level 2 with 7 selected moves to 3.
    CampaignData::campaignMapLevelSelected = c.selected;

    // The result says whether a further level exists, not whether progress was made: a replay at
    // level 6 returns true, and any win at level 12 in the table returns false.
    EXPECT_EQ(CampaignData::NextLevel(), c.hasNext);
    EXPECT_EQ(CampaignData::level, c.newLevel);
    EXPECT_EQ(CampaignData::upgradePoints, c.newPoints);
    EXPECT_EQ(CampaignData::isCampaignFinished, c.newFinished);
    // Memory has been compared by now, so it can be overwritten; from here on the checks concern
    // what the win itself saved.
    const Saved saved = Reload();
    EXPECT_EQ(saved.level, c.newLevel);
    EXPECT_EQ(saved.points, c.newPoints);
    EXPECT_EQ(saved.sword, c.newSword);
    EXPECT_EQ(saved.finished, c.newFinished);
    EXPECT_EQ(saved.difficulty, c.difficulty);
  }
}

TEST_F(CampaignProgressTest, TheFreeSwordComesOnceAcrossAWholeCampaign) {
  // One campaign runs through the whole table with no reset between plays, so each row depends on
  // those before it.
  Start(1, 0);
  struct Play {
    // Apart from the selection, these are the totals expected after the play. Three first wins
    // give 2, 4 and 6 points, the replays leave 6, and winning level 4 gives 8.
    int selected, level, points, sword;
  };
  const Play plays[] = {
      {1, 2, 2, 0}, {2, 3, 4, 0},
      {3, 4, 6, 1},                              // opens level 4: the sword, and its point back
      {1, 4, 6, 1}, {2, 4, 6, 1}, {3, 4, 6, 1},  // replays while at 4
      {4, 5, 8, 1}, {4, 5, 8, 1}, {5, 6, 10, 1},
  };
  for (std::size_t i = 0; i < std::size(plays); ++i) {
    const Play& p = plays[i];
    CampaignData::campaignMapLevelSelected = p.selected;
    EXPECT_TRUE(CampaignData::NextLevel()) << "play " << i;
    const Saved saved = Reload();
    EXPECT_EQ(saved.level, p.level) << "play " << i;
    EXPECT_EQ(saved.points, p.points) << "play " << i;
    EXPECT_EQ(saved.sword, p.sword) << "play " << i;
  }
}

TEST_F(CampaignProgressTest, PreviousLevelStepsBackToOne) {
  const int from[] = {5, 2, 1};
  const int to[] = {4, 1, 1};
  for (std::size_t i = 0; i < std::size(from); ++i) {
    Start(from[i], 0);
    // True is returned even from level 1, where the level stays at 1, so the result does not tell
    // whether a step was taken.
    EXPECT_TRUE(CampaignData::PreviousLevel());
    EXPECT_EQ(Reload().level, to[i]) << from[i];
  }
}

// ---- upgrades ---------------------------------------------------------------------------------

TEST_F(CampaignProgressTest, UpgradeSpendsOnePointUpToTheMaximum) {
  // The answer is the level reached, or the unchanged level when the upgrade is at its maximum.
  // Without points it is 0 whatever the level: the archer row starts at 1, answers 0 and stays at
  // 1. Both refusals play "Error" and cost nothing.
  struct Case {
    std::string_view key;
    int points, current;
    // after
    int answer, points_after, level_after;
    const char* sound;
  };
  const Case cases[] = {
      {CampaignData::U_MINER_BAG, 3, 0, 1, 2, 1, "ArmoryUpgrade"},
      {CampaignData::U_WIZARD_STUN, 1, 1, 2, 0, 2, "ArmoryUpgrade"},
      {CampaignData::U_GIANT_HEALTH, 2, 2, 3, 1, 3, "ArmoryUpgradeMax"},
      {CampaignData::U_SWORDSMAN_SWORD, 2, 2, 3, 1, 3, "ArmoryUpgrade"},
      {CampaignData::U_SWORDSMAN_SWORD, 2, 3, 4, 1, 4, "ArmoryUpgradeMax"},
      {CampaignData::U_SWORDSMAN_SWORD, 2, 4, 4, 2, 4, "Error"},
      {CampaignData::U_STATUE_INCOME, 5, 3, 3, 5, 3, "Error"},
      {"not_an_upgrade", 1, 0, 1, 0, 1, "ArmoryUpgrade"},
      {CampaignData::U_CASTLE_ARCHER, 0, 1, 0, 0, 1, "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.current) + " with " + std::to_string(c.points));
    CampaignData::ResetState();
    CampaignData::modifiersLoaded = true;
    Start(6, c.points);
    // This loads the slot, changes the upgrade and saves, so the points stored by Start survive.
    // Setting the points in memory without saving would lose them here.
    CampaignData::SetUpgradeLevel(c.key, c.current);
    // Leaves just the sounds of the Upgrade call below, since the vector is shared by the cases of
    // the loop.
    sounds.clear();

    EXPECT_EQ(CampaignData::Upgrade(c.key), c.answer);
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
    EXPECT_EQ(CampaignData::upgradePoints, c.points_after);
    // GetUpgradeLevel reloads the slot before it answers, which is why the points compared on the
    // next line are the stored ones too.
    EXPECT_EQ(CampaignData::GetUpgradeLevel(c.key), c.level_after) << "as stored";
    EXPECT_EQ(CampaignData::upgradePoints, c.points_after) << "as stored";
  }
}

TEST_F(CampaignProgressTest, UpgradeAndSpendingTestTheStoredPoints) {
  // The points in memory are ignored: both reload the slot before looking at them.
  struct Case {
    int stored, unsaved;
    bool spends;
  };
  // The first and third rows tell the two sources apart: stored 0 with 5 in memory must be
  // refused, and stored 1 with -3 in memory must succeed.
  const Case cases[] = {{0, 5, false}, {2, 0, true}, {1, -3, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", unsaved " + std::to_string(c.unsaved));
    CampaignData::ResetState();
    CampaignData::modifiersLoaded = true;
    Start(5, c.stored);

    sounds.clear();
    CampaignData::upgradePoints = c.unsaved;
    EXPECT_EQ(CampaignData::Upgrade(UpgradeKind::SPEARMAN_SHIELD), c.spends ? 1 : 0);
    EXPECT_EQ(sounds, std::vector<std::string>{c.spends ? "ArmoryUpgrade" : "Error"});
    EXPECT_EQ(Reload().points, c.spends ? c.stored - 1 : c.stored);

    // The Upgrade call may have spent a point, so the slot is prepared again before the same rule
    // is tried on SpendUpgradePoint.
    Start(5, c.stored);
    CampaignData::upgradePoints = c.unsaved;
    EXPECT_EQ(CampaignData::SpendUpgradePoint(), c.spends);
    EXPECT_EQ(Reload().points, c.spends ? c.stored - 1 : c.stored);
  }
}

TEST_F(CampaignProgressTest, SpendingPointsRunsOutAtZero) {
  Start(5, 3);
  const bool expected[] = {true, true, true, false, false};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(CampaignData::SpendUpgradePoint(), expected[i]) << "spend " << i;
    // Starting from 3, the first spend leaves 2, the third leaves 0, and the clamp keeps the two
    // refused spends at 0 instead of -1 and -2.
    EXPECT_EQ(Reload().points, std::max(0, 2 - static_cast<int>(i))) << "spend " << i;
  }
  EXPECT_TRUE(CampaignData::upgrades.empty()) << "spending buys no upgrade";
}

TEST_F(CampaignProgressTest, UpgradeTextsAndMaximums) {
  struct Case {
    std::string_view key;
    const char* title;
    const char* description;
    int max;
  };
  // The sword is the one row with four levels. An unknown key has empty texts but still a maximum
  // of 3, in line with the upgrade test, where such a key can be bought.
  const Case cases[] = {
      {CampaignData::U_MINER_BAG, "Miner Bag", "Miner Bag Description", 3},
      {CampaignData::U_MINER_PICKAXE, "Miner Pick Axe", "Miner Pickaxe Description", 3},
      {CampaignData::U_STATUE_INCOME, "Statue Crown", "Statue Income Description", 3},
      {CampaignData::U_SWORDSMAN_SWORD, "Swordsman Sword", "Swordsman Sword Description", 4},
      {CampaignData::U_SWORDSMAN_SPEED, "Swordsman Helmet", "Swordsman Speed Description", 3},
      {CampaignData::U_RUDIVOZA_ARROW, "Rudivoza Quiver", "Rudivoza Arrow Description", 3},
      {CampaignData::U_WIZARD_SUMMON, "Wizard Hat", "Wizard Summon Description", 3},
      {CampaignData::U_GIANT_HEALTH, "Giant Growth", "Giant Health Description", 3},
      {CampaignData::U_ENDLESS_BARRICADE, "Endless Barricade Title", "Endless Barricade Description", 3},
      {"no_such_upgrade", "", "", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CampaignData::GetUpgradeTitle(c.key), c.title) << c.key;
    EXPECT_EQ(CampaignData::GetUpgradeDescription(c.key), c.description) << c.key;
    EXPECT_EQ(CampaignData::GetUpgradeMaxLevel(c.key), c.max) << c.key;
  }
  // Every key of the armory has both texts.
  for (std::string_view key : CampaignData::kUpgradeKeys) {
    EXPECT_FALSE(CampaignData::GetUpgradeTitle(key).empty()) << key;
    EXPECT_FALSE(CampaignData::GetUpgradeDescription(key).empty()) << key;
  }
  // A title without a description does not show.
  CampaignData::upgradeTitles["extra"] = "Extra";
  EXPECT_EQ(CampaignData::GetUpgradeTitle("extra"), "");
}

}  // namespace
}  // namespace game
