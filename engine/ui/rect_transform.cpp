/*
 * Converts anchors, pivot, size and anchored position into a Transform's local position, and back
 * when the Transform was moved directly. SyncLayout is the central step: it compares the Transform
 * with the position last written, then either adopts the move or pushes the anchored position. A
 * shared layout generation and each Transform's version tell it when nothing has changed.
 * SyncChanged runs it over the registered rectangles after a generation change, otherwise over
 * canvas roots and queued changes. World corners and point conversions first sync the ancestors.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Goes parent first and passes through objects without a RectTransform, so rectangles below them
// are reached too.
void SyncSubtree(Transform* t) {
  for (Transform* c : t->children()) {
    if (auto* rt = detail::FindExact<RectTransform>(c->gameObject())) rt->SyncLayout();
    SyncSubtree(c);
  }
}
}  // namespace

void RectTransform::ReadFields(FieldReader& r) {
  r.Read("anchorMin", anchorMin_);
  r.Read("anchorMax", anchorMax_);
  r.Read("pivot", pivot_);
  r.Read("sizeDelta", sizeDelta_);
  if (r.Has("anchoredPosition")) {
    r.Read("anchoredPosition", anchoredPosition_);
    // Marks the position as authored, so the next sync pushes it to the Transform; without it an
    // unsynced rectangle adopts the Transform's position.
    anchoredPositionGiven_ = true;
    synced_ = false;
  }
}

namespace detail {
namespace {
// Starts above the full-sync generation of 0, so the first SyncChanged is a full pass.
unsigned g_generation = 1;
int g_screenW = 0, g_screenH = 0;
}  // namespace
unsigned LayoutGeneration() {
  // A resized screen is noticed here, when someone asks, and makes older stamps out of date.
  if (Screen::width() != g_screenW || Screen::height() != g_screenH) {
    g_screenW = Screen::width();
    g_screenH = Screen::height();
    ++g_generation;
  }
  return g_generation;
}
void BumpLayoutGeneration() { ++g_generation; }
}  // namespace detail

namespace {
struct SyncLists {
  std::vector<Ref<RectTransform>> changed;  // Transforms changed directly since the last sync
  std::vector<Ref<RectTransform>> roots;    // placed by their canvas at the last full sync
  unsigned fullSyncGeneration = 0;
  size_t lastVisits = 0;
};
// Never destroyed: Transforms of the static world may still change while it is torn down at
// exit, after this file's statics are gone.
SyncLists& Lists() {
  static SyncLists* lists = new SyncLists;
  return *lists;
}
}  // namespace

void RectTransform::OnEnable() {
  Transform::set_changeWatcher(&RectTransform::QueueChanged);
  transform()->set_watched(true);
  detail::UiRegistry<RectTransform>::Add(this);
  detail::BumpLayoutGeneration();
  SyncLayout();
}

void RectTransform::OnDisable() {
  if (gameObject()) transform()->set_watched(false);
  detail::UiRegistry<RectTransform>::Remove(this);
  detail::BumpLayoutGeneration();
}

void RectTransform::QueueChanged(Transform* t) {
  RectTransform* rt = t->gameObject() ? detail::FindExact<RectTransform>(t->gameObject()) : nullptr;
  // The flag keeps a Transform that moves many times between syncs to one entry in the list.
  if (!rt || rt->queued_) return;
  rt->queued_ = true;
  Lists().changed.emplace_back(rt);
}

void RectTransform::SyncChanged() {
  SyncLists& l = Lists();
  size_t visits = 0;
  if (detail::LayoutGeneration() != l.fullSyncGeneration) {
    l.roots.clear();
    for (RectTransform* rt : detail::UiRegistry<RectTransform>::Snapshot()) {
      rt->SyncLayout();
      if (rt->driven_) l.roots.emplace_back(rt);
      ++visits;
    }
    l.fullSyncGeneration = detail::LayoutGeneration();
  } else {
    // A root follows its canvas's camera, which may move every frame.
    for (const Ref<RectTransform>& root : l.roots)
      if (root) {
        root->SyncLayout();
        ++visits;
      }
  }
  // Syncing may move more Transforms, which join the list while it is walked.
  for (size_t i = 0; i < l.changed.size(); ++i) {
    // The pointer is taken out before syncing, because the list may grow and reallocate its
    // entries meanwhile.
    RectTransform* rt = l.changed[i].get();
    if (!rt) continue;
    // Cleared before the sync, so a move during it can queue the rectangle again, and cleared for
    // inactive ones too, or they could never be queued later.
    rt->queued_ = false;
    if (rt->isActiveAndEnabled()) {
      rt->SyncLayout();
      ++visits;
    }
  }
  l.changed.clear();
  l.lastVisits = visits;
}

size_t RectTransform::lastSyncVisits() { return Lists().lastVisits; }

// A root screen-space canvas on the same object takes over the rectangle: size and pivot then come
// from the canvas and the stored values are ignored.
Canvas* RectTransform::DrivingCanvas() const {
  GameObject* go = gameObject();
  if (!go) return nullptr;
  Canvas* c = detail::FindExact<Canvas>(go);
  if (c && c->isRootCanvas() && c->isScreenSpace()) return c;
  return nullptr;
}

Vector2 RectTransform::pivot() const { return DrivingCanvas() ? Vector2{0.5f, 0.5f} : pivot_; }

Vector2 RectTransform::sizeDelta() const {
  if (Canvas* c = DrivingCanvas()) return c->canvasSize();
  return sizeDelta_;
}

RectTransform* RectTransform::parentRect() const {
  GameObject* go = gameObject();
  GameObject* p = go ? go->parent() : nullptr;
  // Looks at the direct parent alone. With a plain object in between, the parent size is zero and
  // sizeDelta is the whole size.
  return p ? detail::FindExact<RectTransform>(p) : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = detail::FindExact<Canvas>(g); c && c->enabled()) return c;
  return nullptr;
}

const UiCamera* RectTransform::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

Rect RectTransform::rect() const {
  if (Canvas* c = DrivingCanvas()) {
    Vector2 size = c->canvasSize();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  return RectForParentSize(ParentSize());
}

Rect RectTransform::RectForParentSize(Vector2 parentSize) const {
  // A parent 400 wide with anchors at 0.25 and 0.75 spans 200; a sizeDelta of 20 makes the width
  // 220, and with pivot 0.5 x starts at -110. The size comes from fields up the hierarchy, not
  // from Transforms.
  Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  return {pr.width, pr.height};
}

// The point in the parent's space from which the anchored position is measured. For a parent
// running from -200 to 200 with anchors 0.25 and 0.75, it is -100 at pivot 0 and 0 at pivot 0.5.
// Without a parent rectangle it is the origin.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect{};
  Vector2 origin{pr.x, pr.y};
  Vector2 parentSize{pr.width, pr.height};
  Vector2 amin = origin + Mul(parentSize, anchorMin_);
  Vector2 amax = origin + Mul(parentSize, anchorMax_);
  return amin + Mul(amax - amin, pivot_);
}

Vector2 RectTransform::anchoredPosition() const {
  GameObject* go = gameObject();
  if (!go || DrivingCanvas()) return anchoredPosition_;
  Vector2 local = go->transform()->localPosition();
  // Must match the choice in SyncNow, so that a read before the next sync gives the value that
  // sync would store.
  bool transformMoved = driven_ || (synced_ ? !(local == syncedLocal_) : !anchoredPositionGiven_);
  return transformMoved ? local - AnchorReference() : anchoredPosition_;
}

void RectTransform::PushPosition() {
  Transform* t = transform();
  Vector2 desired = AnchorReference() + anchoredPosition_;
  Vector3 local = t->localPosition();
  // Writes only on a real difference, so an unchanged position does not touch the Transform, and
  // keeps z, which the layout does not own.
  if (!(Vector2(local) == desired)) t->set_localPosition({desired.x, desired.y, local.z});
  syncedLocal_ = desired;
  synced_ = true;
  stamp_.generation = detail::LayoutGeneration();
  // Read after the write, or the next sync would take this write for a change from outside.
  stamp_.version = t->version();
}

void RectTransform::SyncLayout() {
  GameObject* go = gameObject();
  if (!go) return;
  const unsigned generation = detail::LayoutGeneration();
  // Skips the work when neither the layout nor the Transform has changed. A canvas-driven
  // rectangle never takes this exit, since its canvas may move it at any time.
  if (!driven_ && synced_ && stamp_.generation == generation && stamp_.version == go->transform()->version()) return;
  SyncNow();
  // Uses the generation read before the sync; a bump during it leaves the stamp old, and the next
  // call syncs again.
  stamp_.generation = generation;
  stamp_.version = go->transform()->version();
}

void RectTransform::SyncNow() {
  GameObject* go = gameObject();
  if (Canvas* c = DrivingCanvas()) {
    c->DriveTransform();
    syncedLocal_ = go->transform()->localPosition();
    synced_ = true;
    driven_ = true;
    return;
  }
  Vector2 local = go->transform()->localPosition();
  // A canvas that stopped driving (now world space, say) leaves the object where it is.
  bool adopt = driven_ || (synced_ ? !(local == syncedLocal_) : !anchoredPositionGiven_);
  driven_ = false;
  if (adopt) {
    // The Transform was placed directly: the anchored position follows it.
    anchoredPosition_ = local - AnchorReference();
    // The Transform stays as it is; recording its position keeps the next sync from adopting it
    // again.
    syncedLocal_ = local;
    synced_ = true;
    return;
  }
  PushPosition();
}

void RectTransform::SyncChain() const {
  std::vector<RectTransform*> chain;
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (auto* rt = detail::FindExact<RectTransform>(g)) chain.push_back(rt);
  // The list was gathered from the inside out, so it is walked backwards to place ancestors first;
  // a world matrix includes their positions.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncLayout();
}

// Wraps a change of anchors, pivot or size. The sync before it matters for Transforms moved by
// hand: local 50 against reference 0 is anchored 50, but if the reference had already become 20 it
// would be stored as 30.
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
  if (!gameObject()) {
    change();
    return;
  }
  // Edits of the Transforms below are taken in with the old geometry, then everything is
  // placed by the new one.
  SyncLayout();
  SyncSubtree(transform());
  change();
  // Makes the stamps from the first pass stale; otherwise the second pass would return early and
  // place nothing.
  detail::BumpLayoutGeneration();
  SyncLayout();
  SyncSubtree(transform());
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  if (gameObject()) SyncLayout();
  anchoredPosition_ = v;
  anchoredPositionGiven_ = true;
  // Needs no bump or subtree pass, because children's local positions depend on this rectangle's
  // size and not its place. Under a driving canvas the value is just stored.
  if (gameObject() && !DrivingCanvas()) PushPosition();
}

void RectTransform::set_anchorMin(Vector2 v) {
  ChangeGeometry([&] { anchorMin_ = v; });
}

void RectTransform::set_anchorMax(Vector2 v) {
  ChangeGeometry([&] { anchorMax_ = v; });
}

void RectTransform::set_pivot(Vector2 v) {
  ChangeGeometry([&] { pivot_ = v; });
}

void RectTransform::set_sizeDelta(Vector2 v) {
  ChangeGeometry([&] { sizeDelta_ = v; });
}

// Distance of the lower-left corner from the lower-left anchor; offsetMax is the same for the
// upper right. Position 10, size 100 and pivot 0.5 give -40 and 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

void RectTransform::set_offsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  // Moves one corner and keeps the opposite one. Raising offsetMin from -40 to -20 in that example
  // gives position 20 and size 80, so offsetMax stays 60.
  Vector2 ap = anchoredPosition() + Mul(offset, Vector2{1, 1} - pivot_);
  set_sizeDelta(sizeDelta_ - offset);
  set_anchoredPosition(ap);
}

void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 ap = anchoredPosition() + Mul(offset, pivot_);
  set_sizeDelta(sizeDelta_ + offset);
  set_anchoredPosition(ap);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parentSize = ParentSize();
  Vector2 sd = sizeDelta_;
  // Removes the part the anchors already span: for 250 wide over a span of 200, sizeDelta becomes
  // 50.
  if (i == 0) sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool vertical = edge == Edge::Bottom || edge == Edge::Top;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.f : 0.f;
  Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
  Vector2 ap = anchoredPosition();
  if (vertical) {
    amin.y = amax.y = anchor;
    sd.y = size;
    // The anchors collapse onto the edge, so the position is inset plus the pivot's share of the
    // size, negated at the far edge. An inset of 10 and size 100 with pivot 0.5 give -60 from the
    // top and 60 from the bottom.
    ap.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  } else {
    amin.x = amax.x = anchor;
    sd.x = size;
    ap.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  }
  set_anchorMin(amin);
  set_anchorMax(amax);
  set_sizeDelta(sd);
  set_anchoredPosition(ap);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  // Clockwise from the lower left; GetWorldCorners keeps this order.
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  if (!gameObject()) return;
  SyncChain();
  Affine2D m = gameObject()->transform()->localToWorld();
  for (int i = 0; i < 4; ++i) corners[i] = m.Apply(corners[i]);
}

namespace {
// Needs at least one point. The box is axis-aligned, so for a rotated rectangle it is larger than
// the rectangle itself.
Rect BoundsOf(const Vector2* p, int n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  Vector2 p[4] = {c[0], c[1], c[2], c[3]};
  return BoundsOf(p, 4);
}

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  const UiCamera* cam = eventCamera();
  Vector2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = WorldToScreenPoint(cam, c[i]);
  return BoundsOf(p, 4);
}

Vector2 RectTransform::WorldToScreenPoint(const UiCamera* cam, Vector3 world) {
  // Without a camera, world units are taken as screen pixels.
  return cam ? cam->WorldToScreen(world) : Vector2{world.x, world.y};
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                       const UiCamera* cam, Vector3* worldPoint) {
  if (!rect || !rect->gameObject()) return false;
  rect->SyncChain();
  Vector3 w = cam ? cam->ScreenToWorld(screenPoint) : Vector3{screenPoint.x, screenPoint.y, 0};
  // The point takes the rectangle's own depth, whatever depth the camera conversion gave.
  w.z = rect->gameObject()->transform()->position().z;
  if (worldPoint) *worldPoint = w;
  return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                       const UiCamera* cam, Vector2* localPoint) {
  Vector3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, &w)) return false;
  Affine2D m = rect->gameObject()->transform()->localToWorld();
  // A scale of zero flattens the matrix, which then has no inverse; the conversion fails and no
  // point counts as inside.
  if (std::fabs(m.determinant()) < 1e-12f) return false;
  Vector3 local = m.Inverse().Apply(w);
  if (localPoint) *localPoint = {local.x, local.y};
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const UiCamera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, &local)) return false;
  // Both are relative to the pivot, the origin of local space, so they compare directly.
  return rect->rect().Contains(local);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                       Vector2* localPoint) {
  return rect && ScreenPointToLocalPointInRectangle(rect, screenPoint, rect->eventCamera(), localPoint);
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  return rect && RectangleContainsScreenPoint(rect, screenPoint, rect->eventCamera());
}

}  // namespace eng
