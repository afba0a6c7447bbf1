/*
 * Copies the viewport's area from the renderer into a surface, which can then be written as PNG.
 * It reads what has been drawn so far, so it belongs after the frame's drawing and before the
 * frame is presented.
 */
#include "engine/desktop/frame_capture.h"

#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace eng {

SurfacePtr CaptureViewport(SDL_Renderer* renderer, const Viewport& v) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, v.w, v.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    LogError("desktop: cannot make a {}x{} picture: {}", v.w, v.h, SDL_GetError());
    return nullptr;
  }
  // Read the whole window, so the viewport set for drawing does not shift the rectangle.
  SDL_Rect old;
  SDL_RenderGetViewport(renderer, &old);
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_Rect r{v.x, v.y, v.w, v.h};
  int rc = SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  // Restored before the result is checked, so a failed read also leaves the drawing viewport as it
  // was.
  SDL_RenderSetViewport(renderer, &old);
  if (rc != 0) {
    LogError("desktop: cannot read the picture back: {}", SDL_GetError());
    return nullptr;
  }
  return s;
}

bool SaveViewportPng(SDL_Renderer* renderer, const Viewport& viewport, const std::filesystem::path& path) {
  SurfacePtr s = CaptureViewport(renderer, viewport);
  if (!s) return false;
  std::error_code ec;
  // An error here does not throw; without the folder the write below fails and is logged.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (IMG_SavePNG(s.get(), path.string().c_str()) != 0) {
    LogError("desktop: cannot write '{}': {}", path.string(), IMG_GetError());
    return false;
  }
  return true;
}

uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.w || y >= s.h) return 0;
  // The pitch counts bytes and may include padding, so rows are stepped in bytes.
  const auto* row = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace eng
