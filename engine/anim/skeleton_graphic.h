#pragma once
// A skeleton drawn as part of a UI canvas (skin previews, chests), tinted by a colour.
#include "engine/anim/skeleton_component.h"
#include "engine/core/math.h"

namespace eng {

class SkeletonGraphic : public SkeletonComponent {
 public:
  ENG_COMPONENT(SkeletonGraphic)

  // Editor fields of SkeletonComponent plus color and raycastTarget.
  void ReadFields(FieldReader& r) override;

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool v) { raycastTarget_ = v; }

 private:
  Color color_;
  bool raycastTarget_ = false;
};

}  // namespace eng
