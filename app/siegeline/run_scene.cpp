/*
 * Runs one scene without a window for the requested frames, prints a one-line summary, then quits
 * the engine and shuts the platform down.
 */
#include <cstdio>

#include "app/siegeline/commands.h"
#include "app/siegeline/setup.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/platform/platform_shutdown.h"
#include "engine/scene/scene_manager.h"

int RunScene(const RunSceneOptions& opt) {
  InitEngine(opt.seed);
  // Asked separately so that a mistyped name gets a different message from a scene that exists but
  // fails to load.
  if (!eng::SceneManager::Exists(opt.scene)) {
    std::fprintf(stderr, "siegeline: unknown scene '%s'\n", opt.scene.c_str());
    return 2;
  }
  if (!eng::SceneManager::LoadScene(opt.scene)) {
    std::fprintf(stderr, "siegeline: scene '%s' could not be loaded\n", opt.scene.c_str());
    return 2;
  }
  eng::RunSummary s = eng::RunHeadless(opt.frames);
  std::printf("scene %s: %d frames, %.3f s game time, %d objects alive\n", opt.scene.c_str(), s.frames, s.gameTime,
              s.objectsAlive);
  eng::Engine::Quit();
  eng::PlatformShutdown();
  return 0;
}
