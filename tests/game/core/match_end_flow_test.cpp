// Ending a battle: who wins, the result screens' bookkeeping and rewards, and the scene each
// way out of the battle loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/ads/ad_manager.h"
#include "game/core/match_end_services.h"
#include "game/persistence/achievement_store.h"
#include "tests/game/battle_fixture.h"

namespace game {
namespace {

// A level script that only answers its game type (and leaves the outcome to the test).
class TypedLevel : public BaseLevel {
 public:
  ENG_COMPONENT(TypedLevel)
  GameType type = GameType::CAMPAIGN;
  GameType GetGameType() override { return type; }
  void Update() override {}
};

// One recorded call to the scene loader. The hook's third argument is dropped, so no test here can
// check it.
struct SceneRequest {
  std::string scene;
  bool overlay;
};

// Runs a real battle but swaps the services around it for counters and lists, so a test can ask
// which hook was called and how often. The tallies belong to the fixture and not to the battle:
// they survive LoadBattle, so a test that loops over cases clears the ones it checks.
class MatchEndTest : public testing::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    AdManager::Reset();
    AdManager::platform = AdPlatform::None;
    MatchEndServices::Reset();
    // This hook and the ones below capture the fixture itself. They go in before StartGame, so
    // calls made while the battle starts are recorded as well.
    GameController::sceneLoader = [this](const std::string& s, bool overlay, bool) { scenes.push_back({s, overlay}); };
    MatchEndServices::awardStars = [this](int n) { stars += n; };
    MatchEndServices::finishTournament = [this] { ++tournamentsFinished; };
    MatchEndServices::finishEndless = [this] { ++endlessRunsFinished; };
    MatchEndServices::restartMission = [this] { ++missionsRestarted; };
    MatchEndServices::opponentSaysWon = [this] { ++opponentTaunts; };
    MatchEndServices::addUnitToUnlock = [this](const std::string& t) { announced.push_back(t); };
    CampaignData::Load();
    CampaignData::level = 1;
    CampaignData::campaignMapLevelSelected = 1;
    StartGame();
    Step();
  }
  void TearDown() override {
    // The loader is a static that still holds a pointer to this fixture. Left in place, the next
    // scene request would write into a destroyed object.
    GameController::sceneLoader = nullptr;
    MatchEndServices::Reset();
    AdManager::Reset();
    BattleFixture::TearDown();
  }

  // Hangs a scripted level of the given type on the current controller. CAMPAIGN returns early and
  // keeps the level the battle came with. The looping tests call this after LoadBattle and
  // StartGame, so that the script lands on the controller that is then in play.
  void UseGameType(GameType type) {
    if (type == GameType::CAMPAIGN) return;
    eng::GameObject* obj = eng::GameObject::Create("TypedLevel", nullptr);
    TypedLevel* lvl = obj->AddComponent<TypedLevel>();
    lvl->type = type;
    Controller()->level = lvl;
  }

  // Counts matching reports instead of looking for one, so an event sent twice shows up as 2 and
  // fails an expectation of 1.
  int Reports(AdEvent event) const {
    int n = 0;
    for (const AdReport& r : AdManager::lastReports()) n += r.event == event ? 1 : 0;
    return n;
  }
  // A missing object counts as inactive, so expecting false here also passes when the screen does
  // not exist.
  static bool Active(const eng::Ref<eng::GameObject>& obj) { return obj && obj->activeSelf(); }
  // Keeps the order and any repeats, so one comparison with a list checks the names, their number
  // and their sequence. The overlay flag is left out and has to be read from scenes.
  std::vector<std::string> SceneNames() const {
    std::vector<std::string> out;
    for (const auto& s : scenes) out.push_back(s.scene);
    return out;
  }

  std::vector<SceneRequest> scenes;
  std::vector<std::string> announced;
  int stars = 0, tournamentsFinished = 0, endlessRunsFinished = 0, missionsRestarted = 0, opponentTaunts = 0;
};

// ---- the decision -------------------------------------------------------------------------------

