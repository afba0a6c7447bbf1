// Saving and loading campaign slots: the stored document, missing and broken members, slot
// management and the read-only slot summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/l10n/localization.h"
#include "engine/persist/player_prefs.h"
#include "game/levels/campaign_data.h"
#include "tests/game/levels/levels_test_support.h"

namespace game {
namespace {

// Campaign slots are stored as JSON text under one preference key per slot, and these tests check
// both the text and the static fields it is loaded into. Store plants raw text, Stored reads it
// back untouched, and Scramble dirties the fields so that a load has to prove what it sets. Load
// also repairs or reports bad input, while the slot summaries read a document without changing the
// current campaign. Preferences are held in memory, and the static state is reset before and after
// every test.
class CampaignSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    CampaignData::ResetState();
    CampaignData::modifiersLoaded = true;  // neutral records; no data file needed
  }
  void TearDown() override {
    // One test installs a callback that refers to a local counter. That local is gone by now, so
    // the callback is cleared before anything else happens here.
    CampaignData::onSaveSlotChanged = nullptr;
    CampaignData::ResetState();
    eng::PlayerPrefs::UseInMemory();
  }

  static std::string Stored(int slot) {
    // The fallback text separates a missing key from a key that holds text of any kind.
    return eng::PlayerPrefs::GetString(CampaignData::SaveKeyForSlot(slot), "<none>");
  }
  static void Store(int slot, const std::string& text) {
    // Goes around Save, so a test can plant text that Save would not produce.
    eng::PlayerPrefs::SetString(CampaignData::SaveKeyForSlot(slot), text);
  }
  // Non-default values in every field, so a field Load forgets to set or reset shows.
  static void Scramble() {
    CampaignData::level = 9;
    CampaignData::difficulty = Difficulty::INSANE;
    CampaignData::upgradePoints = 42;
    CampaignData::time = 999;
    CampaignData::totalTime = 888;
    CampaignData::hasShownAttackTip = true;
    CampaignData::hasShownDefendTip = true;
    CampaignData::isCampaignFinished = true;
    CampaignData::finishedCampaignLevelSelected = 3;
    CampaignData::isTrackingTotalPlayTime = true;
    CampaignData::upgrades = {{"giant_health", 3}};
  }
};

// Compared as exact text, so member order, spacing and number format are part of the stored form.
// The times 123.5 and 456.25 have exact float values and print without rounding noise. The sword
// comes before the bag, which is insertion order and not alphabetical order.
constexpr const char* kFullDocument =
    R"({"level":7,"difficulty":2,"upgradePoints":5,"time":123.5,"hasShownAttackTip":true,)"
    R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":4,)"
    R"("isTrackingTotalPlayTime":true,"totalTime":456.25,"upgrades":{"swordsman_sword":4,"miner_bag":2}})";

TEST_F(CampaignSaveTest, SaveWritesEveryMemberInItsFixedOrderAndLoadReadsItBack) {
  CampaignData::SetSaveSlot(1);
  CampaignData::level = 7;
  CampaignData::difficulty = Difficulty::INSANE;
  CampaignData::upgradePoints = 5;
  CampaignData::time = 123.5f;
  CampaignData::hasShownAttackTip = true;
  CampaignData::hasShownDefendTip = false;
  CampaignData::isCampaignFinished = false;
  CampaignData::finishedCampaignLevelSelected = 4;
  CampaignData::isTrackingTotalPlayTime = true;
  CampaignData::totalTime = 456.25f;
  CampaignData::upgrades = {{"swordsman_sword", 4}, {"miner_bag", 2}};
  CampaignData::Save();
  EXPECT_EQ(Stored(1), kFullDocument);
  // Saving to slot 1 must not create a document for slot 0.
  EXPECT_EQ(Stored(0), "<none>");

  // Without this the fields would still hold the values just saved, and a Load that did nothing
  // would pass.
  Scramble();
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 7);
  EXPECT_EQ(CampaignData::difficulty, Difficulty::INSANE);
  EXPECT_EQ(CampaignData::upgradePoints, 5);
  EXPECT_FLOAT_EQ(CampaignData::time, 123.5f);
  EXPECT_TRUE(CampaignData::hasShownAttackTip);
  EXPECT_FALSE(CampaignData::hasShownDefendTip);
  EXPECT_FALSE(CampaignData::isCampaignFinished);
  EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, 4);
  EXPECT_TRUE(CampaignData::isTrackingTotalPlayTime);
  EXPECT_FLOAT_EQ(CampaignData::totalTime, 456.25f);
  EXPECT_EQ(CampaignData::upgrades, (decltype(CampaignData::upgrades){{"swordsman_sword", 4}, {"miner_bag", 2}}));
  EXPECT_TRUE(CampaignData::isLoaded);

  // Saving what was loaded gives the same text back, the upgrades in their stored order.
  CampaignData::Save();
  EXPECT_EQ(Stored(1), kFullDocument);
  // Buys with one of the 5 stored points and saves by itself, so the stored text can be checked
  // straight away.
  CampaignData::Upgrade(UpgradeKind::CASTLE_ARCHER);
  EXPECT_NE(Stored(1).find(R"("upgrades":{"swordsman_sword":4,"miner_bag":2,"castle_archer":1})"), std::string::npos)
      << "a new upgrade goes last: " << Stored(1);
}

