/*
 * Paints a frame from back to front: black, the background, the world if there is a camera, then
 * the interface. Both painters share one batch and one text renderer, so the batch is flushed
 * after them and before its counters are copied, as that flush still adds to them.
 */
#include "engine/desktop/renderer_2d.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/desktop/text_renderer.h"
#include "engine/render/camera.h"

namespace eng {

// The painters are given batch_ and *text_, so those two must stay declared before them in the
// class.
Renderer2D::Renderer2D(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer),
      text_(std::make_unique<TextRenderer>(renderer, std::move(fontPath))),
      batch_(renderer),
      world_(batch_, *text_),
      ui_(batch_, *text_) {}

// Defined here because the unique_ptr needs the complete TextRenderer to delete it.
Renderer2D::~Renderer2D() = default;

Camera* Renderer2D::ViewCamera() {
  if (Camera* c = Camera::main()) return c;
  for (Camera* c : Camera::allCameras()) return c;
  return nullptr;
}

void Renderer2D::DrawFrame(const Viewport& viewport) {
  stats_ = {};
  batch_.ResetCounters();
  // Logged once per renderer; drawing goes on regardless.
  if ((Screen::width() != viewport.w || Screen::height() != viewport.h) && !warnedScreen_) {
    warnedScreen_ = true;
    LogWarning("desktop: the screen is {}x{} but the viewport {}x{}; the picture will be scaled wrong",
               Screen::width(), Screen::height(), viewport.w, viewport.h);
  }
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect vp{viewport.x, viewport.y, viewport.w, viewport.h};
  SDL_RenderSetViewport(renderer_, &vp);

  Camera* camera = ViewCamera();
  Color background = camera ? camera->backgroundColor() : Color{0.1f, 0.1f, 0.1f, 1};
  background.a = 1;
  SDL_Color bg = ToSdlColor(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  // Drawing is relative to the viewport set above, so this starts at 0, 0 and not at the
  // viewport's offset.
  SDL_Rect whole{0, 0, viewport.w, viewport.h};
  SDL_RenderFillRect(renderer_, &whole);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  if (camera) {
    world_.Draw(*camera, WorldToPixels(*camera, viewport.h), stats_.world);
    stats_.camera = true;
  }
  ui_.Draw(viewport.h, stats_.ui);
  batch_.Flush();
  text_->EndFrame();
  stats_.draw = batch_.counters();
}

}  // namespace eng
