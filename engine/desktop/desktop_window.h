#pragma once
// The SDL side of the desktop: video started (on the offscreen driver when headless), a
// window and a renderer, and the letterboxed viewport the game draws into. The engine's
// Screen follows the viewport's size.
#include <SDL2/SDL.h>

#include <string>

#include "engine/desktop/viewport.h"

namespace eng {

struct WindowOptions {
  std::string title = "siegeline";
  int width = 1280;
  int height = 720;
  // Width over height of the picture; the window's spare room becomes black bars.
  float aspect = 16.f / 9.f;
  bool resizable = true;
  // No visible window: SDL's offscreen video driver and the software renderer.
  bool headless = false;
  bool softwareRenderer = false;
  bool vsync = true;
};

// The video driver SDL picks for a visible window as things stand ("x11", "wayland", ...; with
// no display SDL may fall back to "offscreen" or "dummy", which show nothing), or "" when video
// does not start at all. Video is started and stopped again to find out.
std::string ProbeVideoDriver();
// True for the drivers that show nothing (and for "", no video at all).
bool IsHiddenVideoDriver(const std::string& driver);

class DesktopWindow {
 public:
  explicit DesktopWindow(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False when SDL, the window or the renderer could not be made (logged).
  bool ok() const { return renderer_ != nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  bool vsync() const { return vsync_; }

  const Viewport& viewport() const { return viewport_; }
  // Output pixels per window unit (mouse positions come in window units).
  float pixelScale() const { return pixelScale_; }
  // Recomputes the viewport from the window's size and sets the engine's Screen to it;
  // call after a resize. True when the viewport changed.
  bool UpdateViewport();

 private:
  WindowOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool vsync_ = false;
  Viewport viewport_;
  float pixelScale_ = 1;
};

}  // namespace eng
