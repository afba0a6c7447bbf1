/*
 * Plays one whole battle without a window, the computer on both sides, and reports it as text or
 * JSON. SimulateCommand calls RunSimulation for a result and FormatSimulation for its text.
 * RunSimulation prepares the engine, store and static game state, steps frames until the match is
 * over or time runs out, waits for the rewards and tears the battle down again. While it plays,
 * BattleStats gathers figures from the battle's events and ErrorCount watches the log, since a
 * logged error voids the result. Much of the game's state is static, so one simulation at a time
 * can run in a process.
 */
#include "app/siegeline/simulate.h"
#include "app/siegeline/setup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <memory>
#include <mutex>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/sorting_layers.h"
#include "engine/runtime/engine_services.h"
#include "engine/scene/scene_manager.h"
#include "game/core/battle_events.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/match_end_services.h"
#include "game/core/register_components.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/shell/win_menu.h"
#include "game/levels/base_level.h"
#include "game/levels/base_level_check.h"
#include "game/levels/campaign_data.h"
#include "game/levels/level_data.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/shell/loading_screen.h"
#include "game/shell/register_shell_components.h"
#include "game/store/loot_box.h"
#include "game/store/shop_data.h"
#include "game/store/skin_data.h"
#include "game/units/register_unit_components.h"

namespace {

// A fixed step: game time follows from the number of frames, not from the speed of the machine.
constexpr float kDt = 1.f / 60;
constexpr const char* kScene = "GameScene";

// Static state a battle leaves behind, back to a fresh process, so that runs in one process
// replay exactly. Only memory: what the store holds is the player's and stays, and so do the
// hooks the libraries installed when they registered.
void ResetGameState() {
  game::GamePool::ResetAll();
  game::SoundManager::ResetAll();
  game::CampaignData::ForgetState();
  game::SkinData::Reset();
  game::ShopData::Reset();
  game::LootBoxData::Reset();
  game::AchievementStore::ResetState();
  game::AchievementPopup::ResetState();
  game::LoadingScreen::ResetState();
  // Both callers clear the world first, so a pointer kept here could refer to an object that has
  // been destroyed.
  game::GameController::instance = nullptr;
  game::GameController::sceneLoader = nullptr;
  game::HudController::instance = nullptr;
  game::UserInterface::instance = nullptr;
  game::BaseLevel::instance = nullptr;
  game::Unit::lastHealthRegenTime = 0;
  game::Unit::healthBarTemplate = nullptr;
}

// Keeps count of what the team fields do not, as it happens: the battle's events say when
// gold comes home or is spent, a unit is trained, dies or is hit.
class BattleStats {
 public:
  // The events are static and hold one handler apiece, so a second BattleStats would take them
  // over from the first. The handlers capture this, which is why the class cannot be copied and
  // the destructor resets the events.
  BattleStats(game::Team* friendly, game::Team* enemy, float start) : teams_{friendly, enemy}, start_(start) {
    game::BattleEvents::goldMined = [this](game::Team& t, int gold) {
      if (SimulateSide* s = SideOf(&t)) s->goldMined += gold;
    };
    game::BattleEvents::goldSpent = [this](game::Team& t, int gold) {
      if (SimulateSide* s = SideOf(&t)) s->goldSpent += gold;
    };
    game::BattleEvents::unitTrained = [this](game::Team& t, game::Unit& u) {
      if (SimulateSide* s = SideOf(&t)) ++s->unitsTrained[std::string(game::UnitTypeName(u.type))];
    };
    game::BattleEvents::unitRemoved = [this](game::Team& t, game::Unit& u) {
      // A statue is a unit too, but its fall decides the battle and is not counted as a lost unit.
      if (SimulateSide* s = SideOf(&t); s && u.type != game::UnitType::STATUE) ++s->unitsLost;
    };
    game::BattleEvents::unitDamaged = [this](game::Unit& target, game::Unit* attacker) { Damaged(target, attacker); };
  }
  ~BattleStats() { game::BattleEvents::Reset(); }
  BattleStats(const BattleStats&) = delete;
  BattleStats& operator=(const BattleStats&) = delete;

  // Copies the counters gathered from events and adds gold left and statue health, which are read
  // from the teams and so need them alive. A statue driven below zero, or a missing one, shows as
  // 0.
  void Fill(std::array<SimulateSide, 2>& sides) const {
    for (size_t i = 0; i < 2; ++i) {
      sides[i] = sides_[i];
      const game::Team* t = teams_[i];
      sides[i].goldLeft = t->gold;
      sides[i].statueHealth = t->statue ? std::max(0.f, t->statue->health) : 0.f;
    }
  }