TEST_F(CampaignSaveTest, NumbersKeepTheirIntegerPartAndLaterDuplicatesWin) {
  // Fractions are cut off, not rounded: 5.9 loads as 5, 1.7 as difficulty 1 (HARD) and 2.5 as 2.
  // Of the two upgradePoints members the second, 4, is kept.
  Store(0, R"({"level":5.9,"upgradePoints":3,"upgradePoints":4,"difficulty":1.7,"upgrades":{"wizard_stun":2.5}})");
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 5);
  EXPECT_EQ(CampaignData::upgradePoints, 4);
  EXPECT_EQ(CampaignData::difficulty, Difficulty::HARD);
  EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::WIZARD_STUN), 2);
}

TEST_F(CampaignSaveTest, MissingMembersLeaveResetOrKeptValues) {
  // Load resets the progress fields and keeps the settings-like ones; a member present in the
  // document overrides either.
  struct Case {
    const char* text;
    int level, points;
    Difficulty difficulty;
    float time, totalTime;
    bool attackTip, finished, tracking;
    int finishedSelected;
    std::size_t upgrades;
  };
  // Expected values of INSANE, 888, true for tracking and 3 for the finished selection come from
  // Scramble and show what Load keeps. Level 1, 0 points, time 0 and no upgrades show what it
  // resets. In the third row the document overrides two kept values, giving NORMAL and 12.
  const Case cases[] = {
      {"{}", 1, 0, Difficulty::INSANE, 0, 888, false, false, true, 3, 0},
      {R"({"level":6})", 6, 0, Difficulty::INSANE, 0, 888, false, false, true, 3, 0},
      {R"({"difficulty":0,"totalTime":12})", 1, 0, Difficulty::NORMAL, 0, 12, false, false, true, 3, 0},
      {R"({"isCampaignFinished":true,"finishedCampaignLevelSelected":8})", 1, 0, Difficulty::INSANE, 0, 888, false,
       true, true, 8, 0},
      {R"({"time":30,"hasShownAttackTip":true,"isTrackingTotalPlayTime":false})", 1, 0, Difficulty::INSANE, 30, 888,
       true, false, false, 3, 0},
      {R"({"upgradePoints":7,"upgrades":{}})", 1, 7, Difficulty::INSANE, 0, 888, false, false, true, 3, 0},
      {R"({"upgrades":{"miner_bag":1,"castle_archer":2}})", 1, 0, Difficulty::INSANE, 0, 888, false, false, true, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Store(0, c.text);
    // Has to run before Load, so that each field starts with a value that differs from its reset
    // value.
    Scramble();
    CampaignData::Load();
    EXPECT_EQ(CampaignData::level, c.level);
    EXPECT_EQ(CampaignData::upgradePoints, c.points);
    EXPECT_EQ(CampaignData::difficulty, c.difficulty);
    EXPECT_FLOAT_EQ(CampaignData::time, c.time);
    EXPECT_FLOAT_EQ(CampaignData::totalTime, c.totalTime);
    EXPECT_EQ(CampaignData::hasShownAttackTip, c.attackTip);
    // No document in the table has this member, so false proves that Load reset the true left by
    // Scramble.
    EXPECT_FALSE(CampaignData::hasShownDefendTip);
    EXPECT_EQ(CampaignData::isCampaignFinished, c.finished);
    EXPECT_EQ(CampaignData::isTrackingTotalPlayTime, c.tracking);
    EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, c.finishedSelected);
    EXPECT_EQ(CampaignData::upgrades.size(), c.upgrades);
    EXPECT_EQ(Stored(0), c.text) << "loading an existing slot never rewrites it";
  }
}

