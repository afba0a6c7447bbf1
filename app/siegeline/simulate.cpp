#include "app/siegeline/simulate.h"
#include "app/siegeline/setup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/sorting_layers.h"
#include "engine/runtime/engine_services.h"
#include "engine/scene/scene_manager.h"
#include "game/ai/miner_ai.h"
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
#include "game/core/win_menu.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "game/levels/level_data.h"
#include "game/persistence/achievement_store.h"
#include "game/shell/loading_screen.h"
#include "game/shell/register_shell_components.h"
#include "game/store/skin_data.h"
#include "game/units/register_unit_components.h"

namespace {

constexpr float kDt = 1.f / 60;
constexpr const char* kScene = "GameScene";

// Static state a battle leaves behind, back to a fresh process, so that runs in one process
// replay exactly. Only memory: what the store holds is the player's and stays.
void ResetGameState() {
  game::GamePool::ResetAll();
  game::SoundManager::ResetAll();
  game::CampaignData::ForgetState();
  game::SkinData::Reset();
  game::AchievementStore::ResetState();
  game::LoadingScreen::ResetState();
  game::MatchEndServices::Reset();
  game::GameController::instance = nullptr;
  game::GameController::sceneLoader = nullptr;
  game::HudController::instance = nullptr;
  game::UserInterface::instance = nullptr;
  game::BaseLevel::instance = nullptr;
  game::Unit::lastHealthRegenTime = 0;
  game::Unit::healthBarTemplate = nullptr;
}

// Counts what the design's team fields do not keep: gold brought home and units trained. Looked
// at after every frame: a miner whose bag empties while alive has paid it in, and a unit that
// joins its side's list after the start came out of training (the only source mid-battle).
class TeamStats {
 public:
  explicit TeamStats(game::Team* team) : team_(team) { Snapshot(false); }

  void Observe() { Snapshot(true); }

  void Fill(SimulateSide& side) const {
    side.goldMined = goldMined_;
    side.unitsTrained = trained_;
    side.unitsLost = team_->unitsLost;
    side.statueHealth = team_->statue ? std::max(0.f, team_->statue->health) : 0.f;
  }

 private:
  void Snapshot(bool count) {
    std::set<int> ids;
    std::map<int, int> bags;
    for (const auto& ref : team_->units) {
      game::Unit* u = ref.get();
      if (!u || u->type == game::UnitType::STATUE) continue;
      const int id = u->GetInstanceID();
      ids.insert(id);
      if (count && !ids_.count(id)) ++trained_[std::string(game::UnitTypeName(u->type))];
      if (const auto* miner = dynamic_cast<const game::MiningUnit*>(u)) {
        const int bag = miner->GoldInBag();
        bags[id] = bag;
        if (auto it = bags_.find(id); count && it != bags_.end() && bag < it->second && !u->IsDead())
          goldMined_ += it->second - bag;
      }
    }
    ids_ = std::move(ids);
    bags_ = std::move(bags);
  }

  game::Team* team_;
  std::set<int> ids_;
  std::map<int, int> bags_;
  int goldMined_ = 0;
  std::map<std::string, int> trained_;
};

std::optional<game::Difficulty> ParseDifficultyOption(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return game::ParseDifficulty(s);
}

void Teardown() {
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  ResetGameState();
  game::GameController::GameLevel = "Level1";
  eng::Time::set_timeScale(1);
}

}  // namespace

