#pragma once
// The desktop program around the engine: a window (or a headless offscreen surface), the
// frame loop, input from SDL, sound through SDL and the picture drawn from the render and
// interface models. Game code comes in only through the start callback.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/desktop/desktop_window.h"
#include "engine/desktop/text_renderer.h"

namespace eng {

struct DesktopOptions {
  WindowOptions window;
  // Empty: DefaultFontPath() ($SIEGELINE_FONT, else DejaVu Sans).
  std::string fontPath;
  // Frames per second the loop aims for in a window (the engine's fixed step runs inside).
  int framesPerSecond = 60;
  // Stop after this many frames; 0 runs until the window is closed or the game quits.
  int frames = 0;
  // Headless runs step a fixed 1/framesPerSecond per frame, as fast as the CPU allows, and
  // draw only the last frame (all of them with drawEveryFrame).
  bool drawEveryFrame = false;
  // Written as PNG after the last frame when set.
  std::filesystem::path screenshot;
  bool sound = true;
};

class DesktopApp {
 public:
  // Starts SDL, calls onStart (register components, load the level...), runs the loop,
  // then quits the engine cleanly (OnApplicationQuit, the application's quit hooks).
  // Returns 0, or 1 when SDL could not start, onStart threw, or the screenshot failed.
  int Run(const DesktopOptions& options, std::function<void()> onStart);

  // Ends the loop after the current frame (also when the application asks to quit).
  static void RequestStop();
};

}  // namespace eng
