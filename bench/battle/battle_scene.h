#pragma once
// The battle scene the benchmarks run in: every library registered, a level whose sides start
// with no units, the match under way.
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/sorting_layers.h"
#include "engine/runtime/engine_services.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/register_ad_components.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/register_components.h"
#include "game/core/sound_manager.h"
#include "game/core/unit.h"
#include "game/levels/campaign_data.h"
#include "game/levels/register_level_components.h"
#include "game/persistence/register_persistence_components.h"
#include "game/shell/register_shell_components.h"
#include "game/store/register_store_components.h"
#include "game/units/register_unit_components.h"

namespace benchbattle {

inline constexpr float kDt = 1.f / 60;

inline void InstallOnce() {
  eng::InstallEngineServices();
  static bool done = false;
  if (done) return;
  done = true;
  game::RegisterCoreComponents();
  game::RegisterUnitComponents();
  game::RegisterLevelComponents();
  game::RegisterStoreComponents();
  game::RegisterPersistenceComponents();
  game::RegisterAdComponents();
  game::RegisterShellComponents();
}

// The battle scene with a level whose sides start with no units, the match under way.
inline bool LoadBattle() {
  InstallOnce();
  eng::World::Get().Clear();
  eng::ResetEngine(7, 1000.0);
  eng::SortingLayers::Set({"Background", "Default", "Stage", "Effects", "UI"});
  eng::PlayerPrefs::UseInMemory();
  game::GamePool::ResetAll();
  game::SoundManager::ResetAll();
  game::CampaignData::ResetState();
  game::Unit::healthBarTemplate = nullptr;
  game::GameController::instance = nullptr;
  game::GameController::GameLevel = "TestGoldNone";
  if (!eng::SceneManager::LoadScene("GameScene")) return false;
  eng::Engine::Frame(kDt);
  game::GameController* gc = game::GameController::instance;
  if (!gc || !gc->friendlyTeam || !gc->enemyTeam) return false;
  gc->DelayedStartGame();
  return true;
}

// Everything the battle made, gone.
inline void EndBattle() { eng::World::Get().Clear(); }

}  // namespace benchbattle