TEST_F(CampaignSaveTest, AFirstLoadWritesTheNewSlotAtOnce) {
  // A new campaign started on HARD from the campaign menu.
  CampaignData::SetSaveSlot(2);
  // Selecting the slot does not load it, so the difficulty chosen here is still in memory when
  // Load finds no document and writes one.
  CampaignData::SetDifficulty(Difficulty::HARD);
  CampaignData::isTrackingTotalPlayTime = true;
  CampaignData::totalTime = 60;
  CampaignData::level = 5;  // left over from another slot
  CampaignData::upgradePoints = 9;
  CampaignData::Load();
  // The leftover level 5 and 9 points are reset before the document is written, while difficulty,
  // tracking and total time are carried into it. The 13 is not set in this test; it is the value
  // the field has after ResetState.
  EXPECT_EQ(Stored(2),
            R"({"level":1,"difficulty":1,"upgradePoints":0,"time":0,"hasShownAttackTip":false,)"
            R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":13,)"
            R"("isTrackingTotalPlayTime":true,"totalTime":60,"upgrades":{}})");
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(2), 1);
  EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(2), Difficulty::HARD);
}

TEST_F(CampaignSaveTest, UnsavedChangesAreLostAtTheNextUpgradeRead) {
  CampaignData::Load();
  CampaignData::upgrades["miner_bag"] = 3;
  CampaignData::level = 8;
  // Reading an upgrade loads the slot first, so the unsaved 3 is replaced by the stored state. The
  // same load takes the level from 8 back to 1, as the next check shows.
  EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::MINER_BAG), 0);
  EXPECT_EQ(CampaignData::level, 1);

  CampaignData::SetUpgradeLevel(UpgradeKind::MINER_BAG, 2);  // loads, sets and saves
  EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::MINER_BAG), 2);
}

TEST_F(CampaignSaveTest, UnreadableTextIsReportedOnceAndKeptUntilARealSave) {
  // The list mixes text that does not parse, such as a cut-off object, with valid JSON whose top
  // level is not an object. Both kinds are handled alike: reset progress, one report and the text
  // left in place.
  const char* texts[] = {"{not json", "", "[1,2]", "42", R"("campaign")", "null", R"({"level":3)"};
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("stored: ") + text);
    CampaignData::ResetState();
    CampaignData::modifiersLoaded = true;
    Store(0, text);
    Scramble();
    // Created anew for each text, before the first Load, so the log holds the reports of this case
    // alone.
    levels_test::LogCapture log;
    CampaignData::Load();
    EXPECT_EQ(CampaignData::level, 1);
    EXPECT_EQ(CampaignData::upgradePoints, 0);
    EXPECT_TRUE(CampaignData::upgrades.empty());
    EXPECT_FALSE(CampaignData::isCampaignFinished);
    EXPECT_TRUE(CampaignData::isLoaded);
    // Kept as a reference: the log must still equal this after the reads below, or the same text
    // was reported twice.
    const std::string first = log.text();
    EXPECT_NE(first.find("campaign0"), std::string::npos) << first;
    EXPECT_NE(first.find("[error]"), std::string::npos) << first;

    // Reads, summaries and a refused upgrade neither rewrite nor report it again.
    EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::MINER_BAG), 0);
    // Refused because the failed load left 0 points. A refusal does not save, so the unreadable
    // text is still there afterwards.
    EXPECT_EQ(CampaignData::Upgrade(UpgradeKind::MINER_BAG), 0);
    EXPECT_FALSE(CampaignData::SpendUpgradePoint());
    EXPECT_EQ(CampaignData::GetSaveSlotProgress(0), -1);
    EXPECT_FALSE(CampaignData::GetSaveSlotIsFinished(0));
    EXPECT_EQ(CampaignData::GetSaveSlotTime(0), 0.f);
    EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(0), Difficulty::NORMAL);
    // Existence depends on the key alone, so an unreadable slot still counts as a save although
    // its summary gives -1.
    EXPECT_TRUE(CampaignData::DoesACampaignSaveExist());
    EXPECT_EQ(Stored(0), text);
    EXPECT_EQ(log.text(), first);

    // A real save replaces it with a readable document.
    CampaignData::Save();
    // The saved document holds the reset progress, so the summary changes from -1 to level 1.
    EXPECT_EQ(CampaignData::GetSaveSlotProgress(0), 1);
  }
}

