/*
 * Turns size, offset and transform into four world-space corners, recomputed on each call, and
 * marks the shape dirty whenever the size is set or read so that the next physics sync rebuilds
 * the fixture.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"

namespace eng {

void BoxCollider2D::set_size(Vector2 value) {
  size_ = value;
  ShapeChanged();
}

ColliderShape2D BoxCollider2D::worldShape() const {
  Affine2D m = transform()->localToWorld();
  Vector2 o = offset();
  // A negative size set from code still gives a box: (-2, 4) yields half extents 1 and 2.
  Vector2 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2};
  ColliderShape2D s;
  s.kind = ColliderShape2D::Kind::Box;
  s.corners = {m.Apply({o.x - h.x, o.y - h.y}), m.Apply({o.x + h.x, o.y - h.y}), m.Apply({o.x + h.x, o.y + h.y}),
               m.Apply({o.x - h.x, o.y + h.y})};
  return s;
}

void BoxCollider2D::ReadFields(FieldReader& r) {
  Collider2D::ReadFields(r);
  r.Read("size", size_);
  if (size_.x < 0 || size_.y < 0) {
    LogError("{}: {}: size ({}, {}) must not be negative; using its absolute value", r.file(), r.Where("size"), size_.x,
             size_.y);
    size_ = {std::fabs(size_.x), std::fabs(size_.y)};
  }
  ShapeChanged();
}

}  // namespace eng
