#pragma once
// Collects coloured triangles in pixel space and hands them to SDL in as few calls as
// possible. Buffers are kept between frames, so steady drawing does not allocate.
// Pixel space: x right, y down, relative to the viewport.
#include <SDL2/SDL.h>

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

SDL_Color ToSdlColor(Color c);

struct DrawCounters {
  int triangles = 0;
  int rects = 0;
  int textures = 0;
  int flushes = 0;
};

class DrawBatch {
 public:
  explicit DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  void Triangle(Vector2 a, Vector2 b, Vector2 c, SDL_Color color);
  // A filled polygon (concave allowed), corners in pixels.
  void Polygon(std::span<const Vector2> pixels, SDL_Color color);
  // A filled polygon given in some local space, mapped to pixels by `toPixels`.
  void Polygon(const Affine2D& toPixels, std::span<const Vector2> local, SDL_Color color);
  // An ellipse: the circle of `radius` around `centre` in local space, mapped to pixels.
  void Circle(const Affine2D& toPixels, Vector2 centre, float radius, SDL_Color color);
  // A segment of the given width in local space (widths and colours blend along it), with
  // round ends when asked.
  void ThickLine(const Affine2D& toPixels, Vector2 a, Vector2 b, float widthA, float widthB, SDL_Color colorA,
                 SDL_Color colorB, bool roundCaps = false);
  // An upright rectangle in pixels: cheap on every renderer.
  void FillRect(float x, float y, float w, float h, SDL_Color color);
  void Texture(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color modulate);

  // Sends what is queued to SDL; call before anything else draws on the renderer.
  void Flush();

  const DrawCounters& counters() const { return counters_; }
  void ResetCounters() { counters_ = {}; }

  // Segments for a circle of this radius in pixels: smooth enough, no more.
  static int CircleSegments(float radiusPixels);

 private:
  void Vertex(Vector2 p, SDL_Color c);
  void RoundCap(const Affine2D& toPixels, Vector2 centre, Vector2 side, float radius, SDL_Color color);
  // Opaque and see-through shapes go in separate batches: the software renderer fills an
  // opaque triangle straight into the picture but blends each see-through one through a
  // scratch surface, so blending only what needs it is many times faster.
  void Prepare(bool opaque, size_t vertices);

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vector2> pixels_;
  std::vector<int> triangles_;
  std::vector<int> scratch_;
  DrawCounters counters_;
  bool opaque_ = true;
};

}  // namespace eng
