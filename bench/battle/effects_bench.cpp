// The cost of the battlefield effects that rebuild themselves: a lightning strike's bolt, built
// from scratch with its side branches and one branch object per branch, in time and in
// allocations per rebuild (counted by the replaced global allocator below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/battle/battle_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/game_pool.h"
#include "game/spells/lightning.h"

// The replaced allocator pairs malloc with free by design; GCC cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// One rebuilt bolt of a strike across the field's height, and its branches cleared at once (as
// they would fade away), so every rebuild starts from the same state.
void BM_LightningRebuild(benchmark::State& state) {
  if (!benchbattle::LoadBattle()) {
    state.SkipWithError("the battle scene did not load");
    return;
  }
  eng::GameObject* fx = game::GamePool::GetEffect("Lightning");
  auto* bolt = fx ? fx->GetComponent<game::Lightning>() : nullptr;
  if (!bolt) {
    state.SkipWithError("no lightning effect");
    return;
  }
  fx->transform()->set_position({0, 0, 0});
  eng::Random::InitState(11);
  bolt->Create({0, 4, 0}, {1, -3.5f, 0});
  auto clear = [&] {
    for (game::LineSubLightning* s : fx->GetComponentsInChildren<game::LineSubLightning>(true)) eng::Destroy(s->gameObject());
    eng::World::Get().FlushDestroyed();
  };
  clear();
  long long allocations = 0, branches = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    bolt->GenerateBolt();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    branches += static_cast<long long>(bolt->branches.size());
    state.PauseTiming();
    clear();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocations_per_rebuild"] = static_cast<double>(allocations) / n;
  state.counters["branches_per_rebuild"] = static_cast<double>(branches) / n;
  benchbattle::EndBattle();
}
BENCHMARK(BM_LightningRebuild)->Unit(benchmark::kMicrosecond);

// A whole strike: one second of frames in a battle while the strike rebuilds its bolt every
// 0.11 s and the branches fade; the allocations of those frames per strike.
void BM_LightningStrike(benchmark::State& state) {
  if (!benchbattle::LoadBattle()) {
    state.SkipWithError("the battle scene did not load");
    return;
  }
  eng::Time::set_timeScale(1);
  // What a second of the battle's own frames allocates, to tell the strike's share apart.
  const long long idleBefore = g_allocations.load(std::memory_order_relaxed);
  for (int i = 0; i < 60; ++i) {
    eng::Time::set_timeScale(1);
    eng::Engine::Frame(benchbattle::kDt);
  }
  const long long idle = g_allocations.load(std::memory_order_relaxed) - idleBefore;
  long long allocations = 0;
  for (auto _ : state) {
    eng::GameObject* fx = game::GamePool::GetEffect("Lightning");
    auto* bolt = fx ? fx->GetComponent<game::Lightning>() : nullptr;
    if (!bolt) {
      state.SkipWithError("no lightning effect");
      return;
    }
    const long long before = g_allocations.load(std::memory_order_relaxed);
    bolt->Create({0, 4, 0}, {1, -3.5f, 0});
    // The empty level may pause the match (an offer, its end); the strike runs on regardless.
    for (int frame = 0; fx->activeSelf() && frame < 600; ++frame) {
      eng::Time::set_timeScale(1);
      eng::Engine::Frame(benchbattle::kDt);
    }
    if (fx->activeSelf()) {
      state.SkipWithError("the strike did not end");
      return;
    }
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocations_per_strike"] = static_cast<double>(allocations) / n;
  state.counters["battle_allocations_per_second"] = static_cast<double>(idle);
  benchbattle::EndBattle();
}
BENCHMARK(BM_LightningStrike)->Unit(benchmark::kMillisecond);

}  // namespace
