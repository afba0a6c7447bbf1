#pragma once
// Reading back what a renderer drew, for screenshots and picture tests.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/desktop/viewport.h"

namespace eng {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The viewport's pixels as a 32-bit ARGB surface; null on failure (logged).
SurfacePtr CaptureViewport(SDL_Renderer* renderer, const Viewport& viewport);
// Writes the viewport's pixels as PNG; false on failure (logged).
bool SaveViewportPng(SDL_Renderer* renderer, const Viewport& viewport, const std::filesystem::path& path);

// 0xAARRGGBB of one pixel of a surface made by CaptureViewport (0 outside it).
uint32_t PixelAt(const SDL_Surface& surface, int x, int y);

}  // namespace eng