 private:
  // Gives null for a null team or one that is not in this battle, and the handlers then skip the
  // event. It compares addresses without reading the team, so an event raised while the world is
  // being cleared does not touch the stored teams through it.
  SimulateSide* SideOf(const game::Team* t) {
    for (size_t i = 0; i < 2; ++i)
      if (teams_[i] == t) return &sides_[i];
    return nullptr;
  }

  // Credits the hit to the attacker's side. Damage without an attacker, from outside the two teams
  // or within one team is ignored. A negative time means "not yet", so the first hit alone sets
  // it, in seconds since the match started.
  void Damaged(game::Unit& target, game::Unit* attacker) {
    game::Team* victim = target.GetTeam();
    game::Team* by = attacker ? attacker->GetTeam() : nullptr;
    SimulateSide* s = SideOf(by);
    if (!s || !victim || victim == by) return;
    const float now = eng::Time::time() - start_;
    if (s->firstAttack < 0) s->firstAttack = now;
    if (target.type == game::UnitType::STATUE) {
      if (s->firstStatueHit < 0) s->firstStatueHit = now;
    } else if (target.IsDead()) {
      // A kill counts when the target is already dead as the event arrives. Statues are kept out
      // of it: for them the time of the first hit is recorded.
      ++s->kills;
    }
  }

  // Shares its index with sides_, and with SimulateResult's sides after Fill: 0 is friendly, 1 is
  // enemy.
  std::array<game::Team*, 2> teams_;
  float start_;
  std::array<SimulateSide, 2> sides_{};
};

// Counts the errors logged while it lives: a battle played on broken data has no result.
class ErrorCount {
 public:
  // Listens by adding its own sink to the default logger. The logger is kept as well, so the
  // destructor takes the sink out of the same one even if the default has changed since.
  ErrorCount() : sink_(std::make_shared<Sink>()), logger_(spdlog::default_logger()) {
    logger_->sinks().push_back(sink_);
  }
  ~ErrorCount() {
    auto& sinks = logger_->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  ErrorCount(const ErrorCount&) = delete;
  ErrorCount& operator=(const ErrorCount&) = delete;
  int count() const { return sink_->errors; }

 private:
  // base_sink holds its mutex around sink_it_, so messages logged from several threads are counted
  // one at a time. Levels err and critical count, warnings do not.
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    int errors = 0;
    void sink_it_(const spdlog::details::log_msg& msg) override {
      if (msg.level >= spdlog::level::err) ++errors;
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<spdlog::logger> logger_;
};

std::optional<game::Difficulty> ParseDifficultyOption(std::string s) {
  // Upper case turns "hard" into "HARD" for ParseDifficulty. The cast matters because toupper is
  // undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return game::ParseDifficulty(s);
}

// Every star the player earned: those toward the next chest and 20 for each chest earned.
int StarsEarned() {
  // Counting chests as stars keeps a difference right across a chest: going from 18 stars to 1
  // star and one more chest is 21 - 18 = 3 earned.
  return game::LootBoxData::GetCurrentStars() +
         game::LootBoxData::CHEST_UNLOCK_WITH_STARS_AMOUNT * game::LootBoxData::GetNumberOfStarChestsToCollect();
}

// Used on the ways out once loading the scene has been tried. The world goes first, while the
// static state its objects may still use is in place; then that state, the level name and the time
// scale return to their starting values.
void Teardown() {
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  ResetGameState();
  game::GameController::GameLevel = "Level1";
  eng::Time::set_timeScale(1);
}

}  // namespace

// Plays the battle and hands back a result; failures are returned in r.error with no exception of
// its own. The result holds copies, so it stays usable after Teardown has destroyed the teams it
// was read from.
SimulateResult RunSimulation(const SimulateOptions& opt) {
  SimulateResult r;
  const auto difficulty = ParseDifficultyOption(opt.difficulty);
  if (!difficulty) {
    r.error = fmt::format("unknown difficulty '{}' (normal, hard or insane)", opt.difficulty);
    return r;
  }
  // Written as a negation so that NaN is refused too; a test for <= 0 would let it pass.
  if (!(opt.maxMinutes > 0)) {
    r.error = "--max-minutes must be positive";
    return r;
  }

  // Objects left by an earlier run are destroyed before InitEngine resets the engine under them.
  eng::World::Get().Clear();
  InitEngine(opt.seed);
  if (std::string problem = game::PlayableLevelProblem(opt.level); !problem.empty()) {
    r.error = std::move(problem);
    return r;
  }
  // Lives until the function returns, so errors logged while the store is read, the scene loaded
  // or the battle played are counted. The level check above reports through its own message.
  ErrorCount errors;
  if (opt.dataDir.empty()) {
    eng::PlayerPrefs::UseInMemory();
  } else {
    std::error_code ec;
    // A folder that already exists is no error; ec is set when it cannot be made.
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec) {
      r.error = fmt::format("cannot make the folder '{}': {}", opt.dataDir, ec.message());
      return r;
    }
    if (!eng::PlayerPrefs::Open(std::filesystem::path(opt.dataDir) / "prefs.sqlite")) {
      // A battle whose progress could not be kept is no use; the file stays as it is.
      r.error = fmt::format("the saved progress {}", eng::PlayerPrefs::Problem());
      eng::PlayerPrefs::UseInMemory();
      return r;
    }
  }
  // Must come before the lines that follow: it clears sceneLoader, which is set next, and the
  // campaign state that Load then fills from the store just opened.
  ResetGameState();
  // Leaving the battle is not part of a simulation.
  game::GameController::sceneLoader = [](const std::string&, bool, bool) {};
  game::GameController::GameLevel = opt.level;
  // The saved slot is read as a battle reads it (a missing one is written, as the campaign
  // does). The option's difficulty is for this battle only: the slot keeps its own.
  game::CampaignData::Load();
  // The modifiers are looked up for the current difficulty, so it is switched, read and switched
  // back. The copy taken here is given to the controller once the scene has made one.
  const game::Difficulty savedDifficulty = game::CampaignData::difficulty;
  game::CampaignData::SetDifficulty(*difficulty);
  const game::DifficultyModifiers modifiers = game::CampaignData::GetDifficultyModifier();
  game::CampaignData::SetDifficulty(savedDifficulty);

