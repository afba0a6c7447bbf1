// A whole standard battle played headless by the AI on both sides, as fast as it goes.
// sim_x_realtime: seconds of game time simulated per second of wall time.
#include <benchmark/benchmark.h>

#include "app/siegeline/simulate.h"

namespace {

void BM_SimulateStandardBattle(benchmark::State& state) {
  SimulateOptions opt;
  opt.level = "TestStandard";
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
BENCHMARK(BM_SimulateStandardBattle)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
