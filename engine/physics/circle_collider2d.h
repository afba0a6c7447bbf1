#pragma once
// Circle of the given radius around the offset.
#include "engine/physics/collider2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  ENG_COMPONENT(CircleCollider2D)

  float radius() const { return radius_; }
  void set_radius(float value);

  ColliderShape2D worldShape() const override;
  void ReadFields(FieldReader& r) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