  if (!eng::SceneManager::LoadScene(kScene)) {
    r.error = fmt::format("the scene {} does not load", kScene);
    Teardown();
    return r;
  }
  // One frame lets the scene's objects start up; the controller, level and teams are looked for
  // after it.
  eng::Engine::Frame(kDt);
  game::GameController* gc = game::GameController::instance;
  // A level of another type gives null here and ends in the error below, because the friendly
  // computer player is switched on through BaseLevel.
  auto* level = gc ? dynamic_cast<game::BaseLevel*>(gc->Level()) : nullptr;
  if (!gc || !level || !gc->friendlyTeam || !gc->enemyTeam) {
    r.error = fmt::format("level '{}' did not set up a battle", opt.level);
    Teardown();
    return r;
  }

  // The modifiers and the friendly computer player are set before DelayedStartGame, so the match
  // begins with both in place.
  gc->difficultyModifers = modifiers;
  // What closing the start-of-game scroll does.
  if (game::HudController* hud = gc->hud.get(); hud && hud->startOfGameScroll) hud->startOfGameScroll->SetActive(false);
  level->EnableFriendlyAi();
  gc->DelayedStartGame();

  // Taken after the set-up frame, so game time and the first-attack times count from the start of
  // the match.
  const float start = eng::Time::time();
  game::Team* friendlyTeam = gc->friendlyTeam.get();
  game::Team* enemyTeam = gc->enemyTeam.get();
  BattleStats stats(friendlyTeam, enemyTeam, start);
  // Minutes to frames: 10 minutes are 10 * 60 s at 60 frames a second, 36000 frames. Rounding
  // absorbs the small error of dividing by a float step.
  const long maxFrames = std::lround(opt.maxMinutes * 60.f / kDt);
  long frame = 0;
  for (; frame < maxFrames; ++frame) {
    eng::Engine::Frame(kDt);
    // Read again after the frame, since the scene and its controller may have gone during it; the
    // old pointer would then dangle.
    gc = game::GameController::instance;
    if (!gc) break;
    if (gc->gameOver) {
      // The break skips the loop's own increment, so the deciding frame is counted by hand: a
      // match over in the first pass gives 1, not 0.
      ++frame;
      break;
    }
  }

  r.frames = static_cast<int>(frame);
  r.gameTime = eng::Time::time() - start;
  // Filled before the result frames below, so the figures show the field as it was when the match
  // ended.
  if (gc) stats.Fill(r.sides);

