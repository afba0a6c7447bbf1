/*
 * Checks the campaign state that CampaignData keeps in static members: which mode a save slot
 * stands for, which modifiers the mode and difficulty select, and how upgrade levels are stored.
 * Modifier records are tested in two ways, by handing JSON fields straight to the reader and by
 * placing a template under a temporary data root for the first lookup to load. Because the state
 * is shared by the whole process, the fixture resets it around each test. Tests that move the data
 * root also put the old one back and refresh the resources before they end.
 */
#include "game/levels/campaign_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/core/paths.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine_services.h"
#include "game/levels/register_level_components.h"
#include "tests/game/levels/levels_test_support.h"

namespace game {
namespace {

// The reset runs on both sides of a test: before it, so that leftovers from other suites in the
// process do not count, and after it, so that slots, upgrades or hand-made modifiers do not leak
// out.
class CampaignDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template is built through the component registry, as in the game.
    eng::InstallEngineServices();
    RegisterLevelComponents();
    CampaignData::ResetState();
  }
  void TearDown() override { CampaignData::ResetState(); }
};

// Slots 10, 11 and 12 each select a special mode and the other slots listed are campaigns. Slot 13
// is included to show that numbers past the special ones fall back to CAMPAIGN.
TEST_F(CampaignDataTest, TheSlotTellsTheMode) {
  struct Case {
    int slot;
    GameType type;
  };
  const Case cases[] = {
      {0, GameType::CAMPAIGN},        {1, GameType::CAMPAIGN}, {2, GameType::CAMPAIGN},
      {3, GameType::CAMPAIGN},        {9, GameType::CAMPAIGN}, {10, GameType::TOURNAMENT},
      {11, GameType::ENDLESS_UNDEAD}, {12, GameType::SAGA},    {13, GameType::CAMPAIGN},
  };
  for (const Case& c : cases) {
    CampaignData::SetSaveSlot(c.slot);
    EXPECT_EQ(CampaignData::GetGameType(), c.type) << "slot " << c.slot;
    EXPECT_EQ(CampaignData::IsInTournamentMode(), c.type == GameType::TOURNAMENT) << c.slot;
    EXPECT_EQ(CampaignData::IsInEndlessUndeadMode(), c.type == GameType::ENDLESS_UNDEAD) << c.slot;
    EXPECT_EQ(CampaignData::IsInSagaMode(), c.type == GameType::SAGA) << c.slot;
    // The save name follows the slot number, not the mode, so the tournament in slot 10 is still
    // stored as "campaign10".
    EXPECT_EQ(CampaignData::GetSaveSlotFromIndex(), "campaign" + std::to_string(c.slot));
  }
}

// SetUp has just called ResetState, so these are the values a reset gives. Other tests rely on
// them, for example on NORMAL being the difficulty until one is set.
TEST_F(CampaignDataTest, StartsAsAFreshProcess) {
  EXPECT_EQ(CampaignData::saveSlotIndex, 0);
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, 13);
  EXPECT_EQ(CampaignData::difficulty, Difficulty::NORMAL);
  EXPECT_EQ(CampaignData::upgradePoints, 0);
  EXPECT_FALSE(CampaignData::isCampaignFinished);
  // Neutral modifiers are three factors of 1, which change nothing when multiplied, and 0 extra
  // miners. The order in the braces is health, damage, unitCost, extraMiners.
  EXPECT_EQ(DifficultyModifiers{}, (DifficultyModifiers{1, 1, 1, 0}));
  EXPECT_EQ(static_cast<int>(Difficulty::INSANE), 2);
  EXPECT_EQ(DifficultyName(Difficulty::HARD), "HARD");
  EXPECT_EQ(ParseDifficulty("INSANE"), Difficulty::INSANE);
}

