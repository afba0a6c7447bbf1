/*
 * Brings up SDL video, a window and a renderer in that order, then fits the picture to the output.
 * The constructor returns at the first failure with renderer_ still null, which is what ok()
 * tests, and the destructor releases only what was reached. UpdateViewport ends construction and
 * runs again after resizes, passing the letterboxed size on to Screen.
 */
#include "engine/desktop/desktop_window.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace eng {

std::string ProbeVideoDriver() {
  // Clears an override left by an earlier headless window, which would otherwise decide the
  // answer.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  const char* name = SDL_GetCurrentVideoDriver();
  // Copied while video is still up, since the driver's name is not to be relied on after the quit
  // below.
  std::string driver = name ? name : "";
  // SDL counts subsystem starts, so this undoes only the probe's own and leaves an open window's
  // video running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return driver;
}

bool IsHiddenVideoDriver(const std::string& driver) {
  return driver.empty() || driver == "offscreen" || driver == "dummy";
}

DesktopWindow::DesktopWindow(const WindowOptions& options) : options_(options) {
  // Headless wins over a video driver named in the environment.
  if (options_.headless) {
    // Hints are process-wide and the driver is chosen during SDL_InitSubSystem, so this has to
    // come first.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // A software picture goes straight to the window's memory; otherwise SDL may put an OpenGL
  // context (itself in software without a GPU) behind the window just to show it.
  if (options_.headless || options_.softwareRenderer) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("desktop: video did not start: {}", SDL_GetError());
    return;
  }
  // Recorded apart from the window, so the destructor balances the start even when a later step
  // fails.
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.headless) flags |= SDL_WINDOW_HIDDEN;
  else if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options_.width), std::max(1, options_.height), flags);
  if (!window_) {
    LogError("desktop: cannot open a {}x{} window: {}", options_.width, options_.height, SDL_GetError());
    return;
  }
  if (!options_.headless && !options_.softwareRenderer) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) LogWarning("desktop: no accelerated renderer ({}); drawing in software", SDL_GetError());
    else vsync_ = options_.vsync;
  }
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = renderer_ != nullptr;
  }
  if (!renderer_) {
    LogError("desktop: cannot make a renderer: {}", SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // SDL's own report replaces the assumption made from which call succeeded.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log("desktop: {} video, '{}' renderer", SDL_GetCurrentVideoDriver(), info.name);
  }
  UpdateViewport();
}

DesktopWindow::~DesktopWindow() {
  // Reverse order of creation: the renderer draws into the window, and both need video running.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::UpdateViewport() {
  if (!renderer_) return false;
  int ow = 0, oh = 0, ww = 0, wh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
    ow = options_.width;
    oh = options_.height;
  }
  SDL_GetWindowSize(window_, &ww, &wh);
  // On a high-DPI screen, 2560 output pixels across a 1280-unit window give 2.
  pixelScale_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
  Viewport v = Letterbox(ow, oh, options_.aspect);
  // Also true when Screen holds another size, even if the viewport itself is the same.
  bool changed = !(v == viewport_) || Screen::width() != v.w || Screen::height() != v.h;
  viewport_ = v;
  Screen::SetResolution(v.w, v.h);
  return changed;
}

}  // namespace eng