  // The result follows after its delay, as in the game: a won battle awards its gems and stars
  // to the store (and saves them), whatever the field does meanwhile.
  const int starsBefore = StarsEarned();
  const int gemsBefore = game::ShopData::GetGems();
  if (gc && gc->gameOver) {
    // An upper limit of the delay plus one second: a delay of 3 s would allow 240 frames. The loop
    // leaves earlier, as soon as neither result call is pending. These frames are not added to
    // r.frames.
    const long resultFrames = std::lround((game::GameController::WIN_SCREEN_DELAY + 1) / kDt);
    for (long f = 0; f < resultFrames && gc && (gc->IsInvoking("DelayedWin") || gc->IsInvoking("DelayedLose")); ++f) {
      eng::Engine::Frame(kDt);
      gc = game::GameController::instance;
    }
  }
  // What this battle added, against the readings taken before the result frames; the totals after
  // it are what the store holds now.
  r.rewards.gems = game::ShopData::GetGems() - gemsBefore;
  r.rewards.stars = StarsEarned() - starsBefore;
  r.rewards.gemsTotal = game::ShopData::GetGems();
  r.rewards.starsTotal = game::LootBoxData::GetCurrentStars();
  r.rewards.chestsToCollect = game::LootBoxData::GetNumberOfStarChestsToCollect();

