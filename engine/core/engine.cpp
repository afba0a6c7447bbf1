#include "engine/core/engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

namespace {
struct Hook {
  int id;
  FramePhase phase;
  std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
int g_nextHook = 1;
double g_accumulator = 0;

void RunHooks(FramePhase phase) {
  // By index and id: a hook may add or remove hooks, and the frame must not allocate.
  auto& hooks = Hooks();
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(hooks.size()); ++i) {
    if (hooks[static_cast<size_t>(i)].phase != phase) continue;
    int id = hooks[static_cast<size_t>(i)].id;
    hooks[static_cast<size_t>(i)].fn();
    if (i < static_cast<std::ptrdiff_t>(hooks.size()) && hooks[static_cast<size_t>(i)].id == id) continue;
    // The list changed under us: carry on after this hook, or at its old place if it is gone.
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; });
    i = it != hooks.end() ? it - hooks.begin() : i - 1;
  }
}
}  // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
  Hooks().push_back({g_nextHook, phase, std::move(fn)});
  return g_nextHook++;
}

void Engine::RemoveHook(int id) {
  std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

double Engine::fixedAccumulator() { return g_accumulator; }

void Engine::Frame(float dt) {
  World& w = World::Get();
  Time::BeginFrame(dt);
  RunHooks(FramePhase::FrameStart);
  w.RunStarts();

  const double fixed = Time::fixedDeltaTime();
  g_accumulator += Time::deltaTime();
  // Tolerance keeps 1/60 frames from losing a step to rounding every few seconds.
  while (fixed > 0 && g_accumulator + 1e-9 >= fixed) {
    g_accumulator -= fixed;
    Time::BeginFixedStep();
    w.RunFixedUpdate();
    RunHooks(FramePhase::Physics);
    Time::EndFixedStep();
  }
  if (g_accumulator < 0) g_accumulator = 0;

  w.RunUpdate();
  w.RunDelayedCalls();
  w.RunCoroutines(false);
  RunHooks(FramePhase::Animation);
  w.RunLateUpdate();
  w.RunCoroutines(true);
  RunHooks(FramePhase::EndOfFrame);
  w.FlushDestroyed();
  RunHooks(FramePhase::Draw);
}

void Engine::Quit() { World::Get().DispatchApplicationQuit(); }

void Engine::Reset(uint64_t seed, double startTime) {
  World::Get().Clear();
  Time::Reset(startTime);
  Random::InitState(seed);
  g_accumulator = 0;
}

}  // namespace eng
