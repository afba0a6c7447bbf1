/*
 * Adds the colour and raycast flag to what the base class already reads.
 */
#include "engine/anim/skeleton_graphic.h"

#include "engine/core/field_reader.h"

namespace eng {

void SkeletonGraphic::ReadFields(FieldReader& r) {
  SkeletonComponent::ReadFields(r);
  r.Read("color", color_);
  r.Read("raycastTarget", raycastTarget_);
}

}  // namespace eng
