#pragma once
// A skeleton drawn as part of a UI canvas (skin previews, chests): a graphic tinted by its
// colour, drawn in its canvas's order. It takes no pointer hits unless raycastTarget is set.
#include "engine/anim/skeleton_component.h"
#include "engine/ui/graphic.h"

namespace eng {

class SkeletonGraphic : public SkeletonComponent<Graphic> {
 public:
  ENG_COMPONENT(SkeletonGraphic)

  SkeletonGraphic() { set_raycastTarget(false); }

  // World-space box around the attachments that show.
  Bounds bounds() const { return SkeletonBounds(); }
};

}  // namespace eng
