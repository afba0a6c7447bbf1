// The one check every command makes of a level before a battle is set up from it: the level
// file's own members, and the statue and unit templates and the population it asks for.
#include "game/levels/base_level_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/data_error.h"
#include "engine/core/paths.h"
#include "engine/resources/resources.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// The battle fixture's engine set-up, without a battle.
struct EngineSetUp : BattleFixture {
  static void Install() { InstallEngine(); }
};

// A copy of the shipped data whose Levels folder the test writes into.
class PlayableLevelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EngineSetUp::Install();
    saved_ = eng::DataRoot();
    // Test cases run as processes of their own, side by side.
    root_ = std::filesystem::temp_directory_path() / ("siegeline_playable_level_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::copy(saved_, root_, std::filesystem::copy_options::recursive);
    eng::SetDataRoot(root_);
    eng::Resources::Refresh();
  }
  static void TearDownTestSuite() {
    eng::SetDataRoot(saved_);
    eng::Resources::Refresh();
    std::filesystem::remove_all(root_);
  }

  // A level of two plain sides: the enemy's side with one more member (JSON text), the friendly
  // side with the starting units given.
  static std::string Write(const std::string& name, const std::string& enemyMember,
                           const std::string& friendlyStarting = R"(["MINER"])") {
    const std::string text = R"({"levelType": "STANDARD",
        "friendlyTeam": {"statue": "Units/Statue", "statueHealth": 1500, "unitTypes": ["MINER"],
                         "startingUnits": )" +
                             friendlyStarting + R"(},
        "enemyTeam": {"statue": "Units/Statue", "statueHealth": 1500, "unitTypes": ["MINER"],
                      "startingUnits": ["MINER"], )" +
                             enemyMember + "}}";
    std::ofstream(root_ / "Levels" / (name + ".json")) << text;
    eng::Resources::Refresh();
    return (root_ / "Levels" / (name + ".json")).string();
  }

  static inline std::filesystem::path saved_, root_;
};

TEST_F(PlayableLevelTest, EveryShippedLevelSetsUpABattle) {
  for (const std::string& name : LevelNames()) EXPECT_EQ(PlayableLevelProblem(name), "") << name;
}

TEST_F(PlayableLevelTest, TemplatesAndPopulationTheLevelAsksForAreChecked) {
  struct Case {
    const char* name;
    std::string enemyMember;  // JSON member text
    std::string friendlyStarting;
    const char* where;  // "" for no fault
    const char* what;
  };
  std::string full = "[", over;
  for (int i = 0; i < 25; ++i) full += std::string(i ? ", " : "") + "\"SWORDSMAN\"";  // 25 x 2 = 50
  over = full + ", \"MINER\"]";
  full += "]";
  const Case cases[] = {
      {"PlainLevel", R"("sash": "")", "[\"MINER\"]", "", ""},
      {"MissingStatueTemplate", R"("statue": "Units/Colossus")", "[\"MINER\"]", "enemyTeam.statue",
       "no statue template 'Units/Colossus'"},
      {"StatueThatIsNoStatue", R"("statue": "Units/Miner")", "[\"MINER\"]", "enemyTeam.statue", "carries no statue"},
      {"UnitWithoutTemplate", R"("unitTypes": ["MINER", "ZOMBIE"])", "[\"MINER\"]", "enemyTeam.unitTypes[1]",
       "no unit template for ZOMBIE"},
      {"SpawnedUnitWithoutTemplate", R"("spawnGroups": [{"time": 3, "units": ["SWORDSMAN", "ZOMBIE_TANK"]}])",
       "[\"MINER\"]", "enemyTeam.spawnGroups[0].units[1]", "no unit template for ZOMBIE_TANK"},
      {"PopulationAtTheCap", R"("sash": "")", full, "", ""},
      {"PopulationAboveTheCap", R"("sash": "")", over, "friendlyTeam.startingUnits", "population 51 is above the cap of 50"},
      {"StatueHealthZero", R"("statueHealth": 0)", "[\"MINER\"]", "enemyTeam.statueHealth", "above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write(c.name, c.enemyMember, c.friendlyStarting);
    const std::string problem = PlayableLevelProblem(c.name);
    if (!*c.where) {
      EXPECT_EQ(problem, "");
      continue;
    }
    try {
      ReadPlayableLevel(c.name);
      ADD_FAILURE() << "accepted";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.where(), c.where) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
      EXPECT_EQ(problem, e.what()) << "the answer is the error itself";
    }
  }
}

TEST_F(PlayableLevelTest, AnUnknownLevelListsTheLevelsOnce) {
  const std::string problem = PlayableLevelProblem("NoSuchLevel");
  EXPECT_NE(problem.find("NoSuchLevel"), std::string::npos) << problem;
  const size_t at = problem.find("Level1");
  ASSERT_NE(at, std::string::npos) << problem;
  EXPECT_EQ(problem.find("Level1", at + 1), std::string::npos) << "listed twice: " << problem;
  EXPECT_NE(problem.find("TestStandard"), std::string::npos) << problem;
}

}  // namespace
}  // namespace game::testing