TEST_F(CampaignSaveTest, ABrokenTextIsReportedAgainWhenItChanges) {
  levels_test::LogCapture log;
  Store(0, "{bad");
  CampaignData::Load();
  // Loading the same broken text a second time must add no report; the changed text further down
  // must add one, which makes two.
  CampaignData::Load();
  Store(0, "{worse");
  CampaignData::Load();
  const std::string text = log.text();
  std::size_t reports = 0;
  // Counts reports by counting the slot's key in the log, so it relies on a report naming the key
  // exactly once. Searching from at + 1 moves past the match just found.
  for (auto at = text.find("campaign0"); at != std::string::npos; at = text.find("campaign0", at + 1)) ++reports;
  EXPECT_EQ(reports, 2u) << text;
}

TEST_F(CampaignSaveTest, MembersOfTheWrongKindOrOutOfRangeAreReportedAndDefaulted) {
  struct Case {
    const char* text;
    const char* named;  // appears in the report
    int level, points;
    Difficulty difficulty;
    bool attackTip;
    std::vector<std::pair<std::string, int>> upgrades;
  };
  // A member of the wrong kind is treated as absent: the text "5" gives level 1, and a miner_bag
  // of "x" is left out while its neighbour loads. Numbers out of range go to the nearest limit:
  // level 40 becomes 12, miner_bag 8 becomes 3 and a sword of -2 becomes 0. Difficulty differs,
  // since 9 and -1 both leave the current value.
  const Case cases[] = {
      {R"({"level":"5","upgradePoints":3})", "\"level\"", 1, 3, Difficulty::HARD, false, {}},
      {R"({"hasShownAttackTip":1,"level":4})", "\"hasShownAttackTip\"", 4, 0, Difficulty::HARD, false, {}},
      {R"({"upgrades":[1,2],"upgradePoints":2})", "\"upgrades\"", 1, 2, Difficulty::HARD, false, {}},
      {R"({"upgrades":{"miner_bag":"x","wizard_stun":2}})", "upgrades.miner_bag", 1, 0, Difficulty::HARD, false,
       {{"wizard_stun", 2}}},
      {R"({"level":40,"upgradePoints":5})", "\"level\"", 12, 5, Difficulty::HARD, false, {}},
      {R"({"level":0})", "\"level\"", 1, 0, Difficulty::HARD, false, {}},
      {R"({"upgradePoints":-4})", "\"upgradePoints\"", 1, 0, Difficulty::HARD, false, {}},
      {R"({"difficulty":9,"level":2})", "\"difficulty\"", 2, 0, Difficulty::HARD, false, {}},
      {R"({"difficulty":-1})", "\"difficulty\"", 1, 0, Difficulty::HARD, false, {}},
      {R"({"upgrades":{"miner_bag":8,"swordsman_sword":-2,"giant_health":3}})", "upgrades.miner_bag", 1, 0,
       Difficulty::HARD, false, {{"miner_bag", 3}, {"swordsman_sword", 0}, {"giant_health", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CampaignData::ResetState();
    CampaignData::modifiersLoaded = true;
    // HARD is not the reset default, so finding it after the load shows that a bad or missing
    // difficulty keeps the current one.
    CampaignData::difficulty = Difficulty::HARD;
    Store(0, c.text);
    levels_test::LogCapture log;
    CampaignData::Load();
    EXPECT_EQ(CampaignData::level, c.level);
    EXPECT_EQ(CampaignData::upgradePoints, c.points);
    EXPECT_EQ(CampaignData::difficulty, c.difficulty);
    EXPECT_EQ(CampaignData::hasShownAttackTip, c.attackTip);
    // Copied into a vector of pairs so that the comparison covers the order of the upgrades as
    // well as their levels.
    const std::vector<std::pair<std::string, int>> upgrades(CampaignData::upgrades.begin(),
                                                           CampaignData::upgrades.end());
    EXPECT_EQ(upgrades, c.upgrades);
    EXPECT_NE(log.text().find(c.named), std::string::npos) << log.text();
    // Repairs are made in memory; the document stays as it was until something saves.
    EXPECT_EQ(Stored(0), c.text);
  }
}

TEST_F(CampaignSaveTest, PointsBeyondTheWinCapLoadAsSavedAndReportsSayWhatWasRead) {
  // Endless wins add points without the campaign's cap of 99: such a slot loads as it is.
  Store(0, R"({"upgradePoints":150,"level":3})");
  {
    // The inner scope ends this capture before another one is created further down.
    levels_test::LogCapture log;
    CampaignData::Load();
    EXPECT_EQ(CampaignData::upgradePoints, 150);
    // Points have a lower limit on loading but no upper one, so 150 is accepted without a report.
    EXPECT_EQ(log.text(), "");
  }
  CampaignData::Save();
  EXPECT_NE(Stored(0).find(R"("upgradePoints":150)"), std::string::npos) << Stored(0);

  // A value that is brought into range is reported with the value read, not as a default.
  Store(0, R"({"level":40,"upgradePoints":-4})");
  levels_test::LogCapture log;
  CampaignData::Load();
  EXPECT_NE(log.text().find("\"level\" is 40, outside 1..12; read as 12"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("\"upgradePoints\" is -4, below 0; read as 0"), std::string::npos) << log.text();
  // Checks the wording: a value that was moved into range must not be described as replaced by a
  // default.
  EXPECT_EQ(log.text().find("default"), std::string::npos) << log.text();
}

// ---- slots ------------------------------------------------------------------------------------

TEST_F(CampaignSaveTest, EachSlotHasItsOwnKeyAndGameType) {
  struct Case {
    int slot;
    GameType type;
  };
  const Case cases[] = {
      {0, GameType::CAMPAIGN},   {1, GameType::CAMPAIGN},        {2, GameType::CAMPAIGN},
      {10, GameType::TOURNAMENT}, {11, GameType::ENDLESS_UNDEAD}, {12, GameType::SAGA},
  };
  // Each slot gets its own level, from 2 for slot 0 up to 7 for slot 12. Distinct values make a
  // mix-up between keys visible, and all of them lie within 1..12, so none is changed by Load.
  int level = 2;
  for (const Case& c : cases) {
    CampaignData::SetSaveSlot(c.slot);
    EXPECT_EQ(CampaignData::GetGameType(), c.type) << c.slot;
    EXPECT_EQ(CampaignData::GameTypeForSlot(c.slot), c.type) << c.slot;
    // Selecting a slot does not load it. Without this call the slot would be saved with whatever
    // fields the slot before it had left in memory.
    CampaignData::Load();
    CampaignData::level = level++;
    CampaignData::Save();
  }
  // Every slot kept its own progress.
  level = 2;
  for (const Case& c : cases) {
    // The summary is compared first and leaves level alone; the increment belongs to the loaded
    // value below, so both checks of a slot expect the same number.
    EXPECT_EQ(CampaignData::GetSaveSlotProgress(c.slot), level) << c.slot;
    CampaignData::SetSaveSlot(c.slot);
    CampaignData::Load();
    EXPECT_EQ(CampaignData::level, level++) << c.slot;
  }
  // Slot 11 is fifth in the table and therefore holds 2 + 4 = 6. Calling rfind with position 0
  // tests the start of the text only.
  EXPECT_EQ(Stored(11).rfind(R"({"level":6,)", 0), 0u) << Stored(11);
}

TEST_F(CampaignSaveTest, SelectingAnotherSlotTellsTheMapButDoesNotLoad) {
  int resets = 0;
  CampaignData::onSaveSlotChanged = [&resets] { ++resets; };
  Store(1, R"({"level":8})");
  const int slots[] = {0, 1, 1, 2, 10, 10, 0};
  // Running totals after each selection. They rise when the index really changes: choosing 0 at
  // the start or repeating 1 and 10 adds nothing, so seven selections give four calls.
  const int expectedResets[] = {0, 1, 1, 2, 3, 3, 4};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    CampaignData::SetSaveSlot(slots[i]);
    EXPECT_EQ(resets, expectedResets[i]) << "after selecting slot " << slots[i];
    EXPECT_EQ(CampaignData::saveSlotIndex, slots[i]);
    // Slot 1 holds level 8, so a selection that loaded the slot would show 8 here instead of 1.
    EXPECT_EQ(CampaignData::level, 1) << "selection reads nothing";
  }
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("campaign0")) << "selection writes nothing";
}

TEST_F(CampaignSaveTest, OnlyThePlayersSlotsCountAsACampaignSave) {
  struct Case {
    std::vector<int> stored;
    bool exists;
  };
  // Slots 0 to 2 count as campaign saves; 3 and the other game types' slots 10 to 12 do not. The
  // last case shows that one counting slot among others is enough.
  const Case cases[] = {
      {{}, false}, {{0}, true}, {{1}, true}, {{2}, true}, {{10, 11, 12}, false}, {{3}, false}, {{12, 2}, true},
  };
  for (const Case& c : cases) {
    CampaignData::ResetState();
    for (int slot : c.stored) Store(slot, "{}");
    EXPECT_EQ(CampaignData::DoesACampaignSaveExist(), c.exists) << c.stored.size();
  }
}

TEST_F(CampaignSaveTest, DeletingASlotEmptiesItAndClearsTheProgress) {
  // A second occupied slot makes it visible if deleting slot 1 also touches its neighbour.
  Store(0, R"({"level":4,"upgradePoints":3,"upgrades":{"miner_bag":1}})");
  Store(1, R"({"level":6,"difficulty":2,"upgradePoints":8,"time":95,"upgrades":{"wizard_hat":2}})");
  CampaignData::SetSaveSlot(1);
  CampaignData::Load();
  CampaignData::time = 95;

  CampaignData::DeleteSaveSlot(1);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("campaign1"));
  EXPECT_EQ(Stored(0), R"({"level":4,"upgradePoints":3,"upgrades":{"miner_bag":1}})");
  // A deleted slot gives the same summary as one that was never written: progress -1 and
  // difficulty NORMAL.
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(1), -1);
  EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(1), Difficulty::NORMAL);
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::upgradePoints, 0);
  EXPECT_TRUE(CampaignData::upgrades.empty());
  // The cleared flag records that the fields no longer stand for a stored slot; the Load at the
  // end of the test fills them again.
  EXPECT_FALSE(CampaignData::isLoaded);
  EXPECT_FLOAT_EQ(CampaignData::time, 95) << "deleting resets only level, points and upgrades";
  EXPECT_EQ(CampaignData::difficulty, Difficulty::INSANE);

  // Deleting an empty slot touches nothing.
  CampaignData::level = 5;
  CampaignData::upgradePoints = 2;
  CampaignData::isLoaded = true;
  // Slot 2 was never stored and slot 1 is still the selected one, so the progress set just above
  // must survive.
  CampaignData::DeleteSaveSlot(2);
  EXPECT_EQ(CampaignData::level, 5);
  EXPECT_EQ(CampaignData::upgradePoints, 2);
  EXPECT_TRUE(CampaignData::isLoaded);

  // The emptied slot starts over on its next load.
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(1), 1);
}

