#pragma once
// Drawing of the engine's simple shapes: sprites of the sprite list and skeleton
// attachments, shared by the world and the interface painters.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/desktop/draw_batch.h"
#include "engine/render/sprite.h"

namespace eng {

class Skeleton;

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Reused buffers of the shape drawing.
struct ShapeScratch {
  std::vector<Vector2> points;
  std::vector<Vector2> clipped;
  std::vector<Vector2> clipScratch;
  std::vector<int> triangles;
  std::vector<int> earScratch;
};

// The sprite's outline in its normalized box ((0, 0) bottom-left, (1, 1) top-right).
void SpriteNormalizedOutline(const Sprite& sprite, int circleSegments, std::vector<Vector2>& out);

// Maps the sprite's local units (relative to its pivot; the units its size is given in) to
// its normalized box and back.
Affine2D SpriteLocalToBox(const Sprite& sprite);
Affine2D SpriteBoxToLocal(const Sprite& sprite);

// Draws the sprite's shape; `localToPixels` maps the sprite's local units to pixels (flips
// already folded in).
void DrawSprite(DrawBatch& batch, const Sprite& sprite, const Affine2D& localToPixels, Color color,
                ShapeScratch& scratch);

// Draws every shown attachment in slot order. `skeletonToPixels` maps skeleton space (the
// bones' world) to pixels; `tint` multiplies every colour.
void DrawSkeleton(DrawBatch& batch, const Skeleton& skeleton, const Affine2D& skeletonToPixels, Color tint);

// True when the map keeps axes upright (no rotation or shear), so boxes stay rectangles.
bool IsUpright(const Affine2D& m);

}  // namespace eng
