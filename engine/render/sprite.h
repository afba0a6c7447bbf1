#pragma once
// A picture as a simple shape, for the desktop backend to draw.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class SpriteShape { Rect, Circle, Polygon, Line };

struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  // World units at scale 1.
  Vector2 size{1, 1};
  // The point of the box that sits on the object's position, (0, 0) bottom-left to (1, 1).
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::white();
  // Polygon corners or line points, normalized to the box: (0, 0) bottom-left, (1, 1) top-right.
  std::vector<Vector2> points;
  // Stroke width of a line, world units.
  float lineWidth = 0.05f;

  // The box in local units, relative to the pivot.
  Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  // A point given normalized to the box, in local units relative to the pivot.
  Vector2 Local(Vector2 normalized) const {
    return {(normalized.x - pivot.x) * size.x, (normalized.y - pivot.y) * size.y};
  }
  // The shape in local units: the rectangle's corners, the circle (an ellipse filling the box)
  // as a polygon, the polygon's corners or the line's points.
  std::vector<Vector2> Outline(int circleSegments = 32) const;
};

// Sprites never change once listed; renderers share them.
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
