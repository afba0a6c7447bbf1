/*
 * Builds a forked bolt by repeated midpoint displacement and draws each branch with its own copy
 * of a template. Create stores the ends, starts the clocks and builds the first bolt. FixedUpdate
 * builds a new one at each interval, while the branches of earlier bolts fade on their own clocks
 * and destroy themselves. At the end of its lifetime the strike starts over or switches its object
 * off, and OnDisable then removes the branches that are left.
 */
#include "game/spells/lightning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"

namespace game {

namespace {

const eng::EnumNames<TypeMode>& TypeModeNames() {
  static const eng::EnumNames<TypeMode> names{{{"_2D", TypeMode::_2D}, {"_3D", TypeMode::_3D}}};
  return names;
}

// Null both for an empty reference and for an object without a line renderer, so callers test the
// result.
eng::LineRenderer* LineOf(const eng::Ref<eng::Transform>& t) {
  return t ? t->gameObject()->GetComponent<eng::LineRenderer>() : nullptr;
}

// Angle in degrees between the right axis and `d`, negative when `d` points down.
float CapAngle(eng::Vector3 d) {
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A direction this short has no usable angle, and dividing by its length could divide by zero.
  if (len < 1e-6f) return 0;
  // Rounding can push the ratio just past 1, where acos gives no number, hence the clamp. For (1,
  // -1) the ratio 0.707 gives 45 degrees, returned as -45.
  const float a = std::acos(std::clamp(d.x / len, -1.f, 1.f)) * eng::Mathf::Rad2Deg;
  return d.y < 0 ? -a : a;
}

}  // namespace

// ---- one branch -------------------------------------------------------------------------------

void LineSubLightning::ReadFields(eng::FieldReader& r) {
  r.ReadRef("StartPointSp", StartPointSp);
  r.ReadRef("CenterPointSp", CenterPointSp);
  r.ReadRef("EndPointSp", EndPointSp);
  r.ReadRef("StartPointSp_glow", StartPointSp_glow);
  r.ReadRef("CenterPointSp_glow", CenterPointSp_glow);
  r.ReadRef("EndPointSp_glow", EndPointSp_glow);
  r.ReadInRange("lifeTime", lifeTime, 0.f, 60.f);
}

// Lays out one branch as a start cap, a centre line and an end cap, each with a core and a wider
// or narrower glow as the widths say. Any of the six may be missing and is then skipped. The caps
// are placed in world space, so this object's position is added to their points; the centre lines
// get the points unchanged.
void LineSubLightning::CreateSubLightning(const std::vector<eng::Vector3>& points, eng::Color colour, float intensityIn,
                                          float width, float glowWidth, float life, const std::string& sortingLayer,
                                          int order) {
  eng::LineRenderer* startCore = LineOf(StartPointSp);
  eng::LineRenderer* centreCore = LineOf(CenterPointSp);
  eng::LineRenderer* endCore = LineOf(EndPointSp);
  eng::LineRenderer* startGlow = LineOf(StartPointSp_glow);
  eng::LineRenderer* centreGlow = LineOf(CenterPointSp_glow);
  eng::LineRenderer* endGlow = LineOf(EndPointSp_glow);
  running = true;
  lifeTime = life;

  if (centreCore) centreCore->SetPositions(points);
  if (centreGlow) centreGlow->SetPositions(points);

  const eng::Vector3 here = transform()->position();
  auto place = [](const eng::Ref<eng::Transform>& t, eng::Vector3 p) {
    if (t) t->set_position(p);
  };
  auto setPoint = [](eng::LineRenderer* line, int index, eng::Vector3 p) {
    if (!line) return;
    // The line must have enough points before one can be written: index 1 needs two.
    if (line->positionCount() <= index) line->set_positionCount(index + 1);
    line->SetPosition(index, p);
  };
  if (!points.empty()) {
    place(StartPointSp, points.front() + here);
    place(StartPointSp_glow, points.front() + here);
    place(EndPointSp, points.back() + here);
    place(EndPointSp_glow, points.back() + here);
    // The start caps reach half a width back and the end caps half a width forward: a width of 0.1
    // gives -0.05 and 0.05. The other point of each cap is left as it is.
    setPoint(startCore, 0, {-width / 2, 0, 0});
    setPoint(startGlow, 0, {-glowWidth / 2, 0, 0});
    setPoint(endCore, 1, {width / 2, 0, 0});
    setPoint(endGlow, 1, {glowWidth / 2, 0, 0});
  }
  if (points.size() >= 2) {
    // Each cap turns with the segment it touches, the first or the last one. This takes at least
    // two points.
    const float a0 = CapAngle(points[1] - points[0]);
    const float a1 = CapAngle(points.back() - points[points.size() - 2]);
    for (auto* t : {&StartPointSp, &StartPointSp_glow})
      if (*t) (*t)->set_localEulerAngles({0, 0, a0});
    for (auto* t : {&EndPointSp, &EndPointSp_glow})
      if (*t) (*t)->set_localEulerAngles({0, 0, a1});
  }
  for (eng::LineRenderer* core : {startCore, centreCore, endCore}) {
    if (!core) continue;
    core->set_sortingLayerName(sortingLayer);
    core->set_sortingOrder(order);
    core->set_startWidth(width);
    core->set_endWidth(width);
  }
  for (eng::LineRenderer* glow : {startGlow, centreGlow, endGlow}) {
    if (!glow) continue;
    glow->set_sortingLayerName(sortingLayer);
    // One order lower, so the glow is drawn behind the core.
    glow->set_sortingOrder(order - 1);
    glow->set_startWidth(glowWidth);
    glow->set_endWidth(glowWidth);
  }
  intensity = intensityIn;
  glowColor = colour;
  // Dimmer branches also die sooner: a life of 0.3 s at intensity 0.667 becomes 0.2 s. This
  // replaces the plain life set above and must come before UpdateColors, which divides by it.
  lifeTime = life * intensityIn;
  UpdateColors();
}

// Alpha falls in a straight line from the intensity to 0 over the lifetime; a lifetime of 0 gives
// 0 instead of a division by zero. The core gets twice the glow's alpha, so at intensity 1 it
// stays at 1 or more until half the life is over.
void LineSubLightning::UpdateColors() {
  const float a = lifeTime > 0 ? intensity * (lifeTime - elapsed) / lifeTime : 0;
  glowColor.a = a;
  coreColor.a = 2 * a;
  for (auto* t : {&StartPointSp_glow, &CenterPointSp_glow, &EndPointSp_glow})
    if (eng::LineRenderer* l = LineOf(*t)) l->material().SetColor("_Color", glowColor);
  for (auto* t : {&StartPointSp, &CenterPointSp, &EndPointSp})
    if (eng::LineRenderer* l = LineOf(*t)) l->material().SetColor("_Color", coreColor);
}

void LineSubLightning::FixedUpdate() {
  // Ending takes two steps: the one that reaches the lifetime draws the branch at zero alpha, and
  // the next destroys it.
  if (finished) {
    // Materials belong to the renderers here, so they go with the object.
    eng::Destroy(gameObject());
    return;
  }
  // A branch that has not been through CreateSubLightning does not age.
  if (!running) return;
  elapsed += eng::Time::fixedDeltaTime();
  if (elapsed >= lifeTime) {
    // Held at the lifetime so that the alpha cannot turn negative.
    elapsed = lifeTime;
    finished = true;
  }
  UpdateColors();
}

// ---- the bolt ---------------------------------------------------------------------------------

void Lightning::ReadFields(eng::FieldReader& r) {
  r.ReadRef("MolniyaLych", MolniyaLych);
  r.ReadEnum("TypeModeLightning", TypeModeLightning, TypeModeNames());
  r.Read("SortingLayer", SortingLayer);
  r.Read("OrderLayer", OrderLayer);
  r.ReadInRange("MaxTimeLifeLightning", MaxTimeLifeLightning, 0.f, 600.f);
  r.Read("HasLoop", HasLoop);
  // A rebuild interval of 0 would rebuild every step; the floor keeps a bolt on screen.
  r.ReadInRange("DeltaTimeNextSubLightning", DeltaTimeNextSubLightning, 0.01f, 60.f);
  r.ReadInRange("MaxTimeLifeSubLightning", MaxTimeLifeSubLightning, 0.f, 60.f);
  r.Read("ColorLightning", ColorLightning);
  // Each pass doubles the segments: 8 passes are 256 segments a branch, plenty for a bolt.
  r.ReadInRange("QuantityIterations", QuantityIterations, 0, 8);
  r.Read("OffsetLine", OffsetLine);
  r.Read("OffsetPlusDistanseLine", OffsetPlusDistanseLine);
  r.Read("AngleAdditionalLightning", AngleAdditionalLightning);
  r.Read("LengthScaleAdditionalLightning", LengthScaleAdditionalLightning);
  r.ReadInRange("ProbabilityAdditionalLightning", ProbabilityAdditionalLightning, 0.f, 1.f);
  r.ReadInRange("WidthLightning", WidthLightning, 0.f, 10.f);
  r.ReadInRange("WidthLightningGlow", WidthLightningGlow, 0.f, 10.f);
}

// Builds the first bolt at once instead of waiting for an interval. A second call aims the strike
// anew, while branches already drawn fade where they are.
void Lightning::Create(eng::Vector3 start, eng::Vector3 end) {
  startPosition = start;
  endPosition = end;
  active = true;
  lifeElapsed = 0;
  sinceLastBolt = 0;
  GenerateBolt();
}

int Lightning::SegmentCount() const {
  size_t n = 0;
  for (const auto& b : branches) n += b.size();
  return static_cast<int>(n);
}

// Holds one list of connected segments per branch, the main one first. Each pass splits the
// segments of the branches that existed when it began; a side branch born in a pass is first split
// in the next. With a side branch at each split, one segment becomes 3 after one pass and 9 after
// two.
void Lightning::GenerateBolt() {
  sinceLastBolt = 0;
  const float d = eng::Vector3::Distance(startPosition, endPosition);
  // With OffsetLine 0.2, a distance of 4 and OffsetPlusDistanseLine 1 the first bound is 0.2 * (2
  // + 1) = 0.6. The next pass uses 0.3.
  float bound = OffsetLine * (d / 2 + OffsetPlusDistanseLine);

  for (auto& b : branches) {
    b.clear();
    // Emptied lists are set aside with their storage, so the next bolt can fill them without
    // allocating again.
    spare_.push_back(std::move(b));
  }
  branches.clear();
  // The returned reference holds only until the next call, since adding a branch may move the
  // lists.
  auto newBranch = [this]() -> std::vector<BoltSegment>& {
    if (spare_.empty()) {
      branches.emplace_back();
    } else {
      branches.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    return branches.back();
  };
  newBranch().push_back({startPosition, endPosition, 1, WidthLightning, WidthLightningGlow});

  const bool in3d = TypeModeLightning == TypeMode::_3D;
  for (int pass = 0; pass < QuantityIterations; ++pass) {
    const size_t existing = branches.size();
    for (size_t bi = 0; bi < existing; ++bi) {
      // Indexed: a side branch appended below may move the lists.
      for (size_t j = 0; j < branches[bi].size(); j += 2) {
        // A copy, because the insertion and the new branch below can move the segment in memory.
        // The loop steps by two to pass over the half inserted behind it.
        const BoltSegment seg = branches[bi][j];
        const eng::Vector3 s = seg.start, e = seg.end;
        const eng::Vector3 m = s + (e - s) / 2;
        const eng::Vector3 u = (e - s).normalized();
        eng::Vector3 n;
        if (in3d) {
          const eng::Vector3 turned{-u.y, u.x, u.z};  // u rotated 90 degrees about z
          const eng::Quaternion q = eng::Quaternion::Euler(static_cast<float>(eng::Random::Range(0, 360)),
                                                           static_cast<float>(eng::Random::Range(0, 360)),
                                                           static_cast<float>(eng::Random::Range(0, 360)));
          // The random turn lets the midpoint leave the plane of the bolt.
          n = q * turned;
        } else {
          // At right angles within the plane: (1, 0) gives (0, -1). The signed random distance
          // below picks the side.
          n = {u.y, -u.x, 0};
        }
        const eng::Vector3 mid = m + n * eng::Random::Range(-bound, bound);
        // The old segment now ends where the inserted one starts. Drawing relies on this unbroken
        // chain, as it reads only the first start and then the ends.
        branches[bi][j].end = mid;
        branches[bi].insert(branches[bi].begin() + static_cast<std::ptrdiff_t>(j) + 1,
                            BoltSegment{mid, e, seg.intensity, seg.width, seg.glowWidth});
        if (eng::Random::value() <= ProbabilityAdditionalLightning) {
          const float angle = eng::Random::Range(-AngleAdditionalLightning, AngleAdditionalLightning);
          const eng::Quaternion q = in3d ? eng::Quaternion::Euler(angle, angle, angle)
                                         : eng::Quaternion::AngleAxis(angle, {0, 0, 1});
          // The side branch carries on in the direction of the first half, turned by the random
          // angle. From (0, 0) to a midpoint at (2, 0), with angle 0 and a length scale of 0.5,
          // its tip lies at (3, 0).
          const eng::Vector3 v = q * (mid - s);
          const eng::Vector3 tip = mid + v * LengthScaleAdditionalLightning;
          // Each fork weakens further: the intensity goes from 1 to 0.67 and then 0.44. Since
          // intensity also scales lifetime, outer forks vanish first.
          newBranch().push_back({mid, tip, seg.intensity / 1.5f, seg.width / 2.5f, seg.glowWidth / 1.5f});
        }
      }
    }
    bound /= 2;
  }

  if (!MolniyaLych) {
    // The branches are already filled here, so SegmentCount still reports the bolt.
    eng::LogWarning("lightning '{}' has no branch template to draw its bolt with", gameObject()->name());
    return;
  }
  for (const auto& branch : branches) {
    points_.clear();
    // Every branch was created with one segment and only grows, so front() is valid.
    points_.push_back(branch.front().start);
    for (const BoltSegment& s : branch) points_.push_back(s.end);
    // The copy becomes a child of this object, which is how OnDisable finds it.
    eng::GameObject* go = eng::Instantiate(MolniyaLych.get(), gameObject(), false);
    go->SetActive(true);
    if (auto* sub = go->GetComponent<LineSubLightning>())
      sub->CreateSubLightning(points_, ColorLightning, branch.front().intensity, branch.front().width,
                              branch.front().glowWidth, MaxTimeLifeSubLightning, SortingLayer, OrderLayer);
  }
}

void Lightning::FixedUpdate() {
  if (!active) return;
  const float dt = eng::Time::fixedDeltaTime();
  lifeElapsed += dt;
  sinceLastBolt += dt;
  // Tested before the rebuild, so a strike that ends does not spawn one more bolt. A looping
  // strike restarts only this clock and keeps its ends.
  if (lifeElapsed >= MaxTimeLifeLightning) {
    if (HasLoop) {
      lifeElapsed = 0;
    } else {
      // Back to the pool; OnDisable clears what is still fading.
      active = false;
      gameObject()->SetActive(false);
      return;
    }
  }
  if (sinceLastBolt >= DeltaTimeNextSubLightning) GenerateBolt();
}

void Lightning::OnDisable() {
  // A reused object therefore stays idle until Create is called again.
  active = false;
  // Branches still fading would stay under a pooled object; they go with the strike.
  for (LineSubLightning* sub : gameObject()->GetComponentsInChildren<LineSubLightning>(true))
    if (sub->gameObject() != gameObject()) eng::Destroy(sub->gameObject());
}

}  // namespace game
