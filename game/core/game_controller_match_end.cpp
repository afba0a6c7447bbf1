// The end of a battle: deciding the winner, the win and defeat screens and leaving the scene.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/l10n/localization.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/core/achievement_services.h"
#include "game/core/ad_services.h"
#include "game/core/campaign_progress.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/match_end_services.h"
#include "game/core/statue.h"
#include "game/core/statue_death.h"
#include "game/core/team.h"
#include "game/core/win_screen.h"
#include "game/core/level_script.h"

namespace game {

namespace {

// Runs an optional hook and does nothing when it is unset, so a battle can still end with services
// not installed. It drops any return value; code that needs a result tests the hook itself and
// falls back to 0, false or an empty string.
template <class Fn, class... Args>
void Call(const Fn& fn, Args&&... args) {
  if (fn) fn(std::forward<Args>(args)...);
}

void SetActive(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& text, std::string value) {
  if (text) text->set_text(std::move(value));
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsXiaoMi() { return AdServices::Platform() == AdPlatform::XIAO_MI; }

// The level script's own type wins; the campaign progress is asked only when no level is loaded.
// Win, defeat, quit and restart all branch on this, so they agree as long as the level stays the
// same.
GameType CurrentGameType(const GameController* gc) {
  if (LevelScript* lvl = gc->Level()) return lvl->GetGameType();
  return CampaignProgress::Current().GetGameType();
}

int TournamentTier() { return MatchEndServices::tournamentTier ? MatchEndServices::tournamentTier() : 0; }

// Looks on the win screen object itself first, then among its children. Null is a normal result,
// which is why callers test it before touching a text or panel.
WinScreen* FindWinMenu(HudController* hud) {
  if (!hud || !hud->winScreen) return nullptr;
  if (WinScreen* w = hud->winScreen->GetComponent<WinScreen>()) return w;
  return hud->winScreen->GetComponentInChildren<WinScreen>(true);
}

}  // namespace

// The cast cuts off the fraction: 89.9 seconds counts as 89.
int GameController::SecondsSinceSceneLoaded() const {
  return static_cast<int>(eng::Time::timeSinceLevelLoad());
}

// ---- deciding the outcome -----------------------------------------------------------------------

std::string GameController::DifficultyKey(int number) {
  return std::string(DifficultyName(CampaignProgress::Current().difficulty())) + "_" + std::to_string(number);
}

// The first outcome sticks: gameOver blocks a later Win or Lose from changing the winner or
// scheduling a second result screen. The result itself comes WIN_SCREEN_DELAY later in DelayedWin,
// which leaves time for the statue's death to be seen.
void GameController::Win() {
  if (!gameOver) {
    Invoke([this] { DelayedWin(); }, WIN_SCREEN_DELAY, "DelayedWin");
    // Must be set before ShowStatueDeath, which finds the losing statue through winningTeam and
    // returns at once when it is null.
    winningTeam = friendlyTeam.get();
    ShowStatueDeath();
    gameOver = true;
  }
  // Outside the guard, so the banner is hidden on repeated calls as well.
  if (IsXiaoMi()) Call(MatchEndServices::hideBannerAd);
}

void GameController::Lose() {
  if (!gameOver) {
    Invoke([this] { DelayedLose(); }, LOSE_SCREEN_DELAY, "DelayedLose");
    winningTeam = enemyTeam.get();
    ShowStatueDeath();
    gameOver = true;
    if (CurrentGameType(this) == GameType::TOURNAMENT) Call(MatchEndServices::opponentSaysWon);
  }
  if (IsXiaoMi()) Call(MatchEndServices::hideBannerAd);
}

// Swaps the loser's statue into a pooled death effect. Nothing happens when the enemy wins in
// endless mode or on an ATTACK level, when there is no winner yet, or when the losing team has no
// statue.
void GameController::ShowStatueDeath() {
  const bool enemyWon = winningTeam && winningTeam == enemyTeam.get();
  if (enemyWon && CurrentGameType(this) == GameType::ENDLESS_UNDEAD) return;
  LevelScript* lvl = Level();
  if (enemyWon && lvl && lvl->levelType == LevelType::ATTACK) return;
  if (!winningTeam) return;
  Team* losing = winningTeam->opposingTeam;
  if (!losing || !losing->statue) return;
  Statue* statue = losing->statue.get();

  // TryGetEffect checks for the template first, so a missing one gives null here without the error
  // that GetEffect would log.
  eng::GameObject* effect = GamePool::TryGetEffect("StatueDeath");
  if (!effect) {
    // A data folder without the effect: the statue stays standing.
    eng::LogWarning("match end: no StatueDeath effect in the pool; the statue stays as it is");
    return;
  }
  const eng::Vector3 sp = statue->transform()->position();
  // The effect is centred on the collider where there is one, since the statue's own origin may
  // lie off centre: with the origin at x 10 and the collider's centre at 10.5, the effect goes to
  // 10.5. Height and depth still come from the statue.
  float x = sp.x;
  if (auto* collider = statue->GetComponent<eng::Collider2D>()) x = collider->bounds().center.x;
  effect->transform()->set_position({x, sp.y, sp.z});
  SetRenderLayer(effect, effect->transform()->position().y);
  // The statue is hung under the effect's statueParent, so from here on it moves with the effect.
  // This comes after the effect has been placed, so that the placing does not drag the statue
  // along.
  if (auto* death = effect->GetComponent<StatueDeath>(); death && death->statueParent)
    statue->transform()->SetParent(death->statueParent.get(), true);
}

// ---- result screens -----------------------------------------------------------------------------

void GameController::HideHud() {
  if (!hud) return;
  for (eng::Transform* child : hud->transform()->children()) child->gameObject()->SetActive(false);
}

// Activates the win screen before the reward is known; gemReward is filled in afterwards and is 0
// without a generator.
void GameController::AwardGems() {
  if (hud) SetActive(hud->winScreen, true);
  gemReward = MatchEndServices::generateGems ? MatchEndServices::generateGems() : 0;
}

void GameController::ShowWinTexts() {
  WinScreen* w = FindWinMenu(hud.get());
  if (!w) return;
  SetText(w->timeText, FormatTime(SecondsSinceSceneLoaded()));
  SetText(w->gemsText, "0");
}

void GameController::StartFade() {
  eng::GameObject* fade = eng::GameObject::FindWithTag("Fade");
  if (fade) Call(MatchEndServices::startFade, fade);
}

// Runs once the win delay is over. Each mode books its progress, stops the game clock, hides the
// HUD, awards gems and fills the texts, though the order differs by mode. The screen widgets are
// all optional, so progress and rewards are still booked when the scene has no win screen.
void GameController::DelayedWin() {
  HudController* h = hud.get();
  WinScreen* w = FindWinMenu(h);
  // Puts the endless-only widgets away first; the ENDLESS_UNDEAD case turns them on again.
  if (h) SetActive(h->personalityMessage, false);
  if (w) {
    SetActive(w->endlessBackground, false);
    if (w->gemsEndlessText) w->gemsEndlessText->gameObject()->SetActive(false);
  }
  auto showWinScreen = [h](bool on) {
    if (h) SetActive(h->winScreen, on);
  };
  const float seconds = static_cast<float>(SecondsSinceSceneLoaded());

  switch (CurrentGameType(this)) {
    case GameType::CAMPAIGN: {
      // Reported before NextLevel is called, so the key carries the level that was just won.
      AdServices::EventReport(AdEvent::CLASSIC_WIN, "Level", DifficultyKey(CampaignProgress::Current().level()));
      if (w) SetActive(w->tournamentModeProfiles, false);
      CampaignProgress& campaign = CampaignProgress::Current();
      // Read before NextLevel so that it tells whether the campaign was already complete when this
      // battle was won. Replaying a finished campaign therefore adds no time.
      const bool finished = campaign.isCampaignFinished();
      const bool hasNext = campaign.NextLevel();
      if (!finished) {
        campaign.AddTime(seconds);
        campaign.AddTotalTime(seconds);
      }
      eng::Time::set_timeScale(0);
      HideHud();
      AwardGems();
      CampaignProgress::Current().Save();
      // AwardGems has already shown the screen. It goes off here because the branch for the last
      // level leaves for another scene without it; the other branch shows it again, now with
      // gemReward set.
      showWinScreen(false);
      // The else branch is reached only when the campaign was unfinished and has no next level,
      // that is, on the win that completes it. A win in an already finished campaign gets the
      // ordinary screen.
      if (finished || hasNext) {
        showWinScreen(true);
        Call(MatchEndServices::awardStars, MatchEndServices::STARS_FOR_CAMPAIGN);
        ShowWinTexts();
        if (w) {
          LevelScript* lvl = Level();
          SetText(w->winMessageText, lvl ? eng::Localization::Localize(lvl->winMessage) : std::string());
        }
        StartFade();
        CampaignProgress::Current().Save();
      } else {
        switch (campaign.difficulty()) {
          case Difficulty::NORMAL: AchievementServices::Unlock(AchievementKind::FINISH_NORMAL); break;
          case Difficulty::HARD: AchievementServices::Unlock(AchievementKind::FINISH_HARD); break;
          case Difficulty::INSANE: AchievementServices::Unlock(AchievementKind::FINISH_INSANE); break;
        }
        Call(MatchEndServices::awardStars, MatchEndServices::STARS_FOR_COMPLETING_CAMPAIGN);
        // An exact match: 23 or 25 points unlock nothing.
        if (campaign.upgradePoints() == 24) AchievementServices::Unlock(AchievementKind::DONT_NEED_NO_UPGRADES);
        CampaignProgress::Current().Save();
        LoadNextScene("EndOfGameScene", true, false);
        CampaignProgress::Current().Save();
      }
      if (IsXiaoMi()) Call(MatchEndServices::showNativeAd);
      break;
    }
    case GameType::TOURNAMENT: {
      // Sent before progressToNextRound, so the tier is read before the tournament advances.
      AdServices::EventReport(AdEvent::TOURNAMENT_WIN, "Round", DifficultyKey(TournamentTier()));
      const std::string n =
          MatchEndServices::opponentPersonalityType ? Lower(MatchEndServices::opponentPersonalityType()) : "";
      // Shows just the profile whose object name equals the opponent's type, ignoring case. With
      // no type known, all the profiles are hidden. The parent panel is activated further down.
      if (w && w->tournamentModeProfiles)
        for (eng::Transform* child : w->tournamentModeProfiles->transform()->children())
          child->gameObject()->SetActive(!n.empty() && Lower(child->gameObject()->name()) == n);
      // Must come before hasWonTournament is asked, so that the answer takes this victory into
      // account when the star award is chosen.
      Call(MatchEndServices::progressToNextRound);
      const bool wonAll = MatchEndServices::hasWonTournament && MatchEndServices::hasWonTournament();
      Call(MatchEndServices::awardStars,
           wonAll ? MatchEndServices::STARS_FOR_WINNING_TOURNAMNET : MatchEndServices::STARS_FOR_TOURNAMNET);
      HideHud();
      eng::Time::set_timeScale(0);
      AwardGems();
      CampaignProgress::Current().Save();
      showWinScreen(false);
      showWinScreen(true);
      if (w) SetActive(w->tournamentModeProfiles, true);
      ShowWinTexts();
      // An empty line leaves the message text as it was.
      if (MatchEndServices::opponentLostLine) {
        const std::string line = MatchEndServices::opponentLostLine();
        if (w && !line.empty()) SetText(w->winMessageText, eng::Localization::Localize(line));
      }
      StartFade();
      if (IsXiaoMi()) Call(MatchEndServices::showNativeAd);
      break;
    }
    case GameType::ENDLESS_UNDEAD: {
      Call(MatchEndServices::awardStars, MatchEndServices::STARS_FOR_ENDLESS_UNDEAD);
      // Endless mode has its own gem text, so the ordinary gem and time texts are switched off
      // here.
      if (w) {
        SetActive(w->endlessBackground, true);
        if (w->gemsEndlessText) w->gemsEndlessText->gameObject()->SetActive(true);
        if (w->gemsText) w->gemsText->gameObject()->SetActive(false);
        if (w->timeText) w->timeText->gameObject()->SetActive(false);
        SetActive(w->tournamentModeProfiles, false);
      }
      HideHud();
      // Added before the save that follows, so the two points are in the progress when it is
      // written.
      CampaignProgress::Current().AddUpgradePoints(2);
      CampaignProgress::Current().Save();
      eng::Time::set_timeScale(0);
      AwardGems();
      CampaignProgress::Current().Save();
      showWinScreen(false);
      showWinScreen(true);
      if (w) {
        // Missing counters read as 0. With 12 kills this night and 40 in all, the message has two
        // lines, the first starting with 12 and the second with 40, each followed by its localized
        // phrase.
        const int night = MatchEndServices::zombiesKilledThisNight ? MatchEndServices::zombiesKilledThisNight() : 0;
        const int total = MatchEndServices::zombiesKilledTotal ? MatchEndServices::zombiesKilledTotal() : 0;
        SetText(w->winMessageText, std::to_string(night) + " " +
                                       eng::Localization::Localize("deads_killed_this_night") + "\n" +
                                       std::to_string(total) + " " + eng::Localization::Localize("deads_killed_total"));
        if (w->winMessageText) w->winMessageText->set_alignment(eng::TextAnchor::MiddleCenter);
        SetText(w->timeText, FormatTime(SecondsSinceSceneLoaded()));
        SetText(w->gemsEndlessText, "0");
      }
      StartFade();
      if (IsXiaoMi()) Call(MatchEndServices::showNativeAd);
      break;
    }
    case GameType::SAGA: {
      if (w) SetActive(w->tournamentModeProfiles, false);
      eng::Time::set_timeScale(0);
      HideHud();
      AwardGems();
      Call(MatchEndServices::awardStars, MatchEndServices::STARS_FOR_MISSION);
      ShowWinTexts();
      if (w) SetText(w->winMessageText, eng::Localization::Localize("MissionWin"));
      Call(MatchEndServices::completeCurrentMission);
      StartFade();
      CampaignProgress::Current().Save();
      if (IsXiaoMi()) Call(MatchEndServices::showNativeAd);
      break;
    }
  }
}

// Only campaign and saga battles show the defeat screen and wait for the player. Tournament and
// endless battles call Quit straight away, which sees the enemy as winner and takes its not-won
// branches.
void GameController::DelayedLose() {
  eng::Time::set_timeScale(0);
  HideHud();
  switch (CurrentGameType(this)) {
    case GameType::CAMPAIGN:
      AdServices::EventReport(AdEvent::CLASSIC_LOSE, "Level", DifficultyKey(CampaignProgress::Current().level()));
      // A lost attempt counts towards the total time only; AddTime is reserved for wins.
      if (!CampaignProgress::Current().isCampaignFinished())
        CampaignProgress::Current().AddTotalTime(static_cast<float>(SecondsSinceSceneLoaded()));
      if (hud) SetActive(hud->defeatScreen, true);
      break;
    case GameType::TOURNAMENT:
      Call(MatchEndServices::finishTournament);
      Quit();
      break;
    case GameType::ENDLESS_UNDEAD:
      AdServices::EventReport(AdEvent::ENDLESSUNDEAD_LOSE, "Day",
                             MatchEndServices::endlessDayReport ? MatchEndServices::endlessDayReport() : "");
      Quit();
      break;
    case GameType::SAGA:
      if (hud) SetActive(hud->defeatScreen, true);
      break;
  }
  if (IsXiaoMi()) Call(MatchEndServices::showNativeAd);
}

// ---- leaving ------------------------------------------------------------------------------------

void GameController::LoadNextScene(const std::string& scene, bool overlay, bool showLoadingImage) {
  // Recorded before the loader runs, so nextScene is already right for anything the loader
  // triggers.
  nextScene = scene;
  if (sceneLoader) {
    sceneLoader(scene, overlay, showLoadingImage);
  } else {
    eng::LogWarning("match end: no loading screen installed; loading '{}' directly", scene);
    eng::SceneManager::LoadScene(scene);
  }
}

// The condition groups as (finished or not won). Only a win in a campaign that is still unfinished
// leads to the armory; a defeat, an abandoned battle or a completed campaign leads to the map.
void GameController::QuitCampaign() {
  const bool won = winningTeam && winningTeam == friendlyTeam.get();
  LoadNextScene(CampaignProgress::Current().isCampaignFinished() || !won ? "MapScene" : "ArmoryScene");
}

void GameController::Quit() {
  eng::Time::set_timeScale(0);
  if (backgroundMusic) backgroundMusic->set_enabled(false);
  for (eng::AudioSource* source : eng::FindObjectsOfType<eng::AudioSource>(false)) source->Stop();

  // Leaving in mid-battle has no winningTeam and so counts as not won: a tournament or endless run
  // is then ended just as after a defeat.
  const bool won = winningTeam && winningTeam == friendlyTeam.get();
  std::string scene;
  switch (CurrentGameType(this)) {
    case GameType::CAMPAIGN:
      // Returns because QuitCampaign loads its scene itself; falling out of the switch would load
      // a second one with an empty name.
      QuitCampaign();
      return;
    case GameType::TOURNAMENT:
      if (!won) {
        Call(MatchEndServices::finishTournament);
        AdServices::EventReport(AdEvent::TOURNAMENT_LOSE, "Round", DifficultyKey(TournamentTier()));
      }
      scene = "TournamentScene";
      break;
    case GameType::ENDLESS_UNDEAD:
      if (won) {
        scene = "ArmoryScene";
      } else {
        Call(MatchEndServices::finishEndless);
        scene = "EndOfUndeadScene";
      }
      break;
    case GameType::SAGA:
      scene = "SagaScene";
      break;
    default:
      return;
  }
  LoadNextScene(scene);
}

// Certain campaign levels announce new units in a menu instead of leaving; every other level quits
// at once. Level 2 queues two entries, ARCHER and CASTLE_ARCHER, with one hook call each.
void GameController::ShowUnlockOrQuit() {
  // The castle archers on the wall are announced like a unit, though no unit type trains them.
  std::vector<std::string> announced;
  switch (CampaignProgress::Current().level()) {
    case 2: announced = {"ARCHER", "CASTLE_ARCHER"}; break;
    case 4: announced = {"SWORDSMAN"}; break;
    case 5: announced = {"SPEARMAN"}; break;
    case 7: announced = {"WIZARD"}; break;
    case 10: announced = {"GIANT"}; break;
    default: break;
  }
  if (announced.empty()) {
    Quit();
  } else {
    for (const std::string& t : announced) Call(MatchEndServices::addUnitToUnlock, t);
    if (hud) {
      SetActive(hud->unitUnlockedMenu, true);
      SetActive(hud->winScreen, false);
    }
  }
  if (AdServices::Platform() == AdPlatform::Google_Play) Call(MatchEndServices::showInterstitialAd, "time");
}

void GameController::Restart() {
  // The result screens and Quit set the time scale to 0, and it is global, so without this the new
  // battle could begin frozen.
  eng::Time::set_timeScale(1);
  switch (CurrentGameType(this)) {
    case GameType::CAMPAIGN:
      if (!CampaignProgress::Current().isCampaignFinished())
        CampaignProgress::Current().AddTotalTime(static_cast<float>(SecondsSinceSceneLoaded()));
      LoadNextScene("GameScene", false);
      break;
    case GameType::TOURNAMENT:
      Call(MatchEndServices::finishTournament);
      // The tournament's menu, where the next round is set up again.
      LoadNextScene("TournamentScene");
      break;
    case GameType::ENDLESS_UNDEAD:
      LoadNextScene("EndlessUndeadScene");
      break;
    case GameType::SAGA:
      // No scene is loaded here, since restarting is left to the hook; without it there is only
      // the warning and the current scene stays.
      if (MatchEndServices::restartMission) MatchEndServices::restartMission();
      else eng::LogWarning("match end: no saga progress to restart the mission from");
      break;
  }
}

void GameController::SaveAndQuitForEndlessUndead() {
  if (eng::Time::timeSinceLevelLoad() < ENDLESS_SAVE_AND_QUIT_MIN_TIME)
    LoadNextScene("EndlessUndeadPlay");
  else
    SetActive(endlessUndeadCanNotSaveAndQuit, true);
}

}  // namespace game