TEST_F(CampaignDataTest, ModifiersFollowDifficultyAndTournamentMode) {
  CampaignData::Modifiers m;
  // The six records differ from one another, so choosing the wrong one cannot pass. Normal and
  // normal tournament, for instance, differ only in health, 1.0 against 1.1.
  m.normalModifiers = {1.0f, 1.0f, 1.0f, 0};
  m.hardModifiers = {1.5f, 1.2f, 0.9f, 1};
  m.insaneModifiers = {2.0f, 1.5f, 0.8f, 2};
  m.normalTournamentModifiers = {1.1f, 1.0f, 1.0f, 0};
  m.hardTournamentModifiers = {1.6f, 1.3f, 0.9f, 1};
  m.insaneTournamentModifiers = {2.2f, 1.6f, 0.7f, 3};
  CampaignData::modifiers = m;
  // Marks the records as loaded, so that the lookup below uses these values instead of reading the
  // template.
  CampaignData::modifiersLoaded = true;

  struct Case {
    int slot;
    Difficulty d;
    DifficultyModifiers expected;
  };
  const Case cases[] = {
      {0, Difficulty::NORMAL, m.normalModifiers},
      {1, Difficulty::HARD, m.hardModifiers},
      {2, Difficulty::INSANE, m.insaneModifiers},
      {11, Difficulty::HARD, m.hardModifiers},  // endless and saga use the campaign records
      {12, Difficulty::INSANE, m.insaneModifiers},
      {10, Difficulty::NORMAL, m.normalTournamentModifiers},
      {10, Difficulty::HARD, m.hardTournamentModifiers},
      {10, Difficulty::INSANE, m.insaneTournamentModifiers},
      {0, static_cast<Difficulty>(7), m.insaneModifiers},  // anything past HARD plays as insane
  };
  // The lookup depends on slot and difficulty together: HARD gives health 1.5 in slot 1 but 1.6 in
  // slot 10, the tournament.
  for (const Case& c : cases) {
    CampaignData::SetSaveSlot(c.slot);
    CampaignData::SetDifficulty(c.d);
    EXPECT_EQ(CampaignData::GetDifficultyModifier(), c.expected)
        << "slot " << c.slot << " difficulty " << static_cast<int>(c.d);
  }
}

// A record that is absent stays neutral, and so does a member absent from a record that is given.
// Here hardModifiers names only health and extraMiners, so damage and unitCost stay at 1.
TEST_F(CampaignDataTest, ModifierRecordsReadFromTheirFields) {
  const auto fields = nlohmann::json::parse(R"({"type": "CampaignData",
      "hardModifiers": {"health": 1.5, "extraMiners": 2},
      "insaneTournamentModifiers": {"health": 2, "damage": 1.75, "unitCost": 0.5, "extraMiners": 4}})");
  const auto m = CampaignData::ReadModifiers(fields, "Prefab/CampaignData.json");
  EXPECT_EQ(m.normalModifiers, DifficultyModifiers{});
  EXPECT_EQ(m.hardModifiers, (DifficultyModifiers{1.5f, 1, 1, 2}));
  EXPECT_EQ(m.insaneTournamentModifiers, (DifficultyModifiers{2, 1.75f, 0.5f, 4}));

  struct Bad {
    const char* text;
    const char* where;
  };
  // The path in the error starts with the component's type name, although that name is not in the
  // text. An extraMiners of 1.5 is refused because the count must be whole, while the factors may
  // be fractions.
  const Bad bad[] = {
      {R"({"hardModifiers": 3})", "CampaignData.hardModifiers"},
      {R"({"normalModifiers": {"health": "x"}})", "CampaignData.normalModifiers.health"},
      {R"({"insaneModifiers": {"extraMiners": 1.5}})", "CampaignData.insaneModifiers.extraMiners"},
  };
  for (const Bad& b : bad) {
    try {
      CampaignData::ReadModifiers(nlohmann::json::parse(b.text), "c.json");
      // Reached only if nothing was thrown. ADD_FAILURE records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "no error for " << b.text;
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.where(), b.where);
      EXPECT_EQ(e.file(), "c.json");
    }
  }
}

TEST_F(CampaignDataTest, ModifiersLoadOnceFromTheCampaignDataTemplate) {
  levels_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Prefab");
  // The component stands second in the list, so it has to be found by its type and not by its
  // position.
  dir.Write("Prefab/CampaignData.json", R"({"name": "CampaignData", "components": [
      {"type": "TutorialArrow"},
      {"type": "CampaignData", "hardModifiers": {"health": 1.4, "extraMiners": 1}}]})");
  const auto previous = eng::DataRoot();
  eng::SetDataRoot(dir.path());
  // Refresh follows a change of the data root, here and at the end, so that the template is looked
  // up under the root now in force.
  eng::Resources::Refresh();

  CampaignData::SetDifficulty(Difficulty::HARD);
  // There is no explicit load: this first request for modifiers reads the template and sets
  // modifiersLoaded.
  const DifficultyModifiers hard = CampaignData::GetDifficultyModifier();
  EXPECT_EQ(hard, (DifficultyModifiers{1.4f, 1, 1, 1}));
  EXPECT_TRUE(CampaignData::modifiersLoaded);

  eng::SetDataRoot(previous);
  eng::Resources::Refresh();
}

