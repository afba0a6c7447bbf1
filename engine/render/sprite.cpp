/*
 * Turns a sprite's shape into points in local units, relative to its pivot.
 */
#include "engine/render/sprite.h"

#include <cmath>

namespace eng {

std::vector<Vector2> Sprite::Outline(int circleSegments) const {
  std::vector<Vector2> out;
  switch (shape) {
    case SpriteShape::Rect:
      out = {Local({0, 0}), Local({1, 0}), Local({1, 1}), Local({0, 1})};
      break;
    case SpriteShape::Circle: {
      // Fewer than three points would enclose no area.
      int n = circleSegments < 3 ? 3 : circleSegments;
      for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        // With n = 4, size 1 x 1 and a centred pivot this gives (0.5, 0), (0, 0.5), (-0.5, 0), (0,
        // -0.5).
        out.push_back(Local({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
      }
      break;
    }
    case SpriteShape::Polygon:
    case SpriteShape::Line:
      for (Vector2 p : points) out.push_back(Local(p));
      break;
  }
  return out;
}

}  // namespace eng
