#include "engine/desktop/desktop_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/desktop/frame_capture.h"
#include "engine/desktop/renderer_2d.h"
#include "engine/desktop/sdl_audio_backend.h"
#include "engine/desktop/sdl_input.h"
#include "engine/platform/application.h"
#include "engine/runtime/engine_services.h"

namespace eng {

namespace {
std::atomic<bool> g_stop{false};

// Unhooks the draw phase and puts the silent audio back however Run ends.
struct RunScope {
  int drawHook = 0;
  bool audioInstalled = false;
  ~RunScope() {
    if (drawHook) Engine::RemoveHook(drawHook);
    if (audioInstalled) AudioBackend::Install(nullptr);
  }
};
}  // namespace

void DesktopApp::RequestStop() { g_stop = true; }

int DesktopApp::Run(const DesktopOptions& options, std::function<void()> onStart) {
  g_stop = false;
  if (options.window.headless && options.frames <= 0)
    LogWarning("desktop: a headless run without a frame count runs until the game quits");
  DesktopWindow window(options.window);
  if (!window.ok()) return 1;
  InstallEngineServices();

  RunScope scope;
  const AudioBackend* sdlAudio = nullptr;
  auto installSound = [&] {
    auto backend = std::make_unique<SdlAudioBackend>();
    sdlAudio = backend.get();
    AudioBackend::Install(std::move(backend));
    scope.audioInstalled = true;
  };
  const bool sound = options.sound && !options.window.headless;
  if (sound) installSound();

  Renderer2D renderer(window.renderer(), options.fontPath);
  SdlInput input;
  const int fps = std::max(1, options.framesPerSecond);
  const float fixedFrame = 1.f / static_cast<float>(fps);
  bool drawThisFrame = true;
  bool captureThisFrame = false;
  int rc = 0;
  scope.drawHook = Engine::AddHook(FramePhase::Draw, [&] {
    if (!drawThisFrame) return;
    renderer.DrawFrame(window.viewport());
    // Read back before presenting: what a renderer keeps after a present is not defined.
    if (captureThisFrame) {
      if (SaveViewportPng(window.renderer(), window.viewport(), options.screenshot))
        Log("desktop: wrote {}", options.screenshot.string());
      else
        rc = 1;
      captureThisFrame = false;
    }
  });

  Application::SetPlaying(true);
  if (onStart) {
    try {
      onStart();
    } catch (const std::exception& e) {
      LogError("desktop: start-up failed: {}", e.what());
      Application::SetPlaying(false);
      return 1;
    }
  }
  if (sound && &AudioBackend::Current() != sdlAudio) {
    // A reset during start-up put the silent backend back.
    LogWarning("desktop: the start-up replaced the sound backend; installing SDL sound again");
    installSound();
  }

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 nextDeadline = last;
  bool closed = false;
  for (int frame = 0; !closed && !g_stop && !Application::quitRequested(); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) closed = true;
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        window.UpdateViewport();
      input.Handle(e, window.viewport(), window.pixelScale());
    }
    if (closed) break;
    const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
    float dt = fixedFrame;
    if (!options.window.headless) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
      last = now;
      if (frame == 0) dt = fixedFrame;
    }
    drawThisFrame = !options.window.headless || options.drawEveryFrame || lastFrame;
    captureThisFrame = lastFrame && !options.screenshot.empty();
    Engine::Frame(dt);
    if (drawThisFrame) SDL_RenderPresent(window.renderer());
    if (lastFrame) break;
    if (!options.window.headless) {
      // Paced to the frame rate (the game's when it sets one). With vsync on a 60 Hz screen
      // presenting has already waited; a faster screen or none is held back here.
      const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : fps;
      const Uint64 frameTicks = frequency / static_cast<Uint64>(target);
      nextDeadline += frameTicks;
      Uint64 now = SDL_GetPerformanceCounter();
      if (nextDeadline > now) {
        SDL_Delay(static_cast<Uint32>((nextDeadline - now) * 1000 / frequency));
      } else if (now - nextDeadline > frameTicks * 4) {
        nextDeadline = now;  // fell far behind: do not try to catch up
      }
    }
  }

  if (!options.screenshot.empty() && options.frames <= 0) {
    // Stopped by the window or the game: the picture is the last frame drawn.
    if (!SaveViewportPng(window.renderer(), window.viewport(), options.screenshot)) rc = 1;
  }
  Engine::Quit();
  if (!Application::quitRequested()) Application::Quit();
  Application::SetPlaying(false);
  return rc;
}

}  // namespace eng
