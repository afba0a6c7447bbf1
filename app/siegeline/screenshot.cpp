// `siegeline screenshot (--level NAME | --scene NAME) --frames N --out FILE.png`: the level's
// battle, or any scene, run headless for N frames of 1/60 s (offscreen video, software drawing, no sound) and its last frame written
// as PNG. The user's preference store is left alone.
#include <cstdio>
#include <string>
#include <stdexcept>

#include "app/siegeline/desktop_commands.h"
#include "app/siegeline/setup.h"
#include "engine/desktop/desktop_app.h"
#include "engine/persist/player_prefs.h"
#include "engine/platform/platform_shutdown.h"

// Validates the request, switches preferences to memory, then lets DesktopApp run the frames and
// write the picture, with the scene or level loaded from the callback it is given.
int ScreenshotCommand(const ScreenshotOptions& opt) {
  // The two empty() results are equal when both names are given or both are missing, so this test
  // lets through exactly one of them.
  if (opt.level.empty() == opt.scene.empty() || opt.out.empty() || opt.frames < 1) {
    std::fprintf(stderr,
                 "siegeline: screenshot needs one of --level NAME or --scene NAME, --frames N (1 or more) and --out FILE.png\n");
    return 2;
  }
  InitEngine(opt.seed);
  if (!opt.scene.empty()) {
    if (const std::string problem = opt.checkScene ? opt.checkScene(opt.scene) : std::string(); !problem.empty()) {
      std::fprintf(stderr, "siegeline screenshot: %s\n", problem.c_str());
      return 2;
    }
  } else if (opt.check) {
    if (const std::string problem = opt.check(opt.level); !problem.empty()) {
      std::fprintf(stderr, "siegeline screenshot: %s\n", problem.c_str());
      return 2;
    }
  }
  // Must come before Run, because the battle or scene loaded in its callback may already read
  // preferences.
  eng::PlayerPrefs::UseInMemory();

  eng::DesktopOptions d;
  d.window.headless = true;
  d.window.width = opt.width;
  d.window.height = opt.height;
  if (!opt.fontPath.empty()) d.fontPath = opt.fontPath;
  d.sound = false;
  d.frames = opt.frames;
  d.screenshot = opt.out;

  // The throw in the callback breaks off the run before frames are drawn on a scene that is not
  // there. The flag survives it, so the code below can answer 2 for a failed load instead of
  // passing on the run's own code.
  bool levelFailed = false;
  int rc = eng::DesktopApp().Run(d, [&] {
    if (!opt.scene.empty()) {
      if (opt.prepareScene && !opt.prepareScene(opt.scene)) {
        levelFailed = true;
        throw std::runtime_error("the scene '" + opt.scene + "' could not be loaded");
      }
    } else if (opt.prepare && !opt.prepare(opt.level)) {
      levelFailed = true;
      throw std::runtime_error("the level '" + opt.level + "' could not be loaded");
    }
  });
  eng::PlatformShutdown();
  if (levelFailed) {
    if (!opt.scene.empty())
      std::fprintf(stderr, "siegeline screenshot: the scene '%s' did not load\n", opt.scene.c_str());
    else
      std::fprintf(stderr, "siegeline screenshot: the battle scene with level '%s' did not load\n", opt.level.c_str());
    return 2;
  }
  // Printed on success alone, so a script can take this line as a sign that the picture exists.
  if (rc == 0) std::printf("wrote %s (%d frames)\n", opt.out.c_str(), opt.frames);
  return rc;
}
