/*
 * Calls Engine::Frame in a plain loop, then fills the summary from the clock and the world.
 */
#include "engine/core/headless_runner.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

RunSummary RunHeadless(int frames, float dt, bool (*stop)()) {
  RunSummary s;
  double start = Time::timeAsDouble();
  for (int i = 0; i < frames; ++i) {
    Engine::Frame(dt);
    ++s.frames;
    // Tested after the count, so the stopping frame is included.
    if (stop && stop()) break;
  }
  s.gameTime = Time::timeAsDouble() - start;
  s.objectsAlive = static_cast<int>(World::Get().liveObjectCount());
  return s;
}

}  // namespace eng
