#pragma once
// Drawing order for the desktop backend, back to front: sorting layer (list order), then
// sorting order, then depth. The game sets an object's z from its y, so lower objects (lower z)
// stand nearer: a higher z draws first. Ties keep creation order.
#include <vector>

namespace eng {

class Camera;
class Renderer;

class RenderQueue {
 public:
  // Every enabled, shown renderer on an active object (sprites, lines, world texts,
  // particles, skeletons), in drawing order. With a camera, only the objects on layers it does
  // not cull. The desktop backend draws exactly this list.
  static std::vector<Renderer*> Collect(const Camera* camera = nullptr);
  // Sorts renderers into drawing order (stable).
  static void Sort(std::vector<Renderer*>& renderers);
  // True when a draws before (behind) b.
  static bool DrawsBefore(const Renderer* a, const Renderer* b);
};

}  // namespace eng
