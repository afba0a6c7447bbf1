// Whole battles played headless by the AI on both sides, as fast as they go.
// sim_x_realtime: seconds of game time simulated per second of wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "app/siegeline/simulate.h"

namespace {

void Simulate(benchmark::State& state, const std::string& level) {
  SimulateOptions opt;
  opt.level = level;
  opt.seed = static_cast<uint64_t>(state.range(0));
  double gameSeconds = 0;
  for (auto _ : state) {
    const SimulateResult r = RunSimulation(opt);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    gameSeconds += r.gameTime;
    benchmark::DoNotOptimize(r.frames);
  }
  state.counters["game_s"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
  state.counters["sim_x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_SimulateStandardBattle(benchmark::State& state) { Simulate(state, "TestStandard"); }
BENCHMARK(BM_SimulateStandardBattle)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The first campaign level as shipped, on a few seeds (battles of about 6 to 9 game minutes).
void BM_SimulateLevel1(benchmark::State& state) { Simulate(state, "Level1"); }
BENCHMARK(BM_SimulateLevel1)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
