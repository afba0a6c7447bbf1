/*
 * Turns shapes into indexed triangles held in two shared buffers, one of vertices and one of
 * indices, which stay queued until a flush. Each queued shape first calls Prepare with its vertex
 * count and only then reads the buffer size as its base index, because Prepare may flush and empty
 * the buffers. Rectangles and textures bypass the queue, so they flush it first to keep the
 * painting order. A batch is either wholly opaque or blended, and a shape of the other kind starts
 * a new one.
 */
#include "engine/desktop/draw_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/desktop/triangulate.h"

namespace eng {

namespace {
// SDL copies the batch per call; past this many vertices a flush keeps its buffers small.
constexpr size_t kMaxBatchVertices = 1 << 15;

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128; the clamp keeps the result within a
// byte.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }

// Scale of a map along its axes, as a rough pixel size for curve detail.
float MapScale(const Affine2D& m) {
  // The determinant is the factor for areas, so its root is one for lengths: scales of 4 and 9
  // give 6. A mirroring map has a negative determinant, hence the fabs before the root.
  return std::sqrt(std::fabs(m.determinant()));
}
}  // namespace

SDL_Color ToSdlColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int DrawBatch::CircleSegments(float radiusPixels) {
  // A radius of 30 pixels gives 27 segments; tiny circles stay at 6 and large ones stop at 48.
  int n = static_cast<int>(std::ceil(radiusPixels * 0.9f));
  return n < 6 ? 6 : (n > 48 ? 48 : n);
}

void DrawBatch::Vertex(Vector2 p, SDL_Color c) {
  SDL_Vertex v;
  v.position = {p.x, p.y};
  v.color = c;
  v.tex_coord = {0, 0};
  vertices_.push_back(v);
}

void DrawBatch::Prepare(bool opaque, size_t vertices) {
  // The limit is tested before the shape goes in, so a single shape larger than the limit is still
  // queued whole.
  if (opaque != opaque_ || vertices_.size() + vertices > kMaxBatchVertices) {
    Flush();
    opaque_ = opaque;
  }
}

void DrawBatch::Triangle(Vector2 a, Vector2 b, Vector2 c, SDL_Color color) {
  if (color.a == 0) return;
  Prepare(color.a == 255, 3);
  int base = static_cast<int>(vertices_.size());
  Vertex(a, color);
  Vertex(b, color);
  Vertex(c, color);
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  ++counters_.triangles;
}

void DrawBatch::Polygon(std::span<const Vector2> pixels, SDL_Color color) {
  if (color.a == 0 || pixels.size() < 3) return;
  Prepare(color.a == 255, pixels.size());
  triangles_.clear();
  Triangulate(pixels, triangles_, scratch_);
  int base = static_cast<int>(vertices_.size());
  for (Vector2 p : pixels) Vertex(p, color);
  // The triangulation numbers corners from 0 within this polygon: with base 10, corners 0, 1, 2
  // become 10, 11, 12.
  for (int i : triangles_) indices_.push_back(base + i);
  counters_.triangles += static_cast<int>(triangles_.size() / 3);
}

void DrawBatch::Polygon(const Affine2D& toPixels, std::span<const Vector2> local, SDL_Color color) {
  if (color.a == 0 || local.size() < 3) return;
  pixels_.clear();
  for (Vector2 p : local) pixels_.push_back(toPixels.Apply(Vector3(p)));
  // The span views pixels_ itself, so the overload called here must leave that buffer alone.
  Polygon(std::span<const Vector2>(pixels_), color);
}

void DrawBatch::Circle(const Affine2D& toPixels, Vector2 centre, float radius, SDL_Color color) {
  if (color.a == 0 || radius <= 0) return;
  const int n = CircleSegments(radius * MapScale(toPixels));
  // One vertex for the centre and n for the rim.
  Prepare(color.a == 255, static_cast<size_t>(n) + 1);
  int base = static_cast<int>(vertices_.size());
  Vertex(toPixels.Apply(Vector3(centre)), color);
  for (int i = 0; i < n; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    Vector2 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    Vertex(toPixels.Apply(Vector3(p)), color);
  }
  // The modulo closes the fan: with n = 6 the last triangle is the centre, rim point 5 and rim
  // point 0.
  for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
  counters_.triangles += n;
}

void DrawBatch::ThickLine(const Affine2D& toPixels, Vector2 a, Vector2 b, float widthA, float widthB,
                          SDL_Color colorA, SDL_Color colorB, bool roundCaps) {
  if ((colorA.a == 0 && colorB.a == 0) || (widthA <= 0 && widthB <= 0)) return;
  Vector2 d = b - a;
  float len = d.magnitude();
  if (len < 1e-6f) {
    // Without a length there is no direction to build sides from, so the line becomes a dot of the
    // larger width, and only if that is at least 3 pixels.
    if (roundCaps && std::max(widthA, widthB) * MapScale(toPixels) >= 3) Circle(toPixels, a, std::max(widthA, widthB) / 2, colorA);
    return;
  }
  // The unit normal of the line, in local space: a line along (1, 0) gets (0, 1). Widths are
  // applied before mapping, so they scale with the map.
  Vector2 n{-d.y / len, d.x / len};
  Vector2 na = n * (widthA / 2), nb = n * (widthB / 2);
  // One see-through end is enough to need blending, since the colours mix along the line.
  Prepare(colorA.a == 255 && colorB.a == 255, 4);
  int base = static_cast<int>(vertices_.size());
  Vertex(toPixels.Apply(Vector3(a + na)), colorA);
  Vertex(toPixels.Apply(Vector3(a - na)), colorA);
  Vertex(toPixels.Apply(Vector3(b - nb)), colorB);
  Vertex(toPixels.Apply(Vector3(b + nb)), colorB);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  counters_.triangles += 2;
  if (roundCaps) {
    // The opposite signs make each cap bulge away from the line, as RoundCap derives its outward
    // direction by turning `side`.
    RoundCap(toPixels, a, n * -1.f, widthA / 2, colorA);
    RoundCap(toPixels, b, n, widthB / 2, colorB);
  }
}

void DrawBatch::RoundCap(const Affine2D& toPixels, Vector2 centre, Vector2 side, float radius, SDL_Color color) {
  // Half a disc on the outer side of a line's end, from `side` round to its opposite.
  const float pixels = radius * MapScale(toPixels);
  // Caps under 1.5 pixels in radius are skipped, the same size as the 3 pixel width asked of a
  // dot.
  if (color.a == 0 || pixels < 1.5f) return;
  // A radius of 8 pixels gives 4.8, so 5 slices. The half disc is open, so it needs n + 1 rim
  // points besides the centre.
  const int n = std::clamp(static_cast<int>(std::ceil(pixels * 0.6f)), 2, 16);
  Prepare(color.a == 255, static_cast<size_t>(n) + 2);
  Vector2 u = side.normalized(), v{u.y, -u.x};  // v points away from the line
  int base = static_cast<int>(vertices_.size());
  Vertex(toPixels.Apply(Vector3(centre)), color);
  for (int i = 0; i <= n; ++i) {
    float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    Vector2 p = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
    Vertex(toPixels.Apply(Vector3(p)), color);
  }
  for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {base, base + 1 + i, base + 2 + i});
  counters_.triangles += n;
}

void DrawBatch::FillRect(float x, float y, float w, float h, SDL_Color color) {
  if (color.a == 0 || w <= 0 || h <= 0) return;
  // Flushing sets the renderer's blend mode for the queued triangles, so it has to come before the
  // rectangle's own mode is set.
  Flush();
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(renderer_, &r);
  ++counters_.rects;
}

void DrawBatch::Texture(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color modulate) {
  if (!texture || modulate.a == 0) return;
  Flush();
  // These settings stay on the texture after the draw, so both are set anew each time.
  SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
  SDL_SetTextureAlphaMod(texture, modulate.a);
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  ++counters_.textures;
}

void DrawBatch::Flush() {
  // A polygon whose triangulation yields nothing leaves vertices without indices; they are dropped
  // here and not counted as a flush.
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size())) != 0) {
    // Shared by all batches, so a failure that recurs each frame is logged once per run.
    static bool warned = false;
    if (!warned) {
      warned = true;
      LogError("desktop: drawing shapes failed: {}", SDL_GetError());
    }
  }
  ++counters_.flushes;
  vertices_.clear();
  indices_.clear();
}

}  // namespace eng
