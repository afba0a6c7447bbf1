/*
 * Moves a content rectangle under a viewport in response to drags, the wheel, leftover velocity
 * and direct sets, and reports the normalized position when it changes. Edges are compared in the
 * viewport's local space, while moves are written as anchored positions in the space of the
 * content's parent, so shifts are converted between the two. Drag handlers place the content
 * straight from the pointer; LateUpdate measures the drag's velocity and, after release, applies
 * spring or inertia. Moves made here end in NotifyIfChanged, which compares against the last
 * reported value. Once nothing moves, LateUpdate keeps a stamp of the state and returns early
 * while it still matches.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {

const EnumNames<ScrollRect::MovementType> kMovement{{{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                     {"Elastic", ScrollRect::MovementType::Elastic},
                                                     {"Clamped", ScrollRect::MovementType::Clamped}}};

// Axis 0 is x and any other value is y; this overload returns a reference so that per-axis loops
// can write through it.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped spring towards target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step passed the target or there was no distance to cover; landing exactly on the
  // target with zero velocity prevents oscillation.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

// Resistance of an elastic view dragged past its edge.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return overStretching;
  // Grows ever more slowly and stays below viewSize: with a view of 100, a pull of 50 gives (1 -
  // 1/1.275) * 100, about 21.6. The sign of the pull is kept.
  return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * Mathf::Sign(overStretching);
}

bool IsLeft(const PointerEventData& e) { return e.button == PointerButton::Left; }

}  // namespace

void ScrollRect::ReadFields(FieldReader& r) {
  r.ReadRef("content", content_);
  r.ReadRef("viewport", viewport_);
  r.Read("horizontal", horizontal_);
  r.Read("vertical", vertical_);
  r.ReadEnum("movementType", movementType_, kMovement);
  r.Read("elasticity", elasticity_);
  r.Read("inertia", inertia_);
  r.Read("decelerationRate", decelerationRate_);
  r.Read("scrollSensitivity", scrollSensitivity_);
  onValueChanged.ReadFields(r, "onValueChanged");
}

void ScrollRect::Awake() {
  // Guarantees that viewport() has a rectangle to fall back on when none is assigned.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Takes the current position as already reported, so enabling does not by itself raise
// onValueChanged.
void ScrollRect::OnEnable() {
  if (content_) {
    lastNotified_ = normalizedPosition();
    notifiedOnce_ = true;
    prevContentPosition_ = content_->anchoredPosition();
  }
}

void ScrollRect::OnDisable() {
  // Dropping the drag and the velocity keeps an old gesture from resuming when the component is
  // enabled again.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::set_content(RectTransform* c) {
  content_ = c;
  // The baseline belongs to the previous content; it is retaken below without notifying, so
  // swapping content is not reported as a scroll.
  notifiedOnce_ = false;
  if (c) {
    lastNotified_ = normalizedPosition();
    notifiedOnce_ = true;
    prevContentPosition_ = c->anchoredPosition();
  }
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return detail::FindExact<RectTransform>(gameObject());
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  if (!v) return {};
  Rect r = v->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  // The view's Transform must match its layout before its matrix is read, otherwise the corners
  // would be mapped with an outdated placement.
  v->SyncChain();
  Affine2D toView = v->gameObject()->transform()->worldToLocal();
  Bounds2 b;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = toView.Apply(corners[i]);
    if (i == 0) b.min = b.max = p;
    // Taking min and max over all four corners gives a proper box even when the content is rotated
    // or mirrored relative to the view.
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

namespace {
// Vectors between the viewport's space and the space of the content's anchored position.
Vector2 ViewToContentParent(const RectTransform* view, const RectTransform* content, Vector2 d) {
  // Goes through world space, which is also the target space when the content has no parent. With
  // an unscaled view and a parent of world scale 2, a shift of 10 becomes 5.
  Vector2 w = view->gameObject()->transform()->localToWorld().ApplyVector(d);
  GameObject* parent = content->gameObject()->parent();
  return parent ? parent->transform()->worldToLocal().ApplyVector(w) : w;
}
Vector2 ContentParentToView(const RectTransform* view, const RectTransform* content, Vector2 d) {
  GameObject* parent = content->gameObject()->parent();
  Vector2 w = parent ? parent->transform()->localToWorld().ApplyVector(d) : d;
  return view->gameObject()->transform()->worldToLocal().ApplyVector(w);
}
}  // namespace

float ScrollRect::NormalizedOnAxis(int axis) const {
  if (!content_ || !viewport()) return 0;
  Bounds2 cb = ContentBounds(), vb = ViewBounds();
  float hidden = At(cb.size(), axis) - At(vb.size(), axis);
  // With nothing hidden there is no range to divide by, so the result is just one end or the
  // other.
  if (hidden <= 1e-4f) return At(vb.min, axis) > At(cb.min, axis) ? 1.f : 0.f;
  // For a view from 0 to 100 and content from -50 to 250, hidden is 200 and the result is 50 / 200
  // = 0.25.
  return Mathf::Clamp01((At(vb.min, axis) - At(cb.min, axis)) / hidden);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::set_normalizedPosition(Vector2 v) {
  // Each axis notifies by itself, so listeners may first see the new x with the old y. The second
  // call measures the bounds again after the first move.
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return;
  value = Mathf::Clamp01(value);
  Bounds2 cb = ContentBounds(), vb = ViewBounds();
  float hidden = At(cb.size(), axis) - At(vb.size(), axis);
  if (hidden > 0) {
    // Inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's min edge 50 before the
    // view's.
    float wantedMin = At(vb.min, axis) - value * hidden;
    Vector2 shiftView;
    At(shiftView, axis) = wantedMin - At(cb.min, axis);
    Vector2 shift = ViewToContentParent(v, c, shiftView);
    if (shift.sqrMagnitude() > 1e-8f) {
      c->set_anchoredPosition(c->anchoredPosition() + shift);
      // Otherwise leftover inertia would carry the content away from the position just set.
      At(velocity_, axis) = 0;
    }
  }
  NotifyIfChanged();
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  if (movementType_ == MovementType::Unrestricted || !content_ || !viewport()) return {};
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  Bounds2 cb = ContentBounds(), vb = ViewBounds();
  // The delta is a tentative move in the content parent's space; the edges are tested as if it had
  // already been made.
  Vector2 d = ContentParentToView(v, c, delta);
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
    float mn = At(cb.min, axis) + At(d, axis);
    float mx = At(cb.max, axis) + At(d, axis);
    float minOffset = At(vb.min, axis) - mn;
    float maxOffset = At(vb.max, axis) - mx;
    // Negative when the content's min edge lies inside the view: content from 20 to 320 over a
    // view from 0 to 100 gives -20. The tolerance keeps rounding noise from counting as an
    // overshoot.
    if (minOffset < -0.001f) At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f) At(offset, axis) = maxOffset;
  }
  return ViewToContentParent(v, c, offset);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 ap = c->anchoredPosition();
  // A disabled axis keeps its current value, whatever the caller computed for it.
  if (!horizontal_) position.x = ap.x;
  if (!vertical_) position.y = ap.y;
  if (!(position == ap)) c->set_anchoredPosition(position);
  NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
  if (!content_) return;
  Vector2 n = normalizedPosition();
  if (notifiedOnce_ && std::fabs(n.x - lastNotified_.x) < 1e-5f && std::fabs(n.y - lastNotified_.y) < 1e-5f) return;
  // Stored before the call, so a listener that moves the content compares against the value it was
  // just given.
  lastNotified_ = n;
  notifiedOnce_ = true;
  onValueChanged.Invoke(n);
}

ScrollRect::RestStamp ScrollRect::CurrentStamp() const {
  RestStamp s;
  s.content = content_.get();
  s.view = viewport();
  if (!s.content || !s.view) return s;
  s.contentVersion = s.content->transform()->version();
  s.viewVersion = s.view->transform()->version();
  // Covers layout changes, such as a new size, alongside the two Transform versions.
  s.generation = detail::LayoutGeneration();
  s.horizontal = horizontal_;
  s.vertical = vertical_;
  s.movement = movementType_;
  return s;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c || !viewport()) return;
  const bool still = !dragging_ && velocity_.sqrMagnitude() == 0;
  // Skips the bounds work while idle. Elasticity and inertia settings need no place in the stamp,
  // since they have no effect without velocity or offset.
  if (still && notifiedOnce_ && rest_ && *rest_ == CurrentStamp()) return;
  rest_.reset();
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0) {
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0)) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
          float speed = At(velocity_, axis);
          // The target is the nearest in-bounds position, and elasticity_ serves as the smoothing
          // time.
          At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity_, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, axis) = speed;
        } else if (inertia_) {
          // The rate is the fraction of velocity left after one second, independent of frame rate:
          // at 0.135, a speed of 1000 falls to 135.
          At(velocity_, axis) *= std::pow(decelerationRate_, dt);
          // Exponential decay never reaches zero by itself; the cutoff lets the view come to rest.
          if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
          At(position, axis) += At(velocity_, axis) * dt;
        } else {
          At(velocity_, axis) = 0;
        }
      }
      // Corrects the whole tentative move before it is written, so clamped content does not show
      // past an edge.
      if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
      Vector2 newVelocity = (c->anchoredPosition() - prevContentPosition_) / dt;
      // Blends towards the latest speed to smooth out jitter: a 0.02 s frame contributes 20%, and
      // frames of 0.1 s or more replace the value entirely.
      velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.f, dt * 10);
    }
  }
  prevContentPosition_ = c->anchoredPosition();
  NotifyIfChanged();
  // Evaluated after notifying, because a listener may have moved the content or set a velocity.
  if (!dragging_ && velocity_.sqrMagnitude() == 0 && CalculateOffset({}).sqrMagnitude() == 0) {
    rest_ = CurrentStamp();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Pressing on a gliding view stops it, even if no drag follows.
  if (IsLeft(e)) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsLeft(e) || !isActiveAndEnabled() || !content_) return;
  RectTransform::ScreenPointToLocalPointInRectangle(viewport(), e.position, &pointerStartLocalCursor_);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsLeft(e) || !isActiveAndEnabled() || !content_) return;
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  Vector2 localCursor;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(v, e.position, &localCursor)) return;
  // Measured from the start of the drag rather than from the last event, so clamping and
  // resistance do not accumulate.
  Vector2 position = contentStartPosition_ + ViewToContentParent(v, c, localCursor - pointerStartLocalCursor_);
  Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    Bounds2 vb = ViewBounds();
    // The offset has already pulled the content back to the edge; this lets part of the overshoot
    // through. In a view 100 wide with equal scales, an offset of -50 leaves the content about
    // 21.6 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  // The velocity is kept, so LateUpdate can continue the motion as inertia.
  if (IsLeft(e)) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  Vector2 delta = e.scrollDelta;
  // Wheel up shows what is above: the content moves down.
  delta.y *= -1;
  if (vertical_ && !horizontal_) {
    // With a single scroll axis, the stronger wheel direction drives it, so a sideways wheel still
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 ap = content_->anchoredPosition();
  Vector2 position = ap + delta * scrollSensitivity_;
  // Only Clamped is corrected here; an Elastic view may overshoot and is sprung back by
  // LateUpdate.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - ap);
  SetContentAnchoredPosition(position);
}

}  // namespace eng
