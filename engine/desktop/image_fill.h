#pragma once
// The region of an image box that a fill amount shows, as convex shapes in the box's
// normalized space ((0, 0) bottom-left to (1, 1) top-right).
//
// Fill origins follow the Image contract: Horizontal Left=0 Right=1; Vertical Bottom=0 Top=1;
// Radial90 corners and Radial180 edges counted from the bottom(-left) clockwise; Radial360
// starts at Bottom=0, Left=1, Top=2, Right=3. A clockwise radial fill sweeps clockwise from
// its start.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace eng {

struct ImageFillRegion {
  bool full = false;   // nothing to clip
  bool empty = false;  // nothing to draw
  // Convex shapes (a box or triangles reaching past the box) whose union is the shown region:
  // the first `count` entries (the vectors are kept for reuse).
  std::vector<std::vector<Vector2>> shapes;
  size_t count = 0;
};

void ComputeImageFill(Image::FillMethod method, float amount, int origin, bool clockwise, ImageFillRegion& out);

}  // namespace eng
