// The headless simulator: a seeded battle played by the AI on both sides to its end, the
// same output on every run, and clear errors for bad input.
#include "app/siegeline/simulate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/paths.h"
#include "engine/persist/player_prefs.h"
#include "engine/resources/resources.h"

namespace {

// Common starting point of the tests: the TestStandard level, with text output unless JSON is
// asked for. Fields not set here keep the defaults of SimulateOptions; a test overwrites the
// level, time limit or data folder on its own copy.
SimulateOptions Options(uint64_t seed, bool json = false) {
  SimulateOptions o;
  o.level = "TestStandard";
  o.seed = seed;
  o.json = json;
  return o;
}

// Runs one battle and returns all it printed. The options come by value, so the pointer to the
// local stream never reaches the caller's copy. Callers preset rc to a code they do not expect, so
// that a code left unwritten fails the check.
std::string Simulated(SimulateOptions o, int* rc = nullptr) {
  std::ostringstream out;
  o.out = &out;
  const int code = SimulateCommand(o);
  if (rc) *rc = code;
  return out.str();
}

// Each format is run twice within one process, so state that the first battle left behind would
// show as a difference in the second output, just like an unseeded random draw.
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
    // The bounds are in seconds: more than 10 and less than 20 * 60 = 1200. They catch a battle
    // that ends at once or drags on, without pinning the exact length.
    EXPECT_GT(j.at("gameTime").get<double>(), 10.0);
    EXPECT_LT(j.at("gameTime").get<double>(), 20 * 60.0);
    const auto& loser = j.at(winner == "friendly" ? "enemy" : "friendly");
    EXPECT_EQ(loser.at("statueHealth").get<double>(), 0.0) << "the losing statue still stands";
    for (const char* side : {"friendly", "enemy"}) {
      SCOPED_TRACE(side);
      const auto& s = j.at(side);
      EXPECT_GT(s.at("goldMined").get<int>(), 0) << "no miner paid in";
      int trained = 0;
      // Adds up the counts over all unit types, so 3 of one and 2 of another give 5; which types
      // the AI chose does not matter here.
      for (const auto& [type, n] : s.at("unitsTrained").items()) trained += n.get<int>();
      EXPECT_GT(trained, 0) << "the side's AI trained nothing";
      EXPECT_GE(s.at("unitsLost").get<int>(), 0);
    }
  }
}

TEST(Simulate, SummaryTellsHowAndWhenTheBattleWasWon) {
  const auto j = nlohmann::json::parse(Simulated(Options(11, true)));
  const std::string winner = j.at("winner");
  // A draw has to stop the test here: the loser is worked out from the winner's name, and
  // j.at(winner) would throw for a side that does not exist.
  ASSERT_TRUE(winner == "friendly" || winner == "enemy") << j.dump();
  const std::string loser = winner == "friendly" ? "enemy" : "friendly";
  EXPECT_EQ(j.at("ending"), "statue destroyed");
  EXPECT_EQ(j.at("difficultyAppliesTo"), "enemy");
  EXPECT_EQ(j.at("friendly").at("side"), "left");
  EXPECT_EQ(j.at("enemy").at("side"), "right");
  const double time = j.at("gameTime");
  const int whole = static_cast<int>(time);
  // The clock drops the fraction and pads both parts to two digits: 754.9 s becomes 754, which
  // reads 12:34.
  EXPECT_EQ(j.at("gameClock"), fmt::format("{:02}:{:02}", whole / 60, whole % 60));

  const auto& w = j.at(winner);
  const auto& l = j.at(loser);
  // The fallen statue is no unit lost: every loss of the loser is a kill of the winner.
  EXPECT_EQ(l.at("unitsLost"), w.at("kills")) << j.dump();
  EXPECT_EQ(w.at("unitsLost"), l.at("kills")) << j.dump();
  // Checked before the get<double>() calls below, which throw on a JSON null. The times must then
  // be in order: first attack, first hit on the statue, end of the battle.
  ASSERT_TRUE(w.at("firstAttack").is_number()) << j.dump();
  ASSERT_TRUE(w.at("firstStatueHit").is_number()) << j.dump();
  EXPECT_LE(w.at("firstAttack").get<double>(), w.at("firstStatueHit").get<double>());
  EXPECT_LE(w.at("firstStatueHit").get<double>(), time);
  // Pointers keep the loop from copying the two JSON objects into the initializer list.
  for (const auto* s : {&w, &l}) {
    EXPECT_GT(s->at("goldSpent").get<int>(), 0) << j.dump();
    EXPECT_GE(s->at("goldLeft").get<int>(), 0) << j.dump();
  }
}

