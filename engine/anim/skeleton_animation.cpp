/*
 * Adds the drawing switch to the fields read by the shared skeleton component.
 */
#include "engine/anim/skeleton_animation.h"

#include "engine/core/field_reader.h"

namespace eng {

void SkeletonAnimation::ReadFields(FieldReader& r) {
  SkeletonComponent::ReadFields(r);
  r.Read("meshRendererEnabled", meshRendererEnabled_);
}

}  // namespace eng
