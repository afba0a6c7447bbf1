/*
 * Exercises the saved set of achievements through static calls, reading the preference store
 * directly to see the exact JSON text that an unlock leaves behind. Two kinds of state are in
 * play: the preference store, which plays the part of the disk, and the static state of
 * AchievementStore, which ResetState drops to imitate a new process. The fixture starts each of
 * its tests with both of them empty and collects the kinds reported through onUnlocked. A second,
 * fixture-free group checks the achievement table itself: numbers, names, text keys and parsing.
 */
#include "game/persistence/achievement_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/persist/player_prefs.h"

namespace game {
namespace {

class AchievementStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    AchievementStore::ResetState();
    // The callback is static but captures this fixture, so TearDown has to clear it before the
    // fixture is destroyed; a later unlock would otherwise push into a dead vector.
    AchievementStore::onUnlocked = [this](AchievementKind k) { shown.push_back(k); };
  }
  void TearDown() override {
    AchievementStore::onUnlocked = nullptr;
    AchievementStore::ResetState();
    eng::PlayerPrefs::UseInMemory();
  }
  static std::string Stored() { return eng::PlayerPrefs::GetString(AchievementStore::STORAGE_KEY, "<none>"); }
  // What a restart of the program sees: the preference store stays, the static state does not.
  static void Restart() { AchievementStore::ResetState(); }

  std::vector<AchievementKind> shown;
};

TEST_F(AchievementStoreTest, AFirstUnlockSavesAndNotifiesOnce) {
  EXPECT_FALSE(AchievementStore::IsUnlocked(AchievementKind::THROW_SPEAR));
  EXPECT_EQ(Stored(), "<none>");

  AchievementStore::Unlock(AchievementKind::THROW_SPEAR);
  EXPECT_EQ(Stored(), R"({"THROW_SPEAR":true})");
  EXPECT_TRUE(AchievementStore::IsUnlocked(AchievementKind::THROW_SPEAR));
  // Comparing the whole vector checks the kind and the count together: one entry, not merely at
  // least one.
  EXPECT_EQ(shown, std::vector<AchievementKind>{AchievementKind::THROW_SPEAR});

  // A second unlock neither saves (the hand-edited text survives) nor notifies.
  eng::PlayerPrefs::SetString(AchievementStore::STORAGE_KEY, R"({"THROW_SPEAR":true,"marker":true})");
  // The kind is already held in static state, which knows nothing of "marker". Any save here would
  // write only THROW_SPEAR and drop the marker, so its survival proves that no write took place.
  AchievementStore::Unlock(AchievementKind::THROW_SPEAR);
  EXPECT_EQ(Stored(), R"({"THROW_SPEAR":true,"marker":true})");
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AchievementStoreTest, UnlocksSurviveARestartInOrder) {
  AchievementStore::Unlock(AchievementKind::SWORD_JUMP);
  AchievementStore::Unlock(AchievementKind::FINISH_HARD);
  AchievementStore::Unlock(AchievementKind::ENDLESS_UNDEAD_20_DAY);
  // Dropping the static state forces the queries below to read the stored text again instead of
  // answering from memory.
  Restart();
  for (AchievementKind k :
       {AchievementKind::SWORD_JUMP, AchievementKind::FINISH_HARD, AchievementKind::ENDLESS_UNDEAD_20_DAY})
    EXPECT_TRUE(AchievementStore::IsUnlocked(k)) << AchievementKindName(k);
  EXPECT_FALSE(AchievementStore::IsUnlocked(AchievementKind::FINISH_NORMAL));
  // The text lists kinds in the order in which they were unlocked.
  EXPECT_EQ(Stored(), R"({"SWORD_JUMP":true,"FINISH_HARD":true,"ENDLESS_UNDEAD_20_DAY":true})");
}