// The skirmish gives both sides the same data; every battle ends with a statue destroyed and
// each side has trained every kind the level fields.
TEST(Simulate, SkirmishIsAMirroredBattleOfEveryKindPlayedToAWinner) {
  // The kinds are read from the level file itself, so a kind added to the level is checked without
  // a change here.
  std::ifstream file(eng::DataRoot() / "Levels" / "Skirmish.json");
  ASSERT_TRUE(file) << "no skirmish level";
  const auto level = nlohmann::json::parse(file);
  // The friendly list stands for both sides below, which holds only while the two teams are equal.
  ASSERT_EQ(level.at("friendlyTeam"), level.at("enemyTeam")) << "the sides of the skirmish differ";
  const auto& kinds = level.at("friendlyTeam").at("unitTypes");

  for (const uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SimulateOptions o = Options(seed, true);
    o.level = "Skirmish";
    int rc = -1;
    const auto j = nlohmann::json::parse(Simulated(o, &rc));
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(j.at("ending"), "statue destroyed") << j.dump();
    for (const char* side : {"friendly", "enemy"}) {
      SCOPED_TRACE(side);
      const auto& trained = j.at(side).at("unitsTrained");
      // value() with a default of 0 turns a kind missing from the summary into a failed
      // expectation with the full JSON, where at() would throw.
      for (const auto& kind : kinds) EXPECT_GT(trained.value(kind.get<std::string>(), 0), 0) << j.dump();
    }
  }
}

// The pieces that begin with a newline must stand at the start of a line. "first attack: 00:" also
// requires that the first attack falls within the first minute, and "difficulty normal" that the
// default difficulty is in force.
TEST(Simulate, TextSummaryNamesTheSidesAndReadsTimesAsMinutes) {
  const std::string text = Simulated(Options(11));
  for (const char* line : {"difficulty normal (its modifiers apply to the enemy side)\n", "\nended: the ",
                           " statue was destroyed at ", "\ngame time: ", "\nfriendly (left side):\n",
                           "\nenemy (right side):\n", "\n  gold spent: ", "\n  gold left: ", "\n  kills: ",
                           "\n  first attack: 00:", "\n  first statue hit: "})
    EXPECT_NE(text.find(line), std::string::npos) << "no '" << line << "' in\n" << text;
}

// A limit of 0.25 minutes is 15 s, too short for a statue to fall in this battle. The tolerance
// leaves room for the last step to end slightly off the limit.
TEST(Simulate, TimeLimitEndsInDraw) {
  SimulateOptions o = Options(11, true);
  o.maxMinutes = 0.25f;
  const auto j = nlohmann::json::parse(Simulated(o));
  EXPECT_EQ(j.at("winner"), "draw");
  EXPECT_EQ(j.at("ending"), "time limit");
  EXPECT_NEAR(j.at("gameTime").get<double>(), 15.0, 0.05);
}

// Complements the replay test, which a simulator that ignored its seed would pass as well.
TEST(Simulate, SeedsDiffer) {
  EXPECT_NE(Simulated(Options(11, true)), Simulated(Options(12, true)));
}

// Each case has one bad value and keeps the others valid, so the refusal can be put down to that
// value. Code 2 with nothing printed is what a caller gets for bad input.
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

