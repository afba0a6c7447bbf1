/*
 * Computes the outline points of an attachment's shape. BuildOutline gathers them by kind in
 * unrotated local space, then one shared pass rotates and offsets them. The result is a snapshot,
 * so changing a shape field calls for another build.
 */
#include "engine/anim/attachment.h"

#include <cmath>

namespace eng {

const char* AttachmentKindName(AttachmentKind kind) {
  switch (kind) {
    case AttachmentKind::Region:
      return "region";
    case AttachmentKind::Line:
      return "line";
    case AttachmentKind::Circle:
      return "circle";
    case AttachmentKind::Polygon:
      return "polygon";
    case AttachmentKind::None:
      return "none";
  }
  return "none";
}

void Attachment::BuildOutline() {
  std::vector<Vector2> local;
  switch (kind) {
    case AttachmentKind::Region: {
      float hw = width / 2, hh = height / 2;
      local = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      break;
    }
    case AttachmentKind::Circle: {
      // An octagon drawn around the circle (its corners lie outside), so the outline encloses it.
      float r = radius / std::cos(Mathf::PI / 8);
      for (int i = 0; i < 8; ++i) {
        // The half step puts corners at 22.5, 67.5 degrees and so on, with flat sides facing the
        // axes. For radius 1 the corners lie about 1.082 out and the sides touch the circle.
        float a = (static_cast<float>(i) + 0.5f) * Mathf::PI / 4;
        local.push_back({r * std::cos(a), r * std::sin(a)});
      }
      break;
    }
    case AttachmentKind::Line: {
      // The line's thickness widens it on both sides; the corners of every segment's box.
      float h = width / 2;
      // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 dir = (points[i + 1] - points[i]).normalized();
        Vector2 n{-dir.y * h, dir.x * h};
        local.push_back(points[i] + n);
        local.push_back(points[i] - n);
        local.push_back(points[i + 1] + n);
        local.push_back(points[i + 1] - n);
      }
      // A single point forms no segment, so it is added alone, without thickness.
      if (points.size() == 1) local.push_back(points[0]);
      break;
    }
    case AttachmentKind::Polygon:
      local = points;
      break;
    case AttachmentKind::None:
      break;
  }
  float rad = rotation * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  outline.clear();
  outline.reserve(local.size());
  // Rotation comes before the offset, so the shape turns about its offset point, not the bone's
  // origin.
  for (Vector2 p : local) outline.push_back({p.x * cs - p.y * sn + offset.x, p.x * sn + p.y * cs + offset.y});
}

}  // namespace eng
