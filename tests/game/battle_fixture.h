#pragma once
// A battle built from the data: the engine services installed, every component type
// registered, an in-memory preference store, the level named by LevelName() and the scene
// "GameScene" loaded and started up. Frames are stepped at a fixed 1/60 s with a seeded random
// source, so a run replays exactly. The match itself begins with StartGame(), as when the
// player closes the start-of-game scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine_services.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/store/skin_data.h"
#include "tests/game/game_state_reset.h"
#include "tests/game/register_game.h"

namespace game::testing {

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 20240611;
  static constexpr float kDt = 1.f / 60;
  static constexpr const char* kScene = "GameScene";

  // The level the battle loads; fixtures for other levels override it.
  virtual std::string LevelName() const { return "TestStandard"; }

  void SetUp() override { LoadBattle(kSeed, LevelName()); }
  void TearDown() override { EndBattle(); }

  // Engine services and every component type the data names (idempotent).
  static void InstallEngine() {
    eng::InstallEngineServices();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterGameLibraries();
  }

  // A fresh world at the seed, the level chosen and the battle scene started up (one frame).
  // `beforeScene` runs on the fresh state just before the scene loads (saved upgrades, say).
  void LoadBattle(uint64_t seed, const std::string& level, const std::function<void()>& beforeScene = {}) {
    eng::World::Get().Clear();
    InstallEngine();
    eng::ResetEngine(seed, 1000.0);
    eng::SortingLayers::Set({"Background", "Default", "Stage", "Effects", "UI"});
    eng::PlayerPrefs::UseInMemory();
    ResetGameState();
    if (beforeScene) beforeScene();
    GameController::GameLevel = level;
    ASSERT_TRUE(eng::SceneManager::LoadScene(kScene)) << "the scene " << kScene << " does not load";
    Step();
    ASSERT_NE(GameController::instance, nullptr) << "the scene has no started match controller";
  }

  void EndBattle() {
    eng::World::Get().Clear();
    eng::SceneManager::Reset();
    ResetGameState();
    GameController::GameLevel = "Level1";
  }

  // What closing the start-of-game scroll does: time runs and the starting units spawn.
  void StartGame() {
    ASSERT_NE(Controller(), nullptr);
    if (HudController* hud = Hud(); hud && hud->startOfGameScroll) hud->startOfGameScroll->SetActive(false);
    Controller()->DelayedStartGame();
  }

  // ---- time ---------------------------------------------------------------------------------

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(kDt);
  }
  static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  static float Now() { return eng::Time::time(); }

  // ---- the match ----------------------------------------------------------------------------

  static GameController* Controller() { return GameController::instance; }
  static Team* Friendly() { return Controller() ? Controller()->friendlyTeam.get() : nullptr; }
  static Team* Enemy() { return Controller() ? Controller()->enemyTeam.get() : nullptr; }
  static HudController* Hud() {
    if (HudController::instance) return HudController::instance;
    return Controller() ? Controller()->hud.get() : nullptr;
  }
  static BaseLevel* Level() { return Controller() ? dynamic_cast<BaseLevel*>(Controller()->Level()) : nullptr; }

  // The team's living units other than its statue, in list order.
  static std::vector<Unit*> Soldiers(const Team* team) {
    std::vector<Unit*> out;
    if (!team) return out;
    for (const auto& ref : team->units)
      if (Unit* u = ref.get(); u && u->type != UnitType::STATUE) out.push_back(u);
    return out;
  }
  static int CountOf(const Team* team, UnitType type) {
    int n = 0;
    for (Unit* u : Soldiers(team)) n += u->type == type ? 1 : 0;
    return n;
  }
  // The team's first living soldier of the kind, in list order; null when it has none.
  static Unit* FirstOf(const Team* team, UnitType type) {
    for (Unit* u : Soldiers(team))
      if (u->type == type) return u;
    return nullptr;
  }

  // The objects of the component type that are active in the scene, in the world's order.
  template <class T>
  static std::vector<T*> ActiveOf() {
    std::vector<T*> out;
    for (T* c : eng::FindObjectsOfType<T>())
      if (c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
  }
};

}  // namespace game::testing
