#pragma once
// Draws the interface: exactly the graphics CollectUiDrawList gives (images with their fill,
// texts, skeleton graphics), in that order, at the screen corners and colours it gives.
// Skeleton graphics are posed through their canvas's camera.
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/draw_batch.h"
#include "engine/desktop/image_fill.h"
#include "engine/desktop/shape_drawing.h"

namespace eng {

class Graphic;
class TextRenderer;
struct UiDrawItem;

struct UiDrawStats {
  int images = 0;
  int texts = 0;
  int skeletons = 0;
};

class UiPainter {
 public:
  UiPainter(DrawBatch& batch, TextRenderer& text) : batch_(batch), text_(text) {}

  void Draw(int viewportHeight, UiDrawStats& stats);

  // The graphics the last Draw painted, in the order it painted them.
  const std::vector<const Graphic*>& lastDrawn() const { return drawn_; }

 private:
  // False when the graphic had nothing to paint.
  bool DrawItem(const UiDrawItem& item, int viewportHeight, UiDrawStats& stats);

  DrawBatch& batch_;
  TextRenderer& text_;
  std::vector<const Graphic*> drawn_;
  ImageFillRegion fill_;
  ShapeScratch scratch_;
};

}  // namespace eng
