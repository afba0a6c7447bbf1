/*
 * Stores the points of a polyline and derives world positions, blended width and colour, and a
 * bounding box from them. Points stay in the space they were given in; WorldPosition applies the
 * transform on each call, so bounds() follows a moving object when useWorldSpace is off.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"

namespace eng {

void LineRenderer::set_positionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  // Checked while still signed: a negative index cast to size_t would become a huge one.
  if (index < 0 || index >= positionCount()) {
    LogError("LineRenderer.SetPosition on '{}': index {} outside [0, {})", gameObject() ? gameObject()->name() : "?",
             index, positionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    LogError("LineRenderer.GetPosition on '{}': index {} outside [0, {})", gameObject() ? gameObject()->name() : "?",
             index, positionCount());
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  return useWorldSpace_ || !transform() ? p : transform()->TransformPoint(p);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (int i = 0; i < positionCount(); ++i) out.push_back(WorldPosition(i));
  return out;
}

// Widths 1 to 3 with multiplier 2 give 4 at t = 0.5.
float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth_, endWidth_, t) * widthMultiplier_; }

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor_, endColor_, t); }

Bounds LineRenderer::bounds() const {
  // An empty line gives a zero-size box at the object, and keeps pts.front() below from reading an
  // empty vector.
  if (positions_.empty()) return Bounds(transform()->position(), Vector3{});
  std::vector<Vector3> pts = WorldPositions();
  Bounds b(pts.front(), Vector3{});
  for (Vector3 p : pts) b.Encapsulate(p);
  // Pads by half the larger end width in x and y: widths 1 and 3 with multiplier 2 add 3 on each
  // side.
  float half = std::max(startWidth_, endWidth_) * widthMultiplier_ / 2;
  b.extents += Vector3{half, half, 0};
  return b;
}

void LineRenderer::ReadFields(FieldReader& r) {
  Renderer::ReadFields(r);
  if (r.Has("positions")) {
    const auto& j = r.Raw("positions");
    if (!j.is_array()) r.Fail("positions", "expected [[x, y(, z)], ...]");
    // Loaded points replace the present ones; without the key they are kept.
    positions_.clear();
    for (auto& p : j) {
      if (!p.is_array() || p.size() < 2 || p.size() > 3) r.Fail("positions", "expected [[x, y(, z)], ...]");
      for (auto& c : p)
        if (!c.is_number()) r.Fail("positions", "expected numbers");
      positions_.push_back(
          {r.Float("positions", p[0]), r.Float("positions", p[1]), p.size() == 3 ? r.Float("positions", p[2]) : 0.f});
    }
  }
  r.Read("useWorldSpace", useWorldSpace_);
  r.Read("loop", loop_);
  // Locals let the setters turn negative widths into 0.
  float sw = startWidth_, ew = endWidth_, wm = widthMultiplier_;
  r.Read("startWidth", sw);
  r.Read("endWidth", ew);
  r.Read("widthMultiplier", wm);
  set_startWidth(sw);
  set_endWidth(ew);
  set_widthMultiplier(wm);
  r.Read("startColor", startColor_);
  r.Read("endColor", endColor_);
}

}  // namespace eng
