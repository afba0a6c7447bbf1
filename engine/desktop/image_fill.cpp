/*
 * Turns a fill amount into shapes covering the shown part of the unit box. Amounts at either end
 * set a flag and give no shapes; straight fills give one box, and radial fills a fan of triangles
 * around a pivot that still has to be clipped to the box.
 */
#include "engine/desktop/image_fill.h"

#include <cmath>

namespace eng {

namespace {

// Far enough that a 90 degree wedge from any pivot on the box covers the whole box.
constexpr float kReach = 3.f;

// The returned reference holds only until the next call, since growing `shapes` can move its
// elements.
std::vector<Vector2>& NextShape(ImageFillRegion& out, size_t& used) {
  if (out.shapes.size() <= used) out.shapes.emplace_back();
  auto& p = out.shapes[used++];
  p.clear();
  return p;
}

Vector2 Dir(float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void ComputeImageFill(Image::FillMethod method, float amount, int origin, bool clockwise, ImageFillRegion& out) {
  out.full = false;
  out.empty = false;
  size_t used = 0;
  amount = Mathf::Clamp01(amount);
  if (amount >= 1) {
    out.full = true;
    out.count = 0;
    return;
  }
  if (amount <= 0) {
    out.empty = true;
    out.count = 0;
    return;
  }
  // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case Image::FillMethod::Horizontal: {
      // An amount of 0.25 shows x from 0.75 to 1 for origin 1, and from 0 to 0.25 for any other.
      float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
      auto& p = NextShape(out, used);
      p = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
      break;
    }
    case Image::FillMethod::Vertical: {
      float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
      auto& p = NextShape(out, used);
      p = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
      break;
    }
    case Image::FillMethod::Radial90:
    case Image::FillMethod::Radial180:
    case Image::FillMethod::Radial360: {
      Vector2 pivot;
      float lo = 0, total = 0, start = 0;
      if (method == Image::FillMethod::Radial90) {
        static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The lowest angle of the quarter turn that faces into the box, counter-clockwise from the
        // x axis: the top-left corner looks from -90 to 0.
        static constexpr float kLow[4] = {0, -90, 180, 90};
        pivot = kCorners[origin];
        lo = kLow[origin];
        total = 90;
        start = clockwise ? lo + total : lo;
      } else if (method == Image::FillMethod::Radial180) {
        static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kLow[4] = {0, -90, 180, 90};
        pivot = kEdges[origin];
        lo = kLow[origin];
        total = 180;
        start = clockwise ? lo + total : lo;
      } else {
        static constexpr float kStart[4] = {270, 180, 90, 0};
        pivot = {0.5f, 0.5f};
        total = 360;
        start = kStart[origin];
      }
      float sweep = total * amount;
      // Angles from a to b (a < b), cut into wedges of at most 90 degrees.
      float a = clockwise ? start - sweep : start, b = clockwise ? start : start + sweep;
      // The small subtraction keeps rounding from adding a needless wedge at exact multiples of
      // 90. A sweep of 108 gives 2 wedges of 54.
      int n = std::max(1, static_cast<int>(std::ceil(sweep / 90.f - 1e-4f)));
      for (int i = 0; i < n; ++i) {
        float a0 = a + (b - a) * static_cast<float>(i) / static_cast<float>(n);
        float a1 = a + (b - a) * static_cast<float>(i + 1) / static_cast<float>(n);
        auto& p = NextShape(out, used);
        // The far edge is closest to the pivot at its middle, 3 * cos(45) = 2.12 away for a full
        // 90 degrees, beyond the box's diagonal of 1.41.
        p = {pivot, pivot + Dir(a0) * kReach, pivot + Dir(a1) * kReach};
      }
      break;
    }
  }
  out.count = used;
}

}  // namespace eng
