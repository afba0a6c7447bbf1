/*
 * Builds a world-space circle from radius, offset and transform, and marks the shape dirty
 * whenever the radius is set or read.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"

namespace eng {

void CircleCollider2D::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

ColliderShape2D CircleCollider2D::worldShape() const {
  ColliderShape2D s;
  s.kind = ColliderShape2D::Kind::Circle;
  s.center = transform()->TransformPoint(offset());
  Vector3 scale = transform()->lossyScale();
  // The larger axis wins and signs drop out: radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5.
  s.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return s;
}

void CircleCollider2D::ReadFields(FieldReader& r) {
  Collider2D::ReadFields(r);
  r.Read("radius", radius_);
  if (radius_ < 0) {
    LogError("{}: {}: radius {} must not be negative; using {}", r.file(), r.Where("radius"), radius_, -radius_);
    radius_ = -radius_;
  }
  ShapeChanged();
}

}  // namespace eng
