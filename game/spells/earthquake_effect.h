#pragma once
// The crack a giant's earthquake tears across the ground, on the pooled effect "GroundCrack":
// a black jagged line between two points by recursive midpoint displacement, each midpoint
// pushed off at right angles to its segment. The offsets come from the battle's seeded random
// source, so cracks differ from one another and a seeded battle replays. Purely visual; how long
// a crack stays is its template's business.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class LineRenderer;
}

namespace game {

class EarthquakeEffect : public eng::Component {
 public:
  ENG_COMPONENT(EarthquakeEffect)
  int segment = 6;            // subdivision passes; only 1 to 8 subdivide, else a straight line
  float chaosFactor = 0.15f;  // first offset bound as a share of the crack's length
  eng::Ref<eng::LineRenderer> line;
  eng::Vector3 startPoint;
  eng::Vector3 endPoint;

  void ReadFields(eng::FieldReader& r) override;

  // A fresh black crack from `start` to `end` on the object's line renderer. The third value is
  // the callers' and not used.
  void Setup(eng::Vector3 start, eng::Vector3 end, float unused = 0.8f);
  // A fresh crack on the same renderer.
  void StartLightning(eng::Vector3 start, eng::Vector3 end);
  // The crack's segments, start to end.
  const std::vector<std::pair<eng::Vector3, eng::Vector3>>& segments() const { return segments_; }

  // A unit vector at right angles to `v`; the right axis for the zero vector.
  static eng::Vector3 Perpendicular(eng::Vector3 v);

 private:
  void Generate();
  eng::Vector3 RandomOffset(eng::Vector3 s, eng::Vector3 e, float bound) const;

  std::vector<std::pair<eng::Vector3, eng::Vector3>> segments_;
  std::vector<std::pair<eng::Vector3, eng::Vector3>> next_;
  std::vector<eng::Vector3> points_;
};

}  // namespace game
