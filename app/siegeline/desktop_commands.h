#pragma once
// The windowed commands: play a level in a window, or run it headless and keep a picture.
#include <cstdint>
#include <functional>
#include <string>

// Registers the game's components and loads the level by name; false when the level cannot
// be loaded. Supplied by the caller so the desktop layer stays free of game code.
using PrepareLevel = std::function<bool(const std::string& level)>;
// Checks the level before any window opens: "" when it can set up a battle, else what is wrong.
using CheckLevel = std::function<std::string(const std::string& level)>;

struct PlayOptions {
  std::string level;  // empty: the application from its main menu
  uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  std::string fontPath;  // empty: DejaVu Sans from the system fonts
  std::string store;     // preference store file; empty: $SIEGELINE_STORE, else the default
  bool softwareRenderer = false;
  bool mute = false;
  CheckLevel check;
  PrepareLevel prepare;
};

struct ScreenshotOptions {
  std::string level;  // the battle of this level, or
  std::string scene;  // any scene by name (one of the two)
  int frames = 60;
  std::string out;  // PNG file
  uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  std::string fontPath;
  CheckLevel check;
  PrepareLevel prepare;
  CheckLevel checkScene;      // "" when data/scenes has the scene, else what is wrong
  PrepareLevel prepareScene;  // loads the scene by name
};

// Exit codes: 0 done, 1 the window, the drawing or the picture failed (play: no display to
// show a window on), 2 bad arguments or a level that could not be loaded.
int PlayCommand(const PlayOptions& opt);
int ScreenshotCommand(const ScreenshotOptions& opt);