SimulateResult RunSimulation(const SimulateOptions& opt) {
  SimulateResult r;
  const auto difficulty = ParseDifficultyOption(opt.difficulty);
  if (!difficulty) {
    r.error = fmt::format("unknown difficulty '{}' (normal, hard or insane)", opt.difficulty);
    return r;
  }
  if (!(opt.maxMinutes > 0)) {
    r.error = "--max-minutes must be positive";
    return r;
  }

  eng::World::Get().Clear();
  if (!game::LoadLevelData(opt.level)) {
    r.error = fmt::format("unknown level '{}'", opt.level);
    return r;
  }
  InitEngine(opt.seed);
  if (opt.dataDir.empty()) {
    eng::PlayerPrefs::UseInMemory();
  } else {
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec || !eng::PlayerPrefs::Open(std::filesystem::path(opt.dataDir) / "prefs.sqlite")) {
      r.error = fmt::format("cannot open the saved progress in '{}'", opt.dataDir);
      return r;
    }
  }
  ResetGameState();
  // Leaving the battle is not part of a simulation.
  game::GameController::sceneLoader = [](const std::string&, bool, bool) {};
  game::GameController::GameLevel = opt.level;
  // The saved slot is read as a battle reads it (a missing one is written, as the campaign
  // does). The option's difficulty is for this battle only: the slot keeps its own.
  game::CampaignData::Load();
  const game::Difficulty savedDifficulty = game::CampaignData::difficulty;
  game::CampaignData::SetDifficulty(*difficulty);
  const game::DifficultyModifiers modifiers = game::CampaignData::GetDifficultyModifier();
  game::CampaignData::SetDifficulty(savedDifficulty);

  if (!eng::SceneManager::LoadScene(kScene)) {
    r.error = fmt::format("the scene {} does not load", kScene);
    Teardown();
    return r;
  }
  eng::Engine::Frame(kDt);
  game::GameController* gc = game::GameController::instance;
  game::BaseLevel* level = gc ? gc->Level() : nullptr;
  if (!gc || !level || !gc->friendlyTeam || !gc->enemyTeam) {
    r.error = fmt::format("level '{}' did not set up a battle", opt.level);
    Teardown();
    return r;
  }

  gc->difficultyModifers = modifiers;
  // What closing the start-of-game scroll does.
  if (game::HudController* hud = gc->hud.get(); hud && hud->startOfGameScroll) hud->startOfGameScroll->SetActive(false);
  level->EnableFriendlyAi();
  gc->DelayedStartGame();
  TeamStats friendly(gc->friendlyTeam.get()), enemy(gc->enemyTeam.get());

  const float start = eng::Time::time();
  const long maxFrames = std::lround(opt.maxMinutes * 60.f / kDt);
  long frame = 0;
  for (; frame < maxFrames; ++frame) {
    eng::Engine::Frame(kDt);
    gc = game::GameController::instance;
    if (!gc) break;
    friendly.Observe();
    enemy.Observe();
    if (gc->gameOver) {
      ++frame;
      break;
    }
  }

  r.ok = gc != nullptr;
  if (!gc) r.error = "the battle scene went away";
  r.frames = static_cast<int>(frame);
  r.gameTime = eng::Time::time() - start;
  if (gc && gc->winningTeam) r.winner = gc->winningTeam == gc->friendlyTeam.get() ? "friendly" : "enemy";
  else r.winner = "draw";
  if (gc) {
    friendly.Fill(r.sides[0]);
    enemy.Fill(r.sides[1]);
  }
  if (!opt.dataDir.empty()) eng::PlayerPrefs::Save();
  Teardown();
  return r;
}

std::string FormatSimulation(const SimulateOptions& opt, const SimulateResult& r) {
  static constexpr const char* kSideNames[2] = {"friendly", "enemy"};
  if (opt.json) {
    nlohmann::ordered_json j;
    j["level"] = opt.level;
    j["seed"] = opt.seed;
    j["difficulty"] = opt.difficulty;
    j["winner"] = r.winner;
    j["gameTime"] = std::round(r.gameTime * 1000.0) / 1000.0;
    j["frames"] = r.frames;
    for (int i = 0; i < 2; ++i) {
      const SimulateSide& s = r.sides[static_cast<size_t>(i)];
      nlohmann::ordered_json side;
      side["goldMined"] = s.goldMined;
      side["unitsTrained"] = nlohmann::ordered_json::object();
      for (const auto& [type, n] : s.unitsTrained) side["unitsTrained"][type] = n;
      side["unitsLost"] = s.unitsLost;
      side["statueHealth"] = std::round(s.statueHealth * 10.0) / 10.0;
      j[kSideNames[i]] = side;
    }
    return j.dump() + "\n";
  }
  std::string out = fmt::format("level {} seed {} difficulty {}\n", opt.level, opt.seed, opt.difficulty);
  out += fmt::format("winner: {}\n", r.winner);
  out += fmt::format("game time: {:.3f} s ({} frames)\n", r.gameTime, r.frames);
  for (int i = 0; i < 2; ++i) {
    const SimulateSide& s = r.sides[static_cast<size_t>(i)];
    out += fmt::format("{}:\n  gold mined: {}\n  units trained:", kSideNames[i], s.goldMined);
    if (s.unitsTrained.empty()) out += " none";
    for (const auto& [type, n] : s.unitsTrained) out += fmt::format(" {} {}", type, n);
    out += fmt::format("\n  units lost: {}\n  statue health: {:.1f}\n", s.unitsLost, s.statueHealth);
  }
  return out;
}

int SimulateCommand(const SimulateOptions& opt) {
  const SimulateResult r = RunSimulation(opt);
  if (!r.ok) {
    std::fprintf(stderr, "siegeline simulate: %s\n", r.error.c_str());
    return 2;
  }
  const std::string text = FormatSimulation(opt, r);
  if (opt.out) {
    *opt.out << text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}
