#pragma once
// A flickering lightning bolt between two points, on the pooled effect "Lightning". Create
// builds a jagged main bolt by repeated midpoint displacement with random side branches, and
// every DeltaTimeNextSubLightning seconds a fresh one, for MaxTimeLifeLightning seconds. Each
// branch is drawn by a copy of the branch template (a LineSubLightning: start cap, centre line
// and end cap, each as a core and a glow) that fades out and removes itself. When its time is
// over the effect deactivates, which hands it back to the pool; branches still fading go with
// it. Purely visual: it deals no damage. Randomness comes from the battle's seeded source.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class LineRenderer;
}

namespace game {

enum class TypeMode { _2D = 0, _3D = 1 };

struct BoltSegment {
  eng::Vector3 start;
  eng::Vector3 end;
  float intensity = 1;  // fades the branch and shortens its life
  float width = 0;
  float glowWidth = 0;
};

// One branch of a bolt: a glowing polyline that fades over its life and then removes itself.
class LineSubLightning : public eng::Component {
 public:
  ENG_COMPONENT(LineSubLightning)
  eng::Ref<eng::Transform> StartPointSp, CenterPointSp, EndPointSp;
  eng::Ref<eng::Transform> StartPointSp_glow, CenterPointSp_glow, EndPointSp_glow;
  eng::Color glowColor = eng::Color::white();
  eng::Color coreColor = eng::Color::white();
  float lifeTime = 0.6f;
  float elapsed = 0;
  float intensity = 0;
  bool running = false;
  bool finished = false;

  void ReadFields(eng::FieldReader& r) override;
  // Points are relative to this object. `life` is the fade time at intensity 1.
  void CreateSubLightning(const std::vector<eng::Vector3>& points, eng::Color colour, float intensity, float width,
                          float glowWidth, float life, const std::string& sortingLayer, int order);
  void UpdateColors();
  void FixedUpdate() override;
};

class Lightning : public eng::Component {
 public:
  ENG_COMPONENT(Lightning)
  eng::Ref<eng::GameObject> MolniyaLych;  // the branch template, carrying a LineSubLightning
  TypeMode TypeModeLightning = TypeMode::_2D;
  std::string SortingLayer = "Effects";
  int OrderLayer = 0;
  float MaxTimeLifeLightning = 1;
  bool HasLoop = false;
  float DeltaTimeNextSubLightning = 0.11f;
  float MaxTimeLifeSubLightning = 0.6f;
  eng::Color ColorLightning{0, 0, 1, 1};
  int QuantityIterations = 5;
  float OffsetLine = 0.8f;
  float OffsetPlusDistanseLine = 0;
  float AngleAdditionalLightning = 10;
  float LengthScaleAdditionalLightning = 0.7f;
  float ProbabilityAdditionalLightning = 0.25f;
  float WidthLightning = 0.148f;
  float WidthLightningGlow = 0.148f;

  // Run-time state.
  bool active = false;
  float lifeElapsed = 0;
  float sinceLastBolt = 0;
  eng::Vector3 startPosition;
  eng::Vector3 endPosition;
  // The last bolt: each inner list one branch, the first the main bolt.
  std::vector<std::vector<BoltSegment>> branches;

  void ReadFields(eng::FieldReader& r) override;

  // Starts a strike from `start` to `end` (relative to this object) with a fresh life and
  // bolt timer; a pooled effect may be struck again as often as it is handed out.
  void Create(eng::Vector3 start, eng::Vector3 end);
  // Move the ends the next rebuilt bolt uses.
  void SetStartPos(eng::Vector3 p) { startPosition = p; }
  void SetEndPos(eng::Vector3 p) { endPosition = p; }
  // A fresh bolt from scratch: its branches drawn by new branch objects under this one.
  void GenerateBolt();
  // Total segments of the last bolt, over every branch.
  int SegmentCount() const;

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  // Emptied branch lists kept for the next bolt, so a rebuild reuses their storage.
  std::vector<std::vector<BoltSegment>> spare_;
  std::vector<eng::Vector3> points_;
};

}  // namespace game
