#pragma once
// Axis-aligned box (in the object's own space) of the given size around the offset.
#include "engine/physics/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  ENG_COMPONENT(BoxCollider2D)

  Vector2 size() const { return size_; }
  void set_size(Vector2 value);

  ColliderShape2D worldShape() const override;
  void ReadFields(FieldReader& r) override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace eng
