// Cost of the frame loop itself: many objects, each with a component whose Update does almost
// nothing, so what is measured is the walk over the components and the hook call.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

class Ticker : public eng::Component {
 public:
  ENG_COMPONENT(Ticker)
  void Update() override { ++ticks; }
  long long ticks = 0;
};

// A frame with one trivial Update per object; reports the time per component update.
void BM_FrameOfTrivialUpdates(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  eng::Engine::Reset(1234, 1000.0);
  Ticker* first = nullptr;
  for (int i = 0; i < objects; ++i) {
    auto* t = eng::GameObject::Create("Unit")->AddComponent<Ticker>();
    if (!first) first = t;
  }
  eng::Engine::Frame(1.f / 60.f);  // the Start pass is not what is measured
  for (auto _ : state) eng::Engine::Frame(1.f / 60.f);
  benchmark::DoNotOptimize(first->ticks);
  const double updates = static_cast<double>(state.iterations()) * objects;
  state.SetItemsProcessed(static_cast<int64_t>(updates));
  // Seconds per update, printed with its SI prefix (goal: under 50 ns).
  state.counters["per_update"] = benchmark::Counter(updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::World::Get().Clear();
}
BENCHMARK(BM_FrameOfTrivialUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same world, with half the components disabled and a tenth of the objects inactive:
// skipped components should cost next to nothing.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  eng::Engine::Reset(1234, 1000.0);
  for (int i = 0; i < objects; ++i) {
    eng::GameObject* go = eng::GameObject::Create("Unit");
    auto* t = go->AddComponent<Ticker>();
    if (i % 2) t->set_enabled(false);
    if (i % 10 == 0) go->SetActive(false);
  }
  eng::Engine::Frame(1.f / 60.f);
  for (auto _ : state) eng::Engine::Frame(1.f / 60.f);
  const double components = static_cast<double>(state.iterations()) * objects;
  state.counters["per_component"] =
      benchmark::Counter(components, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::World::Get().Clear();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