TEST_F(CampaignSaveTest, ResetStartsTheCurrentSlotAfreshAndWritesItAgain) {
  CampaignData::SetSaveSlot(2);
  Store(2, R"({"level":9,"difficulty":1,"upgradePoints":4,"time":300,"isCampaignFinished":true,)"
           R"("upgrades":{"statue_health":2}})");
  Store(0, R"({"level":3})");
  CampaignData::Load();
  // Stops the test if the document did not load, since the values after Reset would then prove
  // nothing.
  ASSERT_EQ(CampaignData::level, 9);

  CampaignData::Reset();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::upgradePoints, 0);
  EXPECT_FLOAT_EQ(CampaignData::time, 0);
  EXPECT_FALSE(CampaignData::isCampaignFinished);
  EXPECT_TRUE(CampaignData::upgrades.empty());
  EXPECT_TRUE(CampaignData::isLoaded);
  // Read from the store, so it shows that Reset wrote a fresh document; a slot that had merely
  // been deleted would give -1.
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(2), 1);
  EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(2), Difficulty::HARD) << "the difficulty is kept";
  // The reset must reach the selected slot alone, and slot 0 keeps its text exactly.
  EXPECT_EQ(Stored(0), R"({"level":3})");
}

TEST_F(CampaignSaveTest, SlotSummariesReadAnySlotWithoutLoadingIt) {
  struct Case {
    const char* text;  // nullptr: no document
    int progress;
    bool finished;
    float time;
    Difficulty difficulty;
  };
  // A summary falls back member by member: without a numeric level the progress is -1, even when a
  // document exists. A difficulty of 5 or of the wrong kind reads as NORMAL here, whereas Load
  // keeps the current difficulty in that case.
  const Case cases[] = {
      {nullptr, -1, false, 0, Difficulty::NORMAL},
      {"{}", -1, false, 0, Difficulty::NORMAL},
      {R"({"level":6,"difficulty":2,"time":75.5,"isCampaignFinished":false})", 6, false, 75.5f, Difficulty::INSANE},
      {R"({"level":12,"difficulty":1,"time":3725,"isCampaignFinished":true})", 12, true, 3725, Difficulty::HARD},
      {R"({"level":"6","difficulty":"HARD","time":"1","isCampaignFinished":"yes"})", -1, false, 0,
       Difficulty::NORMAL},
      {R"({"difficulty":5})", -1, false, 0, Difficulty::NORMAL},
  };
  CampaignData::SetSaveSlot(0);
  // Marker values in the current campaign. They match no level in the table, so a summary that
  // loaded slot 1 into memory would be caught by the checks at the end of the loop.
  CampaignData::level = 3;
  CampaignData::upgradePoints = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no document");
    // Removes the document of the previous case, so that a null text really means an absent key.
    eng::PlayerPrefs::DeleteKey("campaign1");
    if (c.text) Store(1, c.text);
    EXPECT_EQ(CampaignData::GetSaveSlotProgress(1), c.progress);
    EXPECT_EQ(CampaignData::GetSaveSlotIsFinished(1), c.finished);
    EXPECT_FLOAT_EQ(CampaignData::GetSaveSlotTime(1), c.time);
    EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(1), c.difficulty);
    EXPECT_EQ(CampaignData::level, 3);
    EXPECT_EQ(CampaignData::upgradePoints, 2);
    EXPECT_EQ(CampaignData::saveSlotIndex, 0);
  }
}

TEST_F(CampaignSaveTest, DifficultyNamesAreTranslated) {
  // The translations differ from their keys, so returning the untranslated name would fail.
  eng::Localization::SetTextsForTest("English", {{"Normal", "Easy going"}, {"Hard", "Tough"}, {"Insane", "Mad"}});
  struct Case {
    Difficulty d;
    const char* text;
  };
  // The last two values lie outside the three difficulties, one on each side, and must give an
  // empty text.
  const Case cases[] = {{Difficulty::NORMAL, "Easy going"},
                        {Difficulty::HARD, "Tough"},
                        {Difficulty::INSANE, "Mad"},
                        {static_cast<Difficulty>(3), ""},
                        {static_cast<Difficulty>(-1), ""}};
  for (const Case& c : cases) EXPECT_EQ(CampaignData::DifficultyToString(c.d), c.text) << static_cast<int>(c.d);
  // The fixture does not reset the localization, so the replaced texts have to be removed here or
  // later tests would see them.
  eng::Localization::ResetForTest();
}

}  // namespace
}  // namespace game