TEST_F(AchievementStoreTest, UnlocksSurviveClosingAndReopeningTheStoreOnDisk) {
  // The process id keeps parallel runs out of each other's directory, and remove_all clears what a
  // crashed run with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("siegeline-achievements-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "prefs.db";

  ASSERT_TRUE(eng::PlayerPrefs::Open(file));
  AchievementStore::Unlock(AchievementKind::PHALANX);
  // Both steps are needed: closing makes the reopened store read from the file, and the restart
  // forgets the unlock held in memory.
  eng::PlayerPrefs::Close();
  Restart();

  ASSERT_TRUE(eng::PlayerPrefs::Open(file));
  EXPECT_TRUE(AchievementStore::IsUnlocked(AchievementKind::PHALANX));
  EXPECT_FALSE(AchievementStore::IsUnlocked(AchievementKind::ARCHER_CLAN));
  eng::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}

TEST_F(AchievementStoreTest, AFirstUnlockAfterARestartKeepsEarlierKinds) {
  eng::PlayerPrefs::SetString(AchievementStore::STORAGE_KEY, R"({"FINISH_NORMAL":true})");
  // Unlock is the first call after the text was planted, so it must load before it adds. Without
  // that load the save would hold DROP_OFF_GOLD alone and lose FINISH_NORMAL.
  AchievementStore::Unlock(AchievementKind::DROP_OFF_GOLD);
  EXPECT_EQ(Stored(), R"({"FINISH_NORMAL":true,"DROP_OFF_GOLD":true})");
}

TEST_F(AchievementStoreTest, StoredTextIsTakenAsItIs) {
  struct Case {
    const char* label;
    const char* stored;
    AchievementKind unlock;
    bool notified;       // the unlock counts as new
    const char* after;   // the stored text after the unlock
    bool unlockedAfter;  // IsUnlocked of the kind afterwards
  };
  const Case cases[] = {
      // A kind stored as false is not earned and can never be.
      {"false", R"({"PHALANX":false})", AchievementKind::PHALANX, false, R"({"PHALANX":false})", false},
      // Names that are no kind stay and are written back.
      {"unknown", R"({"OLD_KIND":true})", AchievementKind::MAX_POPULATION, true,
       R"({"OLD_KIND":true,"MAX_POPULATION":true})", true},
      // Unreadable text counts as nothing earned; the next unlock writes a new set.
      {"corrupt", "not json", AchievementKind::EIGHT_MINERS, true, R"({"EIGHT_MINERS":true})", true},
      {"wrong kind", "[1,2]", AchievementKind::EIGHT_MINERS, true, R"({"EIGHT_MINERS":true})", true},
  };
  for (const Case& c : cases) {
    // Without this reset the store would go on using the set loaded for the previous row and never
    // look at c.stored.
    AchievementStore::ResetState();
    shown.clear();
    eng::PlayerPrefs::SetString(AchievementStore::STORAGE_KEY, c.stored);
    AchievementStore::Unlock(c.unlock);
    EXPECT_EQ(!shown.empty(), c.notified) << c.label;
    EXPECT_EQ(Stored(), c.after) << c.label;
    EXPECT_EQ(AchievementStore::IsUnlocked(c.unlock), c.unlockedAfter) << c.label;
    // Unreadable text is not lost: it is kept aside before the unlock replaces it.
    const bool unreadable = std::string(c.label) == "corrupt" || std::string(c.label) == "wrong kind";
    EXPECT_EQ(eng::PlayerPrefs::GetString(AchievementStore::BACKUP_KEY, "<none>"), unreadable ? c.stored : "<none>")
        << c.label;
    // The backup of the "corrupt" row would otherwise still be present when the next row runs.
    eng::PlayerPrefs::DeleteKey(AchievementStore::BACKUP_KEY);
  }
}