  // Checked in this order because the last branch reads gc, and because a battle with logged
  // errors must not be reported or saved here as a result.
  if (!gc) {
    r.error = "the battle scene went away";
  } else if (errors.count() > 0) {
    r.error = fmt::format("{} data error{} while the battle was set up or played (logged above); no result",
                          errors.count(), errors.count() == 1 ? "" : "s");
  } else {
    r.ok = true;
    const game::Team* winner = gc->winningTeam;
    r.winner = !winner ? "draw" : winner == friendlyTeam ? "friendly" : "enemy";
    const game::Team* loser = winner ? winner->opposingTeam : nullptr;
    // No winner reads as the time limit. Otherwise a dead statue on the losing side decides the
    // wording, and a loser whose statue still stands lost its army.
    r.ending = !winner                                         ? "time limit"
               : loser && loser->statue && loser->statue->IsDead() ? "statue destroyed"
                                                                   : "army destroyed";
    // Broken data plays no part in the saved progress.
    if (!opt.dataDir.empty() && !eng::PlayerPrefs::Save()) {
      // Success is taken back although winner and ending are filled in; SimulateCommand then
      // prints the error and no summary.
      r.ok = false;
      r.error = fmt::format("the battle's progress could not be saved in '{}' (logged above)",
                            eng::PlayerPrefs::Path().string());
    }
  }
  // Comes last because the branches above still read the controller, the teams and the store's
  // path.
  Teardown();
  return r;
}

namespace {

// Whole seconds as minutes:seconds, or "never" for a time that did not come.
std::string Clock(float seconds) {
  // Rounds down, so 59.9 s shows as 59 seconds and a minute appears once it is complete.
  return seconds < 0 ? "never" : game::GameController::FormatTime(static_cast<int>(std::floor(seconds)));
}

nlohmann::ordered_json JsonTime(float seconds) {
  // A time that did not come becomes JSON null, so a reader cannot mistake it for a number. Others
  // are rounded to milliseconds: 12.34567 gives 12.346.
  if (seconds < 0) return nullptr;
  return std::round(seconds * 1000.0) / 1000.0;
}

std::string Ending(const SimulateResult& r) {
  // A draw leaves here, so below there is a winner and the loser is simply the other side.
  if (r.ending == "time limit") return "time limit, a draw";
  const std::string loser = r.winner == "friendly" ? "enemy" : "friendly";
  return fmt::format("the {} {} at {}", loser, r.ending == "statue destroyed" ? "statue was destroyed" : "army was destroyed",
                     Clock(r.gameTime));
}

}  // namespace

// Builds the whole report as one string and prints nothing. It expects a successful result, which
// SimulateCommand checks first.
std::string FormatSimulation(const SimulateOptions& opt, const SimulateResult& r) {
  static constexpr const char* kSideNames[2] = {"friendly", "enemy"};
  static constexpr const char* kFieldSides[2] = {"left", "right"};
  if (opt.json) {
    // ordered_json keeps the keys in the order they are added, so the output has a stable layout
    // on a single line.
    nlohmann::ordered_json j;
    j["level"] = opt.level;
    j["seed"] = opt.seed;
    j["difficulty"] = opt.difficulty;
    j["difficultyAppliesTo"] = "enemy";
    j["winner"] = r.winner;
    j["ending"] = r.ending;
    j["gameTime"] = std::round(r.gameTime * 1000.0) / 1000.0;
    j["gameClock"] = Clock(r.gameTime);
    j["frames"] = r.frames;
    for (int i = 0; i < 2; ++i) {
      const SimulateSide& s = r.sides[static_cast<size_t>(i)];
      nlohmann::ordered_json side;
      side["side"] = kFieldSides[i];
      side["goldMined"] = s.goldMined;
      side["goldSpent"] = s.goldSpent;
      side["goldLeft"] = s.goldLeft;
      // Set to an empty object first, so a side that trained nobody prints {} rather than lacking
      // the key.
      side["unitsTrained"] = nlohmann::ordered_json::object();
      for (const auto& [type, n] : s.unitsTrained) side["unitsTrained"][type] = n;
      side["unitsLost"] = s.unitsLost;
      side["kills"] = s.kills;
      side["firstAttack"] = JsonTime(s.firstAttack);
      side["firstStatueHit"] = JsonTime(s.firstStatueHit);
      side["statueHealth"] = std::round(s.statueHealth * 10.0) / 10.0;
      j[kSideNames[i]] = side;
    }
    const SimulateRewards& w = r.rewards;
    j["rewards"] = {{"gems", w.gems}, {"stars", w.stars}};
    j["store"] = {{"gems", w.gemsTotal}, {"stars", w.starsTotal}, {"chestsToCollect", w.chestsToCollect}};
    return j.dump() + "\n";
  }
  std::string out = fmt::format("level {} seed {} difficulty {} (its modifiers apply to the enemy side)\n", opt.level,
                                opt.seed, opt.difficulty);
  // A draw also gives 1 here, but the draw text below does not use the index.
  const size_t w = r.winner == "friendly" ? 0 : 1;
  out += r.winner == "draw" ? "winner: none, a draw\n"
                            : fmt::format("winner: {} ({} side)\n", kSideNames[w], kFieldSides[w]);
  out += fmt::format("ended: {}\n", Ending(r));
  out += fmt::format("game time: {} ({:.3f} s, {} frames)\n", Clock(r.gameTime), r.gameTime, r.frames);
  for (int i = 0; i < 2; ++i) {
    const SimulateSide& s = r.sides[static_cast<size_t>(i)];
    out += fmt::format("{} ({} side):\n", kSideNames[i], kFieldSides[i]);
    out += fmt::format("  gold mined: {}\n  gold spent: {}\n  gold left: {}\n", s.goldMined, s.goldSpent, s.goldLeft);
    out += "  units trained:";
    // Without this a side that trained nobody would leave the line blank after its colon.
    if (s.unitsTrained.empty()) out += " none";
    for (const auto& [type, n] : s.unitsTrained) out += fmt::format(" {} {}", type, n);
    out += fmt::format("\n  units lost: {}\n  kills: {}\n", s.unitsLost, s.kills);
    out += fmt::format("  first attack: {}\n  first statue hit: {}\n", Clock(s.firstAttack), Clock(s.firstStatueHit));
    out += fmt::format("  statue health: {:.1f}\n", s.statueHealth);
  }
  const SimulateRewards& won = r.rewards;
  out += fmt::format("rewards: {} gem{}, {} star{}\n", won.gems, won.gems == 1 ? "" : "s", won.stars, won.stars == 1 ? "" : "s");
  out += fmt::format("store: {} gem{}, {} of {} stars toward the next chest, {} chest{} to collect\n", won.gemsTotal,
                     won.gemsTotal == 1 ? "" : "s", won.starsTotal, game::LootBoxData::CHEST_UNLOCK_WITH_STARS_AMOUNT,
                     won.chestsToCollect, won.chestsToCollect == 1 ? "" : "s");
  return out;
}

// On failure the message goes to stderr and nothing to the output, so a script reading the JSON
// gets a complete summary or none.
int SimulateCommand(const SimulateOptions& opt) {
  const SimulateResult r = RunSimulation(opt);
  if (!r.ok) {
    std::fprintf(stderr, "siegeline simulate: %s\n", r.error.c_str());
    return 2;
  }
  const std::string text = FormatSimulation(opt, r);
  // A caller may supply a stream to receive the text in place of stdout.
  if (opt.out) {
    *opt.out << text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}
