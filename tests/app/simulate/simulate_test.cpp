// The headless simulator: a seeded battle played by the AI on both sides to its end, the
// same output on every run, and clear errors for bad input.
#include "app/siegeline/simulate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/persist/player_prefs.h"

namespace {

SimulateOptions Options(uint64_t seed, bool json = false) {
  SimulateOptions o;
  o.level = "TestStandard";
  o.seed = seed;
  o.json = json;
  return o;
}

std::string Simulated(SimulateOptions o, int* rc = nullptr) {
  std::ostringstream out;
  o.out = &out;
  const int code = SimulateCommand(o);
  if (rc) *rc = code;
  return out.str();
}

TEST(Simulate, SeededBattleEndsWithWinnerAndReplaysExactly) {
  for (bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    int rc = -1;
    const std::string first = Simulated(Options(11, json), &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(Simulated(Options(11, json)), first) << "the same seed printed something else";
    if (!json) {
      EXPECT_NE(first.find("winner: "), std::string::npos);
      continue;
    }
    const auto j = nlohmann::json::parse(first);
    const std::string winner = j.at("winner");
    EXPECT_TRUE(winner == "friendly" || winner == "enemy") << first;
    EXPECT_GT(j.at("gameTime").get<double>(), 10.0);
    EXPECT_LT(j.at("gameTime").get<double>(), 20 * 60.0);
    const auto& loser = j.at(winner == "friendly" ? "enemy" : "friendly");
    EXPECT_EQ(loser.at("statueHealth").get<double>(), 0.0) << "the losing statue still stands";
    for (const char* side : {"friendly", "enemy"}) {
      SCOPED_TRACE(side);
      const auto& s = j.at(side);
      EXPECT_GT(s.at("goldMined").get<int>(), 0) << "no miner paid in";
      int trained = 0;
      for (const auto& [type, n] : s.at("unitsTrained").items()) trained += n.get<int>();
      EXPECT_GT(trained, 0) << "the side's AI trained nothing";
      EXPECT_GE(s.at("unitsLost").get<int>(), 0);
    }
  }
}

TEST(Simulate, TimeLimitEndsInDraw) {
  SimulateOptions o = Options(11, true);
  o.maxMinutes = 0.25f;
  const auto j = nlohmann::json::parse(Simulated(o));
  EXPECT_EQ(j.at("winner"), "draw");
  EXPECT_NEAR(j.at("gameTime").get<double>(), 15.0, 0.05);
}

TEST(Simulate, SeedsDiffer) {
  EXPECT_NE(Simulated(Options(11, true)), Simulated(Options(12, true)));
}

TEST(Simulate, BadInputIsRejected) {
  struct Case {
    const char* what;
    std::string level, difficulty;
    float maxMinutes;
  };
  const Case cases[] = {
      {"unknown difficulty", "TestStandard", "nightmare", 20},
      {"no time", "TestStandard", "normal", 0},
      {"unknown level", "NoSuchLevel", "normal", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulateOptions o = Options(1);
    o.level = c.level;
    o.difficulty = c.difficulty;
    o.maxMinutes = c.maxMinutes;
    int rc = 0;
    const std::string out = Simulated(o, &rc);
    EXPECT_EQ(rc, 2);
    EXPECT_TRUE(out.empty());
  }
}

TEST(Simulate, DataDirHoldsTheSavedProgress) {
  const auto dir = std::filesystem::temp_directory_path() / "siegeline_simulate_test_data";
  std::filesystem::remove_all(dir);
  SimulateOptions o = Options(11);
  o.maxMinutes = 0.1f;
  o.dataDir = dir.string();
  int rc = -1;
  Simulated(o, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
  std::filesystem::remove_all(dir);
}

// A player's saved progress: three campaigns and a setting of another module.
struct SavedKey {
  const char* key;
  const char* value;
};
constexpr SavedKey kSavedProgress[] = {
    {"campaign0",
     R"({"level":5,"difficulty":2,"upgradePoints":3,"time":812.5,"hasShownAttackTip":true,)"
     R"("hasShownDefendTip":true,"isCampaignFinished":false,"finishedCampaignLevelSelected":13,)"
     R"("isTrackingTotalPlayTime":true,"totalTime":901.25,"upgrades":{"miner_bag":2,"swordsman_sword":1}})"},
    {"campaign1",
     R"({"level":12,"difficulty":1,"upgradePoints":7,"time":4000,"hasShownAttackTip":true,)"
     R"("hasShownDefendTip":false,"isCampaignFinished":true,"finishedCampaignLevelSelected":3,)"
     R"("isTrackingTotalPlayTime":false,"totalTime":4500,"upgrades":{"giant_health":3}})"},
    {"campaign2",
     R"({"level":2,"difficulty":0,"upgradePoints":0,"time":60,"hasShownAttackTip":false,)"
     R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":13,)"
     R"("isTrackingTotalPlayTime":false,"totalTime":60,"upgrades":{}})"},
    {"musicVolume", "0.35"},
};

TEST(Simulate, AWonBattleLeavesTheSavedProgressAsItWas) {
  const auto dir = std::filesystem::temp_directory_path() / "siegeline_simulate_test_saves";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto store = dir / "prefs.sqlite";
  ASSERT_TRUE(eng::PlayerPrefs::Open(store));
  for (const SavedKey& k : kSavedProgress) eng::PlayerPrefs::SetString(k.key, k.value);
  eng::PlayerPrefs::Close();

  // The battle reads slot 0 (its upgrades play) and is decided before anything of the
  // campaign's win is written; the option's difficulty is not stored over the slot's.
  SimulateOptions o = Options(3, true);
  o.level = "Level1";
  o.difficulty = "normal";
  o.dataDir = dir.string();
  int rc = -1;
  const std::string out = Simulated(o, &rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_EQ(nlohmann::json::parse(out).at("winner"), "friendly") << "the case needs a won battle: " << out;

  ASSERT_TRUE(eng::PlayerPrefs::Open(store));
  for (const SavedKey& k : kSavedProgress) {
    ASSERT_TRUE(eng::PlayerPrefs::HasKey(k.key)) << k.key << " was deleted";
    EXPECT_EQ(eng::PlayerPrefs::GetString(k.key), k.value) << k.key;
  }
  eng::PlayerPrefs::UseInMemory();
  std::filesystem::remove_all(dir);
}

}  // namespace
