#pragma once
// Draws the world as the main camera sees it: exactly the renderers RenderQueue::Collect gives
// for the camera (sprites, lines, world texts, particles, skeletons), in that order.
#include <vector>

#include "engine/core/transform.h"
#include "engine/desktop/draw_batch.h"
#include "engine/desktop/shape_drawing.h"

namespace eng {

class Camera;
class Renderer;
class TextRenderer;

struct WorldDrawStats {
  int sprites = 0;
  int skeletons = 0;
  int lines = 0;
  int texts = 0;
  int particles = 0;
};

class WorldPainter {
 public:
  WorldPainter(DrawBatch& batch, TextRenderer& text) : batch_(batch), text_(text) {}

  // `worldToPixels` maps world x, y to viewport pixels (see WorldToPixels).
  void Draw(const Camera& camera, const Affine2D& worldToPixels, WorldDrawStats& stats);

  // The renderers the last Draw painted, in the order it painted them (those with nothing to
  // paint, such as a sprite renderer without a sprite, are left out).
  const std::vector<const Renderer*>& lastDrawn() const { return drawn_; }

 private:
  // False when the renderer had nothing to paint.
  bool DrawItem(const Renderer& r, const Affine2D& worldToPixels, WorldDrawStats& stats);

  DrawBatch& batch_;
  TextRenderer& text_;
  std::vector<const Renderer*> drawn_;
  ShapeScratch scratch_;
};

}  // namespace eng