// A copy of the shipped data with one fault in it, in use while it lives.
class BrokenData {
 public:
  // Only makes the copy; the data root stays as it is until Use(). The process id in the name
  // keeps test processes that run side by side out of each other's folders.
  explicit BrokenData(const std::string& label)
      : saved_(eng::DataRoot()), root_(std::filesystem::temp_directory_path() /
              ("siegeline_broken_data_" + label + "_" + std::to_string(::getpid()))) {
    // Remains of an earlier run under the same name must go first, since copy() without an
    // overwrite option fails on files that already exist.
    std::filesystem::remove_all(root_);
    std::filesystem::copy(saved_, root_, std::filesystem::copy_options::recursive);
  }
  // The old root is set again and the resources refreshed before the copy is deleted, so the
  // engine is not left pointing at a removed folder. This also runs when a test leaves early.
  ~BrokenData() {
    eng::SetDataRoot(saved_);
    eng::Resources::Refresh();
    std::filesystem::remove_all(root_);
  }
  // A second owner would delete the same folder and reset the root a second time, so copying is
  // ruled out.
  BrokenData(const BrokenData&) = delete;
  BrokenData& operator=(const BrokenData&) = delete;
  const std::filesystem::path& root() const { return root_; }
  // Separate from the constructor so that the test can damage the copy first. The refresh has to
  // follow the change of root.
  void Use() {
    eng::SetDataRoot(root_);
    eng::Resources::Refresh();
  }

 private:
  std::filesystem::path saved_, root_;
};