TEST_F(CampaignDataTest, AMissingOrBrokenTemplateLeavesNeutralModifiers) {
  levels_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Prefab");
  const auto previous = eng::DataRoot();
  eng::SetDataRoot(dir.path());
  // Each case's log names the template and, where there is one, the broken member.
  const struct {
    const char* text;
    const char* said;
  } cases[] = {{nullptr, "Prefab/CampaignData"},
               {"{not json", "CampaignData.json"},
               {R"({"components": [{"type": "CampaignData", "hardModifiers": 1}]})", "hardModifiers"},
               {R"({"components": []})", "no usable CampaignData component"}};
  // The cases share one directory and their order matters. The null case must come first, while no
  // template exists; each later case writes over the same file.
  for (const auto& [text, said] : cases) {
    if (text) dir.Write("Prefab/CampaignData.json", text);
    eng::Resources::Refresh();
    // Clears modifiersLoaded, so that each case reads the template afresh. The difficulty has to
    // be set after this, because the reset puts it back to NORMAL.
    CampaignData::ResetState();
    CampaignData::SetDifficulty(Difficulty::HARD);
    // Capturing must start before the next line, since that lookup is what loads the template and
    // logs the problem.
    levels_test::LogCapture log;
    EXPECT_EQ(CampaignData::GetDifficultyModifier(), DifficultyModifiers{}) << (text ? text : "no file");
    EXPECT_NE(log.text().find("CampaignData"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(said), std::string::npos) << log.text();
  }
  eng::SetDataRoot(previous);
  eng::Resources::Refresh();
}

TEST_F(CampaignDataTest, UpgradeLevelsAndMaximums) {
  // Ties the key table to the enum: entry i of kUpgradeKeys must belong to the UpgradeKind with
  // value i, and key and kind must convert both ways.
  for (std::size_t i = 0; i < CampaignData::kUpgradeKeys.size(); ++i) {
    const auto kind = static_cast<UpgradeKind>(i);
    const std::string_view key = CampaignData::UpgradeKey(kind);
    EXPECT_EQ(CampaignData::ParseUpgradeKey(key), kind) << key;
    EXPECT_EQ(CampaignData::GetUpgradeLevel(kind), 0) << key;
    EXPECT_EQ(CampaignData::GetUpgradeMaxLevel(kind), kind == UpgradeKind::SWORDSMAN_SWORD ? 4 : 3) << key;
  }
  EXPECT_EQ(CampaignData::UpgradeKey(UpgradeKind::RUDIVOZA_ARROW), "rudivoza_arrow");
  EXPECT_EQ(CampaignData::UpgradeKey(UpgradeKind::ENDLESS_BARRICADE), CampaignData::U_ENDLESS_BARRICADE);
  // An unknown key gets the general maximum of 3 and raises no error.
  EXPECT_EQ(CampaignData::GetUpgradeMaxLevel("no_such_upgrade"), 3);

  // Kind and key address the same stored level: one is set by kind and read by key, the other set
  // by key and read by kind.
  CampaignData::SetUpgradeLevel(UpgradeKind::WIZARD_STUN, 2);
  CampaignData::SetUpgradeLevel(CampaignData::U_MINER_BAG, 1);
  EXPECT_EQ(CampaignData::GetUpgradeLevel(CampaignData::U_WIZARD_STUN), 2);
  EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::MINER_BAG), 1);
  EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::WIZARD_SUMMON), 0);

  CampaignData::ResetState();
  EXPECT_EQ(CampaignData::GetUpgradeLevel(UpgradeKind::WIZARD_STUN), 0);
  // A reset clears the levels reached but not the maximums, so the sword's exception of 4 is still
  // there.
  EXPECT_EQ(CampaignData::GetUpgradeMaxLevel(UpgradeKind::SWORDSMAN_SWORD), 4);
}

}  // namespace
}  // namespace game