TEST_F(AchievementStoreTest, LoadWaitsForTheKeyToExist) {
  AchievementStore::Load();
  // A missing key does not count as loaded. If it did, the empty set would stick and the text
  // written below would go unseen.
  EXPECT_FALSE(AchievementStore::IsLoaded());
  // Written by someone else after the first look: the next query reads it.
  eng::PlayerPrefs::SetString(AchievementStore::STORAGE_KEY, R"({"WIN_HARD_CROWN":true})");
  EXPECT_TRUE(AchievementStore::IsUnlocked(AchievementKind::WIN_HARD_CROWN));
  EXPECT_TRUE(AchievementStore::IsLoaded());
}

TEST(AchievementKinds, NamesAndTermsFollowTheTable) {
  // The numbers are pinned, so inserting or reordering a kind fails here. Text keys need not
  // follow the name: FIRST_KILL_SWORDSMAN uses FIRST_KILL_AS_SWORDSMAN_TITLE, and kinds 27 and 37
  // use their title key as description too.
  struct Case {
    AchievementKind kind;
    int value;
    const char* name;
    const char* title;
    const char* description;
  };
  const Case cases[] = {
      {AchievementKind::FINISH_NORMAL, 0, "FINISH_NORMAL", "FINISH_NORMAL_TITLE", "FINISH_NORMAL_DESCRIPTION"},
      {AchievementKind::FIRST_KILL_SWORDSMAN, 3, "FIRST_KILL_SWORDSMAN", "FIRST_KILL_AS_SWORDSMAN_TITLE",
       "FIRST_KILL_AS_SWORDSMAN_DESCRIPTION"},
      {AchievementKind::THROW_SPEAR, 9, "THROW_SPEAR", "THROW_A_SPEAR_TITLE", "THROW_A_SPEAR_DESCRIPTION"},
      {AchievementKind::DONT_NEED_NO_UPGRADES, 23, "DONT_NEED_NO_UPGRADES", "DONT_NEED_NO_UPGRADES_TITLE",
       "DONT_NEED_NO_UPGRADES_DESCRIPTION"},
      {AchievementKind::UNLOCK_ALL_AVATARS, 27, "UNLOCK_ALL_AVATARS", "UNLOCK_ALL_AVATARS_TITLE",
       "UNLOCK_ALL_AVATARS_TITLE"},
      {AchievementKind::ENDLESS_UNDEAD_KILL_1000, 37, "ENDLESS_UNDEAD_KILL_1000", "ENDLESS_UNDEAD_KILL_1000_TITLE",
       "ENDLESS_UNDEAD_KILL_1000_TITLE"},
      {AchievementKind::ENDLESS_UNDEAD_HERO_LIVES, 40, "ENDLESS_UNDEAD_HERO_LIVES", "ENDLESS_UNDEAD_HERO_LIVES_TITLE",
       "ENDLESS_UNDEAD_HERO_LIVES_DESCRIPTION"},
      {AchievementKind::FINISH_INSANE_100, 43, "FINISH_INSANE_100", "FINISH_INSANE_100_TITLE",
       "FINISH_INSANE_100_DESCRIPTION"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.kind), c.value) << c.name;
    EXPECT_EQ(AchievementKindName(c.kind), c.name);
    const AchievementDefinition& d = AchievementStore::GetDefinition(c.kind);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.title, c.title);
    EXPECT_EQ(d.description, c.description);
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < kAchievementKindCount; ++i) {
    const auto kind = static_cast<AchievementKind>(i);
    // insert returns false in second for a name already present, so two kinds sharing a name fail
    // here.
    EXPECT_TRUE(names.insert(std::string(AchievementKindName(kind))).second);
    EXPECT_EQ(ParseAchievementKind(AchievementKindName(kind)), kind);
    // Catches a definition placed in the wrong slot, including for kinds the table above leaves
    // out.
    EXPECT_EQ(AchievementStore::GetDefinition(kind).kind, kind);
  }
  // The values start at 0, so a count of 44 makes FINISH_INSANE_100, value 43, the last kind.
  EXPECT_EQ(kAchievementKindCount, 44u);
}

}  // namespace
}  // namespace game