TEST(Simulate, DataErrorsGiveNoResult) {
  struct Case {
    const char* label;
    std::function<void(const std::filesystem::path& root)> breakIt;
  };
  // Three kinds of fault: valid JSON without any fields, a missing folder, and JSON cut off in the
  // middle. The temporary streams close at the end of their statement, so the damage is on disk
  // before the data is used.
  const Case cases[] = {
      {"emptied_unit_template", [](const auto& root) { std::ofstream(root / "Units" / "Miner.json") << "{}"; }},
      {"no_units_folder", [](const auto& root) { std::filesystem::remove_all(root / "Units"); }},
      {"malformed_effect", [](const auto& root) { std::ofstream(root / "Effects" / "Blood.json") << "{\"name\": "; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Lives for one pass of the loop. Its destructor restores the shipped data, so the next case
    // copies an undamaged tree and has only its own fault.
    BrokenData data(c.label);
    c.breakIt(data.root());
    data.Use();
    SimulateOptions o = Options(11);
    o.level = "Level1";
    int rc = 0;
    const std::string out = Simulated(o, &rc);
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(out, "") << "a battle on broken data printed a result";
  }
  // The shipped data plays again.
  int rc = -1;
  // A battle of 0.1 minutes, 6 s, is enough to show that the root and the resources were put back.
  SimulateOptions o = Options(11);
  o.maxMinutes = 0.1f;
  Simulated(o, &rc);
  EXPECT_EQ(rc, 0);
}

// The folder is removed and not created again, so the run has to make it. The store must exist
// even though the battle stops after 6 s.
TEST(Simulate, DataDirHoldsTheSavedProgress) {
  const auto dir = std::filesystem::temp_directory_path() / ("siegeline_simulate_test_data_" + std::to_string(::getpid()));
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
// The battle plays campaign0; the other keys must come back character for character. The three
// slots differ in level, difficulty, points and times, so a mix-up between them would show.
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

// Fills a store, wins a battle on it, then opens it again and compares key by key. It depends on
// seed 3 winning Level1 with the upgrades of slot 0; if a change in balance turns that battle, the
// test needs another seed.
TEST(Simulate, AWonBattleWritesOnlyWhatTheWinWrites) {
  const auto dir = std::filesystem::temp_directory_path() / ("siegeline_simulate_test_saves_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto store = dir / "prefs.sqlite";
  ASSERT_TRUE(eng::PlayerPrefs::Open(store));
  for (const SavedKey& k : kSavedProgress) eng::PlayerPrefs::SetString(k.key, k.value);
  // PlayerPrefs is shared by the whole process, so the store is closed here and the simulator
  // opens the file itself, as for a real saved game.
  eng::PlayerPrefs::Close();

  // The battle reads slot 0 (its upgrades play); the option's difficulty is not stored over the
  // slot's. The win adds the battle's time to the slot and awards gems and stars to the store.
  SimulateOptions o = Options(3, true);
  o.level = "Level1";
  o.difficulty = "normal";
  o.dataDir = dir.string();
  int rc = -1;
  const std::string out = Simulated(o, &rc);
  ASSERT_EQ(rc, 0) << out;
  const auto result = nlohmann::json::parse(out);
  EXPECT_EQ(result.at("winner"), "friendly") << "the case needs a won battle: " << out;
  // Rounded down to serve as the lower bound: a battle of 300.7 s gives 300.
  const int seconds = static_cast<int>(result.at("gameTime").get<double>());

  ASSERT_TRUE(eng::PlayerPrefs::Open(store));
  for (const SavedKey& k : kSavedProgress) {
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(eng::PlayerPrefs::HasKey(k.key)) << "deleted";
    if (std::string(k.key) != "campaign0") {
      EXPECT_EQ(eng::PlayerPrefs::GetString(k.key), k.value);
      continue;
    }
    auto before = nlohmann::json::parse(k.value);
    auto after = nlohmann::json::parse(eng::PlayerPrefs::GetString(k.key));
    for (const char* played : {"time", "totalTime"}) {
      // The seconds since the scene loaded when the win shows: the battle and the win's delay.
      const double added = after.at(played).get<double>() - before.at(played).get<double>();
      // With 300 whole seconds, a time of 812.5 must end between 1112.5 and 1118.5; the 6 s on top
      // cover the delay of the win and the dropped fraction.
      EXPECT_GE(added, seconds) << played;
      EXPECT_LE(added, seconds + 6) << played;
      // Once both time fields are gone from the two copies, a single comparison covers the rest,
      // including the level, which stays 5 after this win.
      before.erase(played);
      after.erase(played);
    }
    EXPECT_EQ(after, before) << "the rest of the slot, its difficulty and upgrades stay";
  }
  const int gems = result.at("rewards").at("gems");
  EXPECT_GE(gems, 2);
  EXPECT_LE(gems, 10);
  EXPECT_EQ(result.at("rewards").at("stars"), 3);
  // The trailing comma closes the number: a search for 4 gems does not match 40.
  EXPECT_NE(eng::PlayerPrefs::GetString("items").find("\"gems\":" + std::to_string(gems) + ","), std::string::npos)
      << eng::PlayerPrefs::GetString("items");
  EXPECT_EQ(eng::PlayerPrefs::GetString("lootBoxSaveData"), R"({"lootBoxUnlockWithStars":3,"lootBoxesToCollect":0})");
  // Prefs go back to memory before the folder that holds the open store is deleted.
  eng::PlayerPrefs::UseInMemory();
  std::filesystem::remove_all(dir);
}

// Both runs share one folder, so rewards must add up: if they gave 4 and 6 gems, the store would
// show 4, then 10, and the stars 3, then 6.
TEST(Simulate, ASecondRunSeesWhatTheFirstWon) {
  const auto dir = std::filesystem::temp_directory_path() / ("siegeline_simulate_test_rewards_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Seed 3 wins Level1 on a fresh campaign.
  SimulateOptions o = Options(3, true);
  o.level = "Level1";
  o.dataDir = dir.string();
  int totalGems = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    int rc = -1;
    const auto j = nlohmann::json::parse(Simulated(o, &rc));
    ASSERT_EQ(rc, 0);
    // Stops here if the battle is not won, since the sums below count on the rewards of a win.
    ASSERT_EQ(j.at("winner"), "friendly") << j.dump();
    totalGems += j.at("rewards").at("gems").get<int>();
    EXPECT_EQ(j.at("rewards").at("stars"), 3);
    EXPECT_EQ(j.at("store").at("gems"), totalGems);
    EXPECT_EQ(j.at("store").at("stars"), 3 * run);
    EXPECT_EQ(j.at("store").at("chestsToCollect"), 0);
  }
  // Without the folder nothing is kept: every run starts from an empty store.
  o.dataDir.clear();
  // The store now equals the rewards of this one battle, which shows that nothing carried over
  // from the two runs before.
  const auto j = nlohmann::json::parse(Simulated(o));
  EXPECT_EQ(j.at("store").at("gems"), j.at("rewards").at("gems"));
  EXPECT_EQ(j.at("store").at("stars"), 3);
  std::filesystem::remove_all(dir);
}

TEST(Simulate, ALostBattleAwardsNothing) {
  // Seed 1 loses Level1 on a fresh campaign.
  SimulateOptions o = Options(1);
  o.level = "Level1";
  const std::string text = Simulated(o);
  ASSERT_NE(text.find("winner: enemy"), std::string::npos) << text;
  // The newlines at both ends make this a match of whole lines, so the wording and the zeros are
  // checked together.
  EXPECT_NE(text.find("\nrewards: 0 gems, 0 stars\nstore: 0 gems, 0 of 20 stars toward the next chest, 0 chests to collect\n"),
            std::string::npos)
      << text;
}

// Runs SQL on the store file through a connection of its own, as another program would.
void RawExec(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before sqlite3_free releases it, and the connection is closed before the
  // result is asserted, so a failed statement does not leave the file open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// What is at `path`, to see that it was left alone.
std::string Snapshot(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  // Links are tested first, and with symlink_status, because the calls below follow them: a
  // dangling link would otherwise look like an empty file.
  if (fs::is_symlink(fs::symlink_status(path))) return "link to " + fs::read_symlink(path).string();
  if (fs::is_directory(path)) return "folder";
  std::ifstream in(path, std::ios::binary);
  return "file: " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each case puts something unusable where the store belongs. The run must refuse with code 2,
// print nothing and leave the item as the snapshot found it.
TEST(Simulate, AStoreThatCannotBeUsedIsRefusedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<void(const fs::path& store)> make;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a text file", [](const fs::path& p) { std::ofstream(p) << "notes, not a store"; }},
      {"a dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); }},
      {"another program's database", [](const fs::path& p) { RawExec(p, "CREATE TABLE other(x);"); }},
      {"a store of a newer version",
       [](const fs::path& p) {
         ASSERT_TRUE(eng::PlayerPrefs::Open(p));
         eng::PlayerPrefs::SetString("campaign0", "{}");
         // Closed first, so that the version is changed with no other connection open and the
         // snapshot sees the finished file.
         ASSERT_TRUE(eng::PlayerPrefs::Close());
         RawExec(p, "PRAGMA user_version = 9;");
       }},
  };
  const auto dir = fs::temp_directory_path() / ("siegeline_simulate_test_unusable_store_" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "prefs.sqlite";
    c.make(store);
    const std::string before = Snapshot(store);
    SimulateOptions o = Options(11);
    o.maxMinutes = 0.1f;
    o.dataDir = dir.string();
    int rc = -1;
    EXPECT_EQ(Simulated(o, &rc), "");
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(Snapshot(store), before);
    // Nor may the refused store turn up under a second name, or the target of the dangling link be
    // created by opening through it.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt-1"));
    EXPECT_FALSE(fs::exists(dir / "gone"));
  }
  fs::remove_all(dir);
}

TEST(Simulate, ASaveThatFailsIsNoSuccess) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("siegeline_simulate_test_failed_save_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path store = dir / "prefs.sqlite";
  // Opening and closing creates the store with its prefs table, which must exist before a trigger
  // can be put on it.
  ASSERT_TRUE(eng::PlayerPrefs::Open(store));
  ASSERT_TRUE(eng::PlayerPrefs::Close());
  // The store still opens and reads normally, but every insert into prefs aborts, so the failure
  // comes only when the run saves.
  RawExec(store, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
  // The battle writes the campaign slot it reads, as the campaign does for a missing one.
  SimulateOptions o = Options(11);
  o.maxMinutes = 0.1f;
  o.dataDir = dir.string();
  int rc = -1;
  EXPECT_EQ(Simulated(o, &rc), "");
  EXPECT_EQ(rc, 2);
  eng::PlayerPrefs::UseInMemory();
  fs::remove_all(dir);
}

}  // namespace
