#pragma once
// A bare battlefield for the army commander: a match controller (never started) with two
// teams, walls at -10 and +10, a statue per side, a level script, and unit templates with
// known prices. Nothing ticks the teams: each test sets the state a commander reads (gold,
// population, living units, the enemy's position) and calls Tick itself. The clock starts at
// 1000 s and is advanced with whole frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "game/ai/army_ai.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/store/skin_data.h"

namespace game::testing {

class ArmyAiFixture : public ::testing::Test {
 public:
  static constexpr uint64_t kSeed = 7341;
  static constexpr float kDt = 1.f / 60;
  static constexpr float kWallX = 10;
  static constexpr float kEdgeX = 20;
  static constexpr float kMidY = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;

  enum class Side { FRIENDLY, ENEMY };
  static const char* SideName(Side s) { return s == Side::FRIENDLY ? "friendly side" : "enemy side"; }

  // Prices of the templates every test can train.
  struct Price {
    UnitType type;
    int cost, population;
  };
  static constexpr Price kPrices[] = {
      {UnitType::MINER, 150, 1},    {UnitType::SWORDSMAN, 125, 1}, {UnitType::ARCHER, 300, 1},
      {UnitType::SPEARMAN, 250, 1}, {UnitType::GIANT, 500, 3},     {UnitType::MINION, 50, 1},
      {UnitType::RURUZ, 350, 2},
  };
  // No template: WIZARD.

  void SetUp() override { ResetBattlefield(); }

  void TearDown() override {
    eng::World::Get().Clear();
    ResetStatics();
  }

  // A fresh world, clock at 1000 s, both teams built; used between the cases of a table too.
  void ResetBattlefield() {
    eng::World::Get().Clear();
    eng::Engine::Reset(kSeed, 1000.0);
    eng::PlayerPrefs::UseInMemory();
    ResetStatics();
    SoundManager::hasInit = true;  // no sound manager: the refusal sound is skipped
    for (const Price& p : kPrices) RegisterTemplate(p.type, p.cost, p.population);

    eng::GameObject* leftEdge = Marker("ScreenEdgeLeft", -kEdgeX);
    eng::GameObject* rightEdge = Marker("ScreenEdgeRight", kEdgeX);
    eng::GameObject* friendlyWall = Marker("FriendlyWall", -kWallX);
    eng::GameObject* enemyWall = Marker("EnemyWall", kWallX);
    // Inactive: the controller's own start-up (level loading, team ticks) never runs.
    eng::GameObject* match = eng::GameObject::Create("Match");
    match->SetActive(false);
    gc = match->AddComponent<GameController>();
    GameController::instance = gc;
    gc->screenEdgeLeft = leftEdge;
    gc->screenEdgeRight = rightEdge;
    gc->friendlyWall = friendlyWall;
    gc->enemyWall = enemyWall;
    gc->friendlyTeam.reset(new Team(leftEdge, friendlyWall, 1, nullptr, TeamVariables{}));
    gc->enemyTeam.reset(new Team(rightEdge, enemyWall, -1, nullptr, TeamVariables{}));
    Friendly()->opposingTeam = Enemy();
    Enemy()->opposingTeam = Friendly();
    for (Team* t : {Friendly(), Enemy()}) t->statue = MakeStatue(t, 1500);

    level = eng::GameObject::CreateAsset("Level")->AddComponent<BaseLevel>();
    level->levelType = LevelType::STANDARD;
    level->goldDistrubtionType = GoldDistributionType::STANDARD;
    level->levelTime = 20;
    BaseLevel::instance = level;
  }

  static void ResetStatics() {
    GamePool::ResetAll();
    SoundManager::ResetAll();
    SkinData::Reset();
    AchievementStore::ResetState();
    AchievementPopup::ResetState();
    CampaignData::ResetState();
    GameController::instance = nullptr;
    HudController::instance = nullptr;
    BaseLevel::instance = nullptr;
  }

  // ---- the battlefield ----------------------------------------------------------------------

  Team* Friendly() const { return gc->friendlyTeam.get(); }
  Team* Enemy() const { return gc->enemyTeam.get(); }
  Team* Commanded(Side s) const { return s == Side::FRIENDLY ? Friendly() : Enemy(); }

  // x at a distance from the team's wall, towards the middle of the field (negative: behind it).
  static float FromWall(const Team* t, float distance) {
    return t->WallX() + distance * static_cast<float>(t->direction);
  }

  static eng::GameObject* Marker(const char* name, float x) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->set_position({x, kMidY, 0});
    return go;
  }

  static void RegisterTemplate(UnitType type, int cost, int population) {
    Unit* u = eng::GameObject::CreateAsset(std::string(UnitTypeName(type)))->AddComponent<Unit>();
    u->type = u->prefabType = type;
    u->cost = cost;
    u->population = population;
    u->buildTime = 3;
    GamePool::unitPrefabs[type] = u;
  }

  static Statue* MakeStatue(Team* t, float health) {
    Statue* s = eng::GameObject::CreateAsset("Statue")->AddComponent<Statue>();
    s->maxHealth = 1500;
    s->health = health;
    s->team = t;
    return s;
  }

  // A unit standing in the team's list; only its type, health and x matter here.
  static Unit* PlaceUnit(Team* t, UnitType type, float x, bool dead = false) {
    Unit* u = eng::GameObject::CreateAsset(std::string(UnitTypeName(type)))->AddComponent<Unit>();
    u->type = u->prefabType = type;
    u->health = dead ? 0 : 100;
    u->team = t;
    u->transform()->set_position({x, kMidY, 0});
    t->units.emplace_back(u);
    return u;
  }

  static void AddUnits(Team* t, UnitType type, int alive, int dead = 0) {
    for (int i = 0; i < alive + dead; ++i) PlaceUnit(t, type, FromWall(t, 3), i >= alive);
  }

  static std::vector<UnitType> Queued(const Team* t) {
    std::vector<UnitType> out;
    for (const Team::TrainingOrder& o : t->trainingQueue) out.push_back(o.type);
    return out;
  }

  static std::string Names(const std::vector<UnitType>& types) {
    std::string s = "{";
    for (UnitType t : types) s += (s.size() > 1 ? ", " : "") + std::string(UnitTypeName(t));
    return s + "}";
  }

  static const char* CommandName(Team::ArmyCommand c) {
    switch (c) {
      case Team::ArmyCommand::GARRISON: return "GARRISON";
      case Team::ArmyCommand::DEFEND: return "DEFEND";
      case Team::ArmyCommand::ATTACK: return "ATTACK";
    }
    return "?";
  }

  // ---- time ---------------------------------------------------------------------------------

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(kDt);
  }
  static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  static float Now() { return eng::Time::time(); }

  GameController* gc = nullptr;
  BaseLevel* level = nullptr;
};

}  // namespace game::testing
