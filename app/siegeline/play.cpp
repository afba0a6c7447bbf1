// `siegeline play [--level NAME]`: the application in a resizable window at 60 frames a second
// (the main menu with its start-up; with a level, that battle at once), the mouse and keyboard
// driving the player's side, sound through SDL. Closing the window quits
// cleanly and saves the preference store.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <stdexcept>

#include "app/siegeline/desktop_commands.h"
#include "app/siegeline/setup.h"
#include "engine/desktop/desktop_app.h"
#include "engine/desktop/desktop_window.h"
#include "engine/persist/player_prefs.h"
#include "engine/platform/platform_shutdown.h"

int PlayCommand(const PlayOptions& opt) {
  InitEngine(opt.seed);
  if (opt.check && !opt.level.empty()) {
    if (const std::string problem = opt.check(opt.level); !problem.empty()) {
      std::fprintf(stderr, "siegeline play: %s\n", problem.c_str());
      return 2;
    }
  }
  // Without a display SDL falls back to a driver that shows nothing: the battle would run
  // unseen, at full speed, until killed. Only a driver asked for by name is taken as meant.
  const std::string driver = eng::ProbeVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (eng::IsHiddenVideoDriver(driver) && !(asked && *asked && driver == asked)) {
    std::fprintf(stderr,
                 "siegeline play: no display to show a window on (SDL video: %s). To run headless use "
                 "'siegeline simulate' (a whole battle) or 'siegeline screenshot' (a picture); to play in an "
                 "invisible window on purpose, set SDL_VIDEODRIVER=offscreen.\n",
                 driver.empty() ? "does not start" : ("the '" + driver + "' driver, which shows nothing").c_str());
    return 1;
  }
  const bool storeOpen = opt.store.empty() ? eng::PlayerPrefs::OpenDefault() : eng::PlayerPrefs::Open(opt.store);
  if (!storeOpen) {
    std::fprintf(stderr, "siegeline: the preference store %s; playing with preferences in memory, progress will not be kept\n",
                 eng::PlayerPrefs::Problem().c_str());
  }

  eng::DesktopOptions d;
  d.window.title = opt.level.empty() ? std::string("siegeline") : "siegeline - " + opt.level;
  d.window.width = opt.width;
  d.window.height = opt.height;
  d.window.softwareRenderer = opt.softwareRenderer;
  if (!opt.fontPath.empty()) d.fontPath = opt.fontPath;
  d.sound = !opt.mute;

  bool levelFailed = false;
  int rc = eng::DesktopApp().Run(d, [&] {
    if (opt.prepare && !opt.prepare(opt.level)) {
      levelFailed = true;
      throw std::runtime_error(opt.level.empty() ? std::string("the main menu could not be loaded")
                                                 : "the level '" + opt.level + "' could not be loaded");
    }
  });
  const bool saved = eng::PlayerPrefs::Close();
  eng::PlatformShutdown();
  if (levelFailed) {
    if (opt.level.empty())
      std::fprintf(stderr, "siegeline play: the main menu scene did not load\n");
    else
      std::fprintf(stderr, "siegeline play: the battle scene with level '%s' did not load\n", opt.level.c_str());
    return 2;
  }
  if (!saved) {
    std::fprintf(stderr, "siegeline: the progress could not be saved (logged above)\n");
    return rc == 0 ? 1 : rc;
  }
  return rc;
}
