/*
 * Paints the renderers that RenderQueue collects for a camera, in the order it gives them.
 * DrawItem finds the concrete type and passes it on: skeletons and sprites to the shared shape
 * drawing, lines, particles and text meshes to the helpers here. Each of them joins the object's
 * own transform with the caller's world-to-pixels map, unless its points are already in world
 * space. Draw keeps the accepted renderers in drawn_, which it clears at the start.
 */
#include "engine/desktop/world_painter.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/desktop/text_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace eng {

namespace {

// Smallest dot a particle shrinks to, in pixels, so sparks stay visible.
constexpr float kMinDotPixels = 2.f;

// Length of an axis's image, which stays the same when the map rotates.
float AxisScale(float x, float y) { return std::sqrt(x * x + y * y); }

void DrawLine(DrawBatch& batch, const LineRenderer& line, const Affine2D& worldToPixels) {
  const int n = line.positionCount();
  // A single point has no segment, and n - 1 below would divide by zero.
  if (n < 2) return;
  const Affine2D local = line.transform()->localToWorld();
  const auto& pts = line.positions();
  auto world = [&](int i) {
    Vector3 p = pts[static_cast<size_t>(i)];
    // World-space positions must skip the object's transform, or it would move them a second time.
    return line.useWorldSpace() ? Vector2(p) : Vector2(local.Apply(p));
  };
  const Color tint = line.material().color;
  // A loop has one segment more, from the last point back to the first.
  const int segments = line.loop() ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    int j = (i + 1) % n;
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    // Three points sit at 0, 0.5 and 1. The closing segment of a loop starts at 1 and would end at
    // 0; holding it at 1 keeps the end's width and colour instead of running the whole gradient
    // backwards.
    float t1 = line.loop() && j == 0 ? 1.f : static_cast<float>(j) / static_cast<float>(n - 1);
    SDL_Color c0 = ToSdlColor(Multiply(line.ColorAt(t0), tint));
    SDL_Color c1 = ToSdlColor(Multiply(line.ColorAt(t1), tint));
    // Round joints hide the gaps between segments of a bent line.
    batch.ThickLine(worldToPixels, world(i), world(j), line.WidthAt(t0), line.WidthAt(t1), c0, c1, n > 2);
  }
}

void DrawParticles(DrawBatch& batch, const ParticleSystem& ps, const Affine2D& worldToPixels) {
  const auto& particles = ps.particles();
  if (particles.empty()) return;
  const bool worldSpace = ps.main().simulationSpace == ParticleSystemSimulationSpace::World;
  const Affine2D local = ps.transform()->localToWorld();
  // Particles simulated in local space follow the object's transform; those in world space are
  // already placed.
  const Affine2D m = worldSpace ? worldToPixels : worldToPixels * local;
  // The root of the area factor turns a particle's size into pixels, also when the map is mirrored
  // or stretched unevenly.
  const float scale = std::sqrt(std::fabs(m.determinant()));
  const Color tint = ps.color();
  for (const auto& p : particles) {
    SDL_Color c = ToSdlColor(Multiply(p.color, tint));
    if (c.a == 0) continue;
    Vector3 centre = m.Apply(p.position);
    // With a scale of 10, a size of 0.05 would be half a pixel and is raised to 2.
    float size = std::max(kMinDotPixels, p.size * scale);
    float h = size / 2;
    // Up to 6 pixels a dot is a square made of two triangles sharing a diagonal; larger ones are
    // circles.
    if (size <= 6) {
      batch.Triangle({centre.x - h, centre.y - h}, {centre.x + h, centre.y - h}, {centre.x + h, centre.y + h}, c);
      batch.Triangle({centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}, {centre.x - h, centre.y + h}, c);
    } else {
      // Centre and radius are in pixels by now, hence the identity map.
      batch.Circle(Affine2D{}, {centre.x, centre.y}, h, c);
    }
  }
}