TEST_F(MatchEndTest, FirstDecisionStandsAndOnlyItsScreenFollows) {
  // winFirst picks the call order and friendlyWins is the expected result; they match in both rows
  // because the first call is the one that counts.
  struct Case {
    const char* what;
    bool winFirst;
    bool friendlyWins;
    float delay;
  };
  const Case cases[] = {
      {"win then lose", true, true, GameController::WIN_SCREEN_DELAY},
      {"lose then win", false, false, GameController::LOSE_SCREEN_DELAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBattle(kSeed, LevelName());
    AdManager::Reset();
    StartGame();
    Step();
    GameController* gc = Controller();
    if (c.winFirst) gc->Win(); else gc->Lose();
    // The opposite call comes one second later, while the first result is decided but its screen
    // is still pending.
    StepSeconds(1);
    if (c.winFirst) gc->Lose(); else gc->Win();

    Team* winner = c.friendlyWins ? Friendly() : Enemy();
    EXPECT_EQ(gc->winningTeam, winner);
    EXPECT_TRUE(gc->gameOver);
    // Brings the clock to 0.2 s before the delay, counted from the first call; the 0.4 s step
    // further down ends 0.2 s after it. The screen must appear inside that window. If the second
    // call restarted the wait, the result would be due a full second later and the checks after
    // the step would fail.
    StepSeconds(c.delay - 1 - 0.2f);
    EXPECT_EQ(Reports(AdEvent::CLASSIC_WIN) + Reports(AdEvent::CLASSIC_LOSE), 0) << "the result came early";
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << "time runs while the statue crumbles";
    StepSeconds(0.4f);
    EXPECT_EQ(Reports(AdEvent::CLASSIC_WIN), c.friendlyWins ? 1 : 0);
    EXPECT_EQ(Reports(AdEvent::CLASSIC_LOSE), c.friendlyWins ? 0 : 1);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_EQ(Active(Hud()->defeatScreen), !c.friendlyWins);
    EXPECT_EQ(Active(Hud()->winScreen), c.friendlyWins);
    EXPECT_EQ(gc->winningTeam, winner) << "the later call turned the result";
    // Looks at the HUD's direct children. The two result screens are skipped because their state
    // was checked just above.
    for (eng::Transform* child : Hud()->transform()->children()) {
      eng::GameObject* obj = child->gameObject();
      if (obj == Hud()->winScreen.get() || obj == Hud()->defeatScreen.get()) continue;
      EXPECT_FALSE(obj->activeSelf()) << obj->name() << " still shows";
    }
  }
}

// ---- campaign bookkeeping -----------------------------------------------------------------------

TEST_F(MatchEndTest, CampaignWinAdvancesAndRewards) {
  // The fields up to difficulty set up the campaign before the win; the rest is what must hold
  // once the result is in.
  struct Case {
    const char* what;
    int level;
    bool finished;
    int points;
    Difficulty difficulty;
    // expected
    int levelAfter;
    bool timeAdded;
    int stars;
    bool endOfGame;
    bool noUpgradesAchievement;
  };
  // Level 1 moves on to 2, while level 12 stays at 12 and ends the game with 6 stars instead of 3.
  // The two final rows differ in the points left, 22 against 10, and just the first earns the
  // no-upgrades achievement. The replay still moves from 5 to 6 but adds no time.
  const Case cases[] = {
      {"first level", 1, false, 0, Difficulty::NORMAL, 2, true, 3, false, false},
      {"final level, no point spent", 12, false, 22, Difficulty::HARD, 12, true, 6, true, true},
      {"final level, points spent", 12, false, 10, Difficulty::INSANE, 12, true, 6, true, false},
      {"replay of a finished campaign", 5, true, 3, Difficulty::NORMAL, 6, false, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBattle(kSeed, LevelName());
    AdManager::Reset();
    scenes.clear();
    stars = 0;
    StartGame();
    CampaignData::Load();  // later accessors must not reload over the state set here
    CampaignData::level = c.level;
    CampaignData::campaignMapLevelSelected = c.level;
    CampaignData::isCampaignFinished = c.finished;
    CampaignData::upgradePoints = c.points;
    CampaignData::difficulty = c.difficulty;
    CampaignData::time = 100;
    CampaignData::totalTime = 200;
    // Stores the same values that are now in memory, so a later load brings back this case and not
    // the previous one.
    CampaignData::Save();
    StepSeconds(7);

    Controller()->Win();
    StepSeconds(GameController::WIN_SCREEN_DELAY + 0.2f);
    const int seconds = Controller()->SecondsSinceSceneLoaded();
    // The expected times are built from this same reading, so it must be clearly above zero. With
    // at least 11 seconds, a time of 100 has to become 111 or more, and a win that added nothing
    // cannot pass.
    ASSERT_GE(seconds, 11);

    EXPECT_EQ(CampaignData::level, c.levelAfter);
    EXPECT_FLOAT_EQ(CampaignData::time, c.timeAdded ? 100.f + seconds : 100.f);
    EXPECT_FLOAT_EQ(CampaignData::totalTime, c.timeAdded ? 200.f + seconds : 200.f);
    EXPECT_EQ(stars, c.stars);
    // Must stop the test here, since calling back() on an empty list is undefined.
    ASSERT_FALSE(AdManager::lastReports().empty());
    EXPECT_EQ(AdManager::lastReports().back().event, AdEvent::CLASSIC_WIN);
    // The report names the level that was fought, not the one reached: winning level 1 leaves the
    // campaign at 2 but the value ends in _1.
    EXPECT_EQ(AdManager::lastReports().back().value,
              std::string(DifficultyName(c.difficulty)) + "_" + std::to_string(c.level));
    // The win screen and the end scene exclude each other: after the final level the scene is
    // requested and the screen stays hidden.
    EXPECT_EQ(Active(Hud()->winScreen), !c.endOfGame);
    EXPECT_EQ(SceneNames(), c.endOfGame ? std::vector<std::string>{"EndOfGameScene"} : std::vector<std::string>{});
    // The third case expects this locked although the second unlocked it, so achievements must not
    // carry over from one case to the next.
    EXPECT_EQ(AchievementStore::IsUnlocked(AchievementKind::DONT_NEED_NO_UPGRADES), c.noUpgradesAchievement);
    // Picks the achievement that belongs to the case's difficulty, with INSANE as the remaining
    // choice. For levels before the last, the same check proves that it stays locked.
    const AchievementKind finish = c.difficulty == Difficulty::NORMAL ? AchievementKind::FINISH_NORMAL
                                   : c.difficulty == Difficulty::HARD ? AchievementKind::FINISH_HARD
                                                                      : AchievementKind::FINISH_INSANE;
    EXPECT_EQ(AchievementStore::IsUnlocked(finish), c.endOfGame);
    // The flag is never taken back: a campaign that was finished before the replay is still
    // finished after it.
    EXPECT_EQ(CampaignData::isCampaignFinished, c.finished || c.endOfGame);
  }
}

TEST_F(MatchEndTest, CampaignLossCountsPlayTimeAndShowsDefeat) {
  CampaignData::totalTime = 50;
  CampaignData::time = 10;
  CampaignData::Save();
  Controller()->Lose();
  StepSeconds(GameController::LOSE_SCREEN_DELAY + 0.2f);
  // A loss adds the battle's seconds to totalTime alone; time and level keep the values they had
  // before.
  EXPECT_FLOAT_EQ(CampaignData::totalTime, 50.f + Controller()->SecondsSinceSceneLoaded());
  EXPECT_FLOAT_EQ(CampaignData::time, 10.f) << "only won battles count towards the campaign time";
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_TRUE(Active(Hud()->defeatScreen));
  EXPECT_TRUE(scenes.empty()) << "a campaign loss waits for a button";
}

// ---- continue after a campaign win --------------------------------------------------------------

TEST_F(MatchEndTest, ContinueAnnouncesUnlockedUnitsOrQuits) {
  // level is the campaign level as it stands when the player continues, so after winning level 1
  // the row for 2 applies. The units are compared in order.
  struct Case {
    int level;
    std::vector<std::string> announced;
  };
  const Case cases[] = {
      {2, {"ARCHER", "CASTLE_ARCHER"}}, {3, {}}, {4, {"SWORDSMAN"}}, {5, {"SPEARMAN"}},
      {7, {"WIZARD"}},                  {9, {}}, {10, {"GIANT"}},
  };
  // No battle is fought here, so the winner is set by hand. Without a friendly winner, quitting a
  // campaign leads to MapScene instead of ArmoryScene.
  Controller()->winningTeam = Friendly();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    announced.clear();
    scenes.clear();
    // The loop reuses one battle, so the screens the previous case changed are put back by hand.
    Hud()->unitUnlockedMenu->SetActive(false);
    Hud()->winScreen->SetActive(true);
    CampaignData::level = c.level;
    Controller()->ShowUnlockOrQuit();
    EXPECT_EQ(announced, c.announced);
    const bool unlock = !c.announced.empty();
    EXPECT_EQ(Active(Hud()->unitUnlockedMenu), unlock);
    EXPECT_EQ(Active(Hud()->winScreen), !unlock);
    // With nothing to announce, as at levels 3 and 9, the call goes straight on to the armory and
    // leaves the win screen up. With an unlock, no scene is requested yet.
    EXPECT_EQ(SceneNames(), unlock ? std::vector<std::string>{} : std::vector<std::string>{"ArmoryScene"});
  }
}

// ---- leaving ------------------------------------------------------------------------------------

TEST_F(MatchEndTest, QuitGoesWhereTheModeAndOutcomeSay) {
  struct Case {
    const char* what;
    GameType type;
    bool won;
    bool campaignFinished;
    const char* scene;  // "" none
    int tournamentsFinished, endlessRunsFinished, tournamentLossReports;
  };
  // The finished flag turns a campaign win from ArmoryScene to MapScene. Both tournament outcomes
  // lead to the same scene, but the loss alone closes the tournament and sends a report; in the
  // same way, just the lost endless night ends the run.
  const Case cases[] = {
      {"campaign won", GameType::CAMPAIGN, true, false, "ArmoryScene", 0, 0, 0},
      {"campaign lost", GameType::CAMPAIGN, false, false, "MapScene", 0, 0, 0},
      {"finished campaign won", GameType::CAMPAIGN, true, true, "MapScene", 0, 0, 0},
      {"tournament won", GameType::TOURNAMENT, true, false, "TournamentScene", 0, 0, 0},
      {"tournament lost", GameType::TOURNAMENT, false, false, "TournamentScene", 1, 0, 1},
      {"endless night survived", GameType::ENDLESS_UNDEAD, true, false, "ArmoryScene", 0, 0, 0},
      {"endless night lost", GameType::ENDLESS_UNDEAD, false, false, "EndOfUndeadScene", 0, 1, 0},
      {"saga", GameType::SAGA, false, false, "SagaScene", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBattle(kSeed, LevelName());
    AdManager::Reset();
    scenes.clear();
    tournamentsFinished = endlessRunsFinished = 0;
    StartGame();
    UseGameType(c.type);
    CampaignData::isCampaignFinished = c.campaignFinished;
    // Sets the winner without going through Win or Lose, so the counts checked below come from
    // Quit itself.
    Controller()->winningTeam = c.won ? Friendly() : Enemy();
    Controller()->Quit();
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].scene, c.scene);
    EXPECT_TRUE(scenes[0].overlay);
    EXPECT_EQ(Controller()->nextScene, c.scene);
    EXPECT_EQ(tournamentsFinished, c.tournamentsFinished);
    EXPECT_EQ(endlessRunsFinished, c.endlessRunsFinished);
    EXPECT_EQ(Reports(AdEvent::TOURNAMENT_LOSE), c.tournamentLossReports);
  }
}

