#pragma once
// Draws the world as the main camera sees it: every enabled renderer (sprites, lines, world
// texts, particles) and every shown skeleton on an active object, back to front by sorting
// layer, sorting order and depth (the render queue's rule; ties keep creation order).
#include <cstdint>
#include <vector>

#include "engine/core/transform.h"
#include "engine/desktop/draw_batch.h"
#include "engine/desktop/shape_drawing.h"

namespace eng {

class Camera;
class Component;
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

  // What Draw visits, in drawing order (renderers and skeleton components).
  void CollectDrawOrder(const Camera* camera, std::vector<const Component*>& out);

 private:
  struct Item {
    int layer;
    int order;
    float z;
    uint32_t seq;
    bool skeleton;
    const Component* component;
  };
  void Collect(const Camera* camera);
  void DrawItem(const Item& item, const Affine2D& worldToPixels, WorldDrawStats& stats);

  DrawBatch& batch_;
  TextRenderer& text_;
  std::vector<Item> items_;
  ShapeScratch scratch_;
};

}  // namespace eng