// The transform sets the text's position and size; the picture itself stays upright. A line height
// that rounds to less than TextRenderer::kMinPixelSize gives no texture, and the text is skipped.
void DrawTextMesh(DrawBatch& batch, TextRenderer& text, const TextMesh& tm, const Affine2D& worldToPixels) {
  if (tm.text().empty()) return;
  SDL_Color c = ToSdlColor(tm.color());
  if (c.a == 0) return;
  const Affine2D m = worldToPixels * tm.transform()->localToWorld();
  // Pixel height of one line: the local y axis's length on screen.
  const int px = static_cast<int>(std::lround(tm.lineHeight() * AxisScale(m.c, m.d)));
  TextAlign align = tm.alignment() == TextAlignment::Center  ? TextAlign::Center
                    : tm.alignment() == TextAlignment::Right ? TextAlign::Right
                                                             : TextAlign::Left;
  TextRenderer::Rendered r = text.Get(tm.text(), px, 0, 0, align);
  if (!r.texture) return;
  // The object's origin is the point the text hangs from.
  Vector3 anchor = m.Apply({0, 0, 0});
  int a = static_cast<int>(tm.anchor());
  // The anchor is read as row * 3 + column: 4 is column 1, row 1, which centres the text on the
  // point both ways.
  int column = a % 3, row = a / 3;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  float x = column == 0 ? anchor.x : (column == 1 ? anchor.x - w / 2 : anchor.x - w);
  // With y pointing down, row 0 puts the text's top edge at the anchor and row 2 its bottom edge.
  float y = row == 0 ? anchor.y : (row == 1 ? anchor.y - h / 2 : anchor.y - h);
  batch.Texture(r.texture, SDL_FRect{std::round(x), std::round(y), w, h}, c);
}

}  // namespace

void WorldPainter::Draw(const Camera& camera, const Affine2D& worldToPixels, WorldDrawStats& stats) {
  drawn_.clear();
  for (const Renderer* r : RenderQueue::Collect(&camera))
    if (DrawItem(*r, worldToPixels, stats)) drawn_.push_back(r);
}

// Tries the known types in turn and returns false for others and for a skeleton or sprite renderer
// with nothing assigned, which keeps them out of drawn_ and the counts.
bool WorldPainter::DrawItem(const Renderer& r, const Affine2D& worldToPixels, WorldDrawStats& stats) {
  if (auto* s = dynamic_cast<const SkeletonAnimation*>(&r)) {
    const Skeleton* skeleton = s->skeleton();
    if (!skeleton) return false;
    DrawSkeleton(batch_, *skeleton, worldToPixels * s->transform()->localToWorld(), s->color());
    ++stats.skeletons;
  } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(&r)) {
    if (!sr->sprite()) return false;
    Affine2D m = worldToPixels * sr->transform()->localToWorld();
    // Flipping mirrors the picture about its pivot.
    Affine2D flip;
    flip.a = sr->flipX() ? -1.f : 1.f;
    flip.d = sr->flipY() ? -1.f : 1.f;
    // The flip is on the right, so it acts first, in the sprite's local units where the pivot is
    // the origin. Applied after the transform, it would mirror the position as well.
    DrawSprite(batch_, *sr->sprite(), m * flip, sr->drawColor(), scratch_);
    ++stats.sprites;
  } else if (auto* line = dynamic_cast<const LineRenderer*>(&r)) {
    DrawLine(batch_, *line, worldToPixels);
    // Counts line renderers, not their segments.
    ++stats.lines;
  } else if (auto* ps = dynamic_cast<const ParticleSystem*>(&r)) {
    DrawParticles(batch_, *ps, worldToPixels);
    // Adds the number of particles, unlike the other counts, which go up by one per renderer.
    stats.particles += ps->particleCount();
  } else if (auto* tm = dynamic_cast<const TextMesh*>(&r)) {
    DrawTextMesh(batch_, text_, *tm, worldToPixels);
    ++stats.texts;
  } else {
    return false;
  }
  return true;
}

}  // namespace eng
