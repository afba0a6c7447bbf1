/*
 * Turns sprites and skeleton attachments into the rectangles, polygons, circles and thick lines of
 * a DrawBatch. A sprite's outline lives in a unit box; SpriteBoxToLocal takes it to the sprite's
 * own units and the caller's map takes those to pixels. A skeleton is walked slot by slot, with
 * the bone's matrix in the place of the box map. Colours are multiplied before the conversion to
 * SDL_Color, and a result with alpha 0 is skipped.
 */
#include "engine/desktop/shape_drawing.h"

#include <cmath>

#include "engine/anim/skeleton.h"

namespace eng {

namespace {

// Square root of the area factor: a map that scales x by 4 and y by 1 counts as 2. A mirroring map
// has a negative determinant, so without fabs the root would be NaN.
float MapScale(const Affine2D& m) { return std::sqrt(std::fabs(m.determinant())); }

// Bone space to skeleton space, in the engine's column-major affine form.
Affine2D BoneMatrix(const Bone& b) {
  Affine2D m;
  m.a = b.a();
  // The middle terms swap places: Affine2D keeps the image of the x axis in (a, b) and that of the
  // y axis in (c, d).
  m.b = b.c();
  m.c = b.b();
  m.d = b.d();
  m.tx = b.worldX();
  m.ty = b.worldY();
  return m;
}

}  // namespace

// The tolerance is absolute, in the units the map produces. A quarter turn fails the test too,
// although it would keep boxes rectangular.
bool IsUpright(const Affine2D& m) { return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f; }

void SpriteNormalizedOutline(const Sprite& sprite, int circleSegments, std::vector<Vector2>& out) {
  out.clear();
  switch (sprite.shape) {
    case SpriteShape::Rect:
      out.insert(out.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      break;
    case SpriteShape::Circle: {
      int n = circleSegments < 3 ? 3 : circleSegments;
      for (int i = 0; i < n; ++i) {
        // With n = 4 the corners are (1, 0.5), (0.5, 1), (0, 0.5) and (0.5, 0): the circle touches
        // all four sides of the box.
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      }
      break;
    }
    case SpriteShape::Polygon:
    case SpriteShape::Line:
      // These points are already in box coordinates. For a Line they form an open path, not a
      // closed outline.
      out.insert(out.end(), sprite.points.begin(), sprite.points.end());
      break;
  }
}

Affine2D SpriteLocalToBox(const Sprite& s) {
  Affine2D m;
  // A zero size would divide by zero, so that axis collapses onto the pivot instead. With size 2
  // and pivot 0.5, local x = 1 maps to 1 * 0.5 + 0.5 = 1, the right edge.
  m.a = s.size.x != 0 ? 1 / s.size.x : 0;
  m.d = s.size.y != 0 ? 1 / s.size.y : 0;
  m.tx = s.pivot.x;
  m.ty = s.pivot.y;
  return m;
}

Affine2D SpriteBoxToLocal(const Sprite& s) {
  Affine2D m;
  m.a = s.size.x;
  m.d = s.size.y;
  // The inverse for nonzero sizes: with size 2 and pivot 0.5, box x = 0 maps to -1 and box x = 1
  // to 1, so the pivot lands on the local origin.
  m.tx = -s.pivot.x * s.size.x;
  m.ty = -s.pivot.y * s.size.y;
  return m;
}

void DrawSprite(DrawBatch& batch, const Sprite& sprite, const Affine2D& localToPixels, Color color,
                ShapeScratch& scratch) {
  SDL_Color c = ToSdlColor(color);
  if (c.a == 0) return;
  const Affine2D boxToPixels = localToPixels * SpriteBoxToLocal(sprite);
  if (sprite.shape == SpriteShape::Rect && IsUpright(boxToPixels)) {
    // Two opposite corners are enough while the map is upright. A flip can put p1 left of or above
    // p0, hence the min and fabs.
    Vector3 p0 = boxToPixels.Apply({0, 0, 0}), p1 = boxToPixels.Apply({1, 1, 0});
    batch.FillRect(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y), c);
    return;
  }
  if (sprite.shape == SpriteShape::Line) {
    // The points stop at local units and ThickLine gets the map to pixels, so the line width goes
    // in beside them unscaled. Joints are rounded when there is more than one segment.
    const Affine2D boxToLocal = SpriteBoxToLocal(sprite);
    for (size_t i = 0; i + 1 < sprite.points.size(); ++i) {
      Vector2 a = boxToLocal.Apply(Vector3(sprite.points[i])), b = boxToLocal.Apply(Vector3(sprite.points[i + 1]));
      batch.ThickLine(localToPixels, a, b, sprite.lineWidth, sprite.lineWidth, c, c, sprite.points.size() > 2);
    }
    return;
  }
  // The pixel radius serves to pick the circle's segment count; the larger side decides, so a
  // stretched ellipse stays smooth.
  float radius = 0.5f * std::max(std::fabs(sprite.size.x), std::fabs(sprite.size.y)) * MapScale(localToPixels);
  SpriteNormalizedOutline(sprite, DrawBatch::CircleSegments(radius), scratch.points);
  batch.Polygon(boxToPixels, scratch.points, c);
}

void DrawSkeleton(DrawBatch& batch, const Skeleton& skeleton, const Affine2D& skeletonToPixels, Color tint) {
  const Color skeletonColor = Multiply(skeleton.color, tint);
  for (const Slot& slot : skeleton.slots()) {
    const Attachment* a = slot.attachment();
    if (!a || !a->visible()) continue;
    Color color = Multiply(Multiply(a->color, slot.color), skeletonColor);
    SDL_Color c = ToSdlColor(color);
    if (c.a == 0) continue;
    // Applied right to left: bone space to skeleton space, then to pixels.
    const Affine2D m = skeletonToPixels * BoneMatrix(*slot.bone());
    switch (a->kind) {
      case AttachmentKind::Region:
      case AttachmentKind::Polygon:
        // The loader's outline is the shape itself for these two (offset and rotation applied).
        batch.Polygon(m, a->outline, c);
        break;
      case AttachmentKind::Circle:
        batch.Circle(m, a->offset, a->radius, c);
        break;
      case AttachmentKind::Line: {
        float rad = a->rotation * Mathf::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // Rotates first, then offsets: with a rotation of 90 degrees and offset (2, 3), the point
        // (1, 0) becomes (0, 1) and then (2, 4).
        auto place = [&](Vector2 p) { return Vector2{p.x * cs - p.y * sn + a->offset.x, p.x * sn + p.y * cs + a->offset.y}; };
        for (size_t i = 0; i + 1 < a->points.size(); ++i)
          batch.ThickLine(m, place(a->points[i]), place(a->points[i + 1]), a->width, a->width, c, c, true);
        break;
      }
      case AttachmentKind::None:
        break;
    }
  }
}

}  // namespace eng
