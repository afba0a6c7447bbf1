#pragma once
// One call that makes the whole engine ready, the same headless and in the window: every
// module's component types registered, every per-frame service installed (input, the
// platform inbox, physics, animation, audio, tweens, UI, resources and scenes), the
// interface connected to the render module and the hand-offs between modules in place
// (see module_seams.h). Safe to call again.
#include <cstdint>

namespace eng {

void InstallEngineServices();
// A fresh world for a run or a test: services installed, every object gone, clocks at
// startTime, the random source seeded, module state (tweens, audio, physics settings) reset.
void ResetEngine(uint64_t seed, double startTime);

}  // namespace eng
