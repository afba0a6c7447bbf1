#pragma once
// Draws the interface: every canvas bottom to top (the canvases' sort keys), and within one
// canvas its graphics (images with their fill, texts) and skeleton graphics in hierarchy
// order. Screen-space canvases land on the screen directly; world-space ones (health bars
// over units) through their camera.
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/draw_batch.h"
#include "engine/desktop/image_fill.h"
#include "engine/desktop/shape_drawing.h"

namespace eng {

class Canvas;
class GameObject;
class TextRenderer;

struct UiDrawStats {
  int images = 0;
  int texts = 0;
  int skeletons = 0;
};

class UiPainter {
 public:
  UiPainter(DrawBatch& batch, TextRenderer& text) : batch_(batch), text_(text) {}

  void Draw(int viewportHeight, UiDrawStats& stats);

 private:
  void Walk(const GameObject* go, const Canvas* canvas, bool isRoot, UiDrawStats& stats);

  DrawBatch& batch_;
  TextRenderer& text_;
  int viewportHeight_ = 1;
  std::vector<Canvas*> canvases_;
  ImageFillRegion fill_;
  ShapeScratch scratch_;
};

}  // namespace eng
