// One frame of a battle built from the data: updates, fixed steps, physics and animation of
// N units a side standing in two blocks face to face in the middle of the field, every one of
// them attacking whenever it can. Nobody dies (health is raised out of reach), so every frame
// costs the same. The blocks are swordsmen only, or a mixed army of every kind that is trained;
// in the rain case both sides' arrow rains fall on the swordsmen the whole time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/battle/battle_scene.h"
#include "engine/core/time.h"
#include "game/core/team.h"
#include "game/spells/spell.h"

namespace {

using benchbattle::kDt;
using benchbattle::LoadBattle;

// The kind of the i-th of perSide units, counted from the front of the block.
using KindOf = game::UnitType (*)(int i, int perSide);

game::UnitType SwordsmenOnly(int, int) { return game::UnitType::SWORDSMAN; }

// Every kind: swordsmen, spearmen and giants in front, archers and mages behind them, healers
// among them and miners at the back.
game::UnitType MixedArmy(int i, int perSide) {
  const float share = static_cast<float>(i) / static_cast<float>(perSide);
  if (share < 0.3f) return game::UnitType::SWORDSMAN;
  if (share < 0.45f) return game::UnitType::SPEARMAN;
  if (share < 0.5f) return game::UnitType::GIANT;
  if (share < 0.7f) return game::UnitType::ARCHER;
  if (share < 0.8f) return game::UnitType::WIZARD;
  if (share < 0.9f) return game::UnitType::RURUZ;
  return game::UnitType::MINER;
}

// perSide units of each side in blocks of four rows, the front ranks 1 unit apart.
void FieldArmies(int perSide, KindOf kindOf) {
  game::GameController* gc = game::GameController::instance;
  for (game::Team* t : {gc->friendlyTeam.get(), gc->enemyTeam.get()}) {
    // The starting units of the level leave the field first.
    for (auto& ref : std::vector<eng::Ref<game::Unit>>(t->units))
      if (game::Unit* u = ref.get(); u && u->type != game::UnitType::STATUE) u->RemoveWithoutKilling();
    const float d = static_cast<float>(t->direction);
    for (int i = 0; i < perSide; ++i) {
      game::Unit* u = t->Spawn(kindOf(i, perSide), false);
      if (!u) continue;
      const int row = i % 4, column = i / 4;
      const float y = game::GameController::DepthY(0.125f + 0.25f * static_cast<float>(row));
      u->SetPosition({-d * (0.5f + 0.9f * static_cast<float>(column)), y, 0});
      u->maxHealth = u->health = 1e9f;
      u->FaceDirection(d);
    }
    // Both sides press forward, so the blocks stay locked together.
    t->Attack();
  }
}

void SwingAll() {
  game::GameController* gc = game::GameController::instance;
  for (game::Team* t : {gc->friendlyTeam.get(), gc->enemyTeam.get()})
    for (const auto& ref : t->units)
      if (game::Unit* u = ref.get(); u && u->type != game::UnitType::STATUE) u->Attack();
}

// Health taken from both armies so far: shows that the blocks really fight.
double DamageDealt() {
  double total = 0;
  game::GameController* gc = game::GameController::instance;
  for (game::Team* t : {gc->friendlyTeam.get(), gc->enemyTeam.get()})
    for (const auto& ref : t->units)
      if (game::Unit* u = ref.get(); u && u->type != game::UnitType::STATUE) total += u->maxHealth - u->health;
  return total;
}

// Projectiles out of the pool: in flight or stuck.
int ProjectilesOut() {
  int n = 0;
  for (const char* name : {"Arrow", "Spear", "ArrowRain"}) {
    auto it = game::GamePool::effects.find(name);
    if (it == game::GamePool::effects.end() || !it->second) continue;
    for (const auto& i : it->second->instances) n += i && i->activeSelf() ? 1 : 0;
  }
  return n;
}

// An arrow rain of the data's template cast for the side; none without the template.
eng::Ref<game::Spell> CastRain(game::Team* side) {
  game::Spell* templ = game::GamePool::GetSpellPrefab(game::ItemType::RUDIVOZA_RAIN);
  eng::GameObject* go = templ ? eng::Instantiate(templ->gameObject()) : nullptr;
  game::Spell* rain = go ? go->GetComponent<game::Spell>() : nullptr;
  if (rain) rain->Init(side);
  return eng::Ref<game::Spell>(rain);
}

// Keeps the rains half-way through their time: arrows fall every frame and they never end.
void HoldRainsMidway(const std::vector<eng::Ref<game::Spell>>& rains) {
  for (const auto& r : rains)
    if (r) r->startTime = eng::Time::time() - r->cooldown / 2;
}

void RunBattleFrames(benchmark::State& state, KindOf kindOf, bool rain = false) {
  const int perSide = static_cast<int>(state.range(0));
  if (!LoadBattle()) {
    state.SkipWithError("the battle scene did not load");
    return;
  }
  FieldArmies(perSide, kindOf);
  std::vector<eng::Ref<game::Spell>> rains;
  if (rain) {
    game::GameController* gc = game::GameController::instance;
    for (game::Team* t : {gc->friendlyTeam.get(), gc->enemyTeam.get()}) rains.push_back(CastRain(t));
    if (!rains.front() || !rains.back()) {
      state.SkipWithError("no arrow rain template");
      return;
    }
  }
  // Let pools, tracks and contacts settle, and the first arrows come down.
  const int settleFrames = rain ? 300 : 120;
  for (int i = 0; i < settleFrames; ++i) {
    HoldRainsMidway(rains);
    SwingAll();
    eng::Engine::Frame(kDt);
  }
  const double before = DamageDealt();
  double projectiles = 0;
  for (auto _ : state) {
    HoldRainsMidway(rains);
    SwingAll();
    eng::Engine::Frame(kDt);
    projectiles += ProjectilesOut();
  }
  state.counters["projectiles"] = benchmark::Counter(projectiles, benchmark::Counter::kAvgIterations);
  state.counters["damagePerFrame"] =
      benchmark::Counter(DamageDealt() - before, benchmark::Counter::kAvgIterations);
  state.counters["units"] = static_cast<double>(2 * perSide);
  state.counters["perUnit"] =
      benchmark::Counter(static_cast<double>(2 * perSide), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  benchbattle::EndBattle();
}

void BM_BattleFrame(benchmark::State& state) { RunBattleFrames(state, SwordsmenOnly); }
void BM_MixedBattleFrame(benchmark::State& state) { RunBattleFrames(state, MixedArmy); }
void BM_BattleFrameInArrowRain(benchmark::State& state) { RunBattleFrames(state, SwordsmenOnly, true); }

BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedBattleFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameInArrowRain)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