TEST_F(MatchEndTest, RestartReloadsTheModesBattle) {
  struct Case {
    const char* what;
    GameType type;
    const char* scene;  // "" none
    bool overlay;
    int tournamentsFinished, missionsRestarted;
    bool playTimeAdded;
  };
  // Saga requests no scene and hands over to the restartMission hook. Restarting a tournament
  // gives it up, so it counts as finished. The campaign is the one mode whose play time is added.
  const Case cases[] = {
      {"campaign", GameType::CAMPAIGN, "GameScene", false, 0, 0, true},
      {"tournament goes back to its menu", GameType::TOURNAMENT, "TournamentScene", true, 1, 0, false},
      {"endless", GameType::ENDLESS_UNDEAD, "EndlessUndeadScene", true, 0, 0, false},
      {"saga", GameType::SAGA, "", false, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBattle(kSeed, LevelName());
    scenes.clear();
    tournamentsFinished = missionsRestarted = 0;
    StartGame();
    UseGameType(c.type);
    // Lets some play time build up, so that adding it to totalTime makes a visible difference.
    StepSeconds(3);
    CampaignData::totalTime = 20;
    eng::Time::set_timeScale(0);  // the pause menu
    Controller()->Restart();
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    // An empty name marks a mode that must not ask the loader for anything.
    if (*c.scene) {
      ASSERT_EQ(scenes.size(), 1u);
      EXPECT_EQ(scenes[0].scene, c.scene);
      EXPECT_EQ(scenes[0].overlay, c.overlay);
    } else {
      EXPECT_TRUE(scenes.empty());
    }
    EXPECT_EQ(tournamentsFinished, c.tournamentsFinished);
    EXPECT_EQ(missionsRestarted, c.missionsRestarted);
    // The recording loader leaves the battle in place, so the controller can still be asked for
    // the play time that Restart added.
    EXPECT_FLOAT_EQ(CampaignData::totalTime, c.playTimeAdded ? 20.f + Controller()->SecondsSinceSceneLoaded() : 20.f);
  }
}

TEST_F(MatchEndTest, TournamentLossLeavesAtOnceWithoutDefeatScreen) {
  UseGameType(GameType::TOURNAMENT);
  Controller()->Lose();
  // Checked before any time passes: the opponent reacts to the call itself, not to the end of the
  // delay.
  EXPECT_EQ(opponentTaunts, 1);
  StepSeconds(GameController::LOSE_SCREEN_DELAY + 0.2f);
  EXPECT_EQ(SceneNames(), std::vector<std::string>{"TournamentScene"});
  EXPECT_FALSE(Active(Hud()->defeatScreen));
  // Asks for at least one call and leaves the exact number open, unlike the loss report below,
  // which must be sent once.
  EXPECT_GE(tournamentsFinished, 1);
  EXPECT_EQ(Reports(AdEvent::TOURNAMENT_LOSE), 1);
  // A Win after the loss must not set off the opponent's hook again.
  Controller()->Win();
  EXPECT_EQ(opponentTaunts, 1);
}

TEST_F(MatchEndTest, EndlessSaveAndQuitOnlyEarlyInTheNight) {
  struct Case {
    float seconds;
    bool allowed;
  };
  // The loop below stops at the first step that reaches the given time, so the first call falls
  // just past 29 s and must be let through, while from 30 s on it is refused.
  const Case cases[] = {{29.f, true}, {30.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    LoadBattle(kSeed, LevelName());
    scenes.clear();
    StartGame();
    UseGameType(GameType::ENDLESS_UNDEAD);
    // Stands in for the refusal notice. It starts hidden, so finding it active proves that the
    // call showed it.
    eng::GameObject* refusal = eng::GameObject::Create("CanNotSaveAndQuit", nullptr);
    refusal->SetActive(false);
    Controller()->endlessUndeadCanNotSaveAndQuit = refusal;
    while (eng::Time::timeSinceLevelLoad() < c.seconds) Step();
    Controller()->SaveAndQuitForEndlessUndead();
    EXPECT_EQ(SceneNames(), c.allowed ? std::vector<std::string>{"EndlessUndeadPlay"} : std::vector<std::string>{});
    EXPECT_EQ(refusal->activeSelf(), !c.allowed);
  }
}

}  // namespace
}  // namespace game
