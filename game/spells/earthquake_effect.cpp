/*
 * Builds a jagged path by splitting each segment at a displaced midpoint, pass after pass, and
 * gives it to a line renderer. Setup finds and blackens the renderer, then StartLightning stores
 * the ends and has the whole path rebuilt. The working lists are members, so repeated cracks reuse
 * their storage.
 */
#include "game/spells/earthquake_effect.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/render/line_renderer.h"

namespace game {

void EarthquakeEffect::ReadFields(eng::FieldReader& r) {
  r.Read("segment", segment);
  r.ReadInRange("chaosFactor", chaosFactor, 0.f, 10.f);
}

void EarthquakeEffect::Setup(eng::Vector3 start, eng::Vector3 end, float /*unused*/) {
  line = GetComponent<eng::LineRenderer>();
  if (!line) {
    eng::LogWarning("ground crack '{}' has no line renderer to draw on", gameObject()->name());
  } else {
    line->set_startColor(eng::Color::black());
    line->set_endColor(eng::Color::black());
    line->set_positionCount(0);
  }
  StartLightning(start, end);
}

void EarthquakeEffect::StartLightning(eng::Vector3 start, eng::Vector3 end) {
  startPoint = start;
  endPoint = end;
  Generate();
}

// Sets two components to 1 and solves the third so that the dot product with v is zero. The
// branches choose a divisor that is not zero: (3, 0, 0) divides by x and gives (0, 1, 1) before
// normalizing.
eng::Vector3 EarthquakeEffect::Perpendicular(eng::Vector3 v) {
  if (v == eng::Vector3::zero()) return {1, 0, 0};
  const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  eng::Vector3 p;
  if (ax >= ay && ay >= az) {
    p = {-(v.y + v.z) / v.x, 1, 1};
  } else if (ay >= az) {
    p = {1, -(v.x + v.z) / v.y, 1};
  } else {
    p = {1, 1, -(v.x + v.y) / v.z};
  }
  return p.normalized();
}

eng::Vector3 EarthquakeEffect::RandomOffset(eng::Vector3 s, eng::Vector3 e, float bound) const {
  const eng::Vector3 u = (e - s).normalized();
  const float angle = eng::Random::Value01Open() * 360.f;
  const eng::Vector3 p = eng::Quaternion::AngleAxis(angle, u) * Perpendicular(u);
  // The length is between 0.1 and 1.1 times the bound, so a midpoint is pushed off by at least a
  // tenth of it.
  return p * ((eng::Random::Value01Open() + 0.1f) * bound);
}

void EarthquakeEffect::Generate() {
  segments_.clear();
  segments_.emplace_back(startPoint, endPoint);
  if (segment >= 1 && segment <= 8) {
    float bound = (endPoint - startPoint).magnitude() * chaosFactor;
    for (int pass = 0; pass < segment; ++pass) {
      next_.clear();
      for (const auto& [s, e] : segments_) {
        const eng::Vector3 m = (s + e) * 0.5f + RandomOffset(s, e, bound);
        next_.emplace_back(s, m);
        next_.emplace_back(m, e);
      }
      segments_.swap(next_);
      // The bound shrinks along with the segments. A crack 10 long with chaosFactor 0.15 starts at
      // 1.5, then 0.75; six passes make 64 segments.
      bound *= 0.5f;
    }
  }
  // Without a renderer the path is still built and can be read through segments().
  if (!line) return;
  points_.clear();
  if (!segments_.empty()) {
    points_.push_back(segments_.front().first);
    // Neighbouring segments share a point, so only the second end of each is added.
    for (const auto& seg : segments_) points_.push_back(seg.second);
  }
  line->SetPositions(points_);
}

}  // namespace game
