#pragma once
// A viewport over a larger content rectangle that the pointer drags (and the wheel scrolls).
// Normalized positions run from 0 (content's left / bottom edge at the viewport's) to 1
// (right / top edge at the viewport's). onValueChanged fires whenever the normalized position
// changes, whether by dragging, inertia or a programmatic set.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace eng {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ENG_COMPONENT(ScrollRect)
  enum class MovementType { Unrestricted, Elastic, Clamped };

  void ReadFields(FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  UiEvent<Vector2> onValueChanged;

  RectTransform* content() const { return content_.get(); }
  void set_content(RectTransform* c);
  // Defaults to the scroll view's own rectangle.
  RectTransform* viewport() const;
  void set_viewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float r) { decelerationRate_ = r; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void set_scrollSensitivity(float s) { scrollSensitivity_ = s; }
  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {}; }

  // Values are clamped to [0, 1]; setting moves the content.
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void set_normalizedPosition(Vector2 v);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds2 ViewBounds() const;
  Bounds2 ContentBounds() const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // Shift that brings the content back inside the view (zero when unrestricted).
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void NotifyIfChanged();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 prevContentPosition_;
  Vector2 lastNotified_{-1, -1};
  bool notifiedOnce_ = false;
  // What a late update found at rest (nothing to move, nothing new to report): while the
  // rectangles, the layout and the settings stay as they were, later ones have nothing to
  // do. A copy's rectangles are others, so it never matches the original's.
  struct RestStamp {
    const RectTransform* content = nullptr;
    const RectTransform* view = nullptr;
    unsigned contentVersion = 0, viewVersion = 0, generation = 0;
    bool horizontal = false, vertical = false;
    MovementType movement = MovementType::Unrestricted;
    bool operator==(const RestStamp&) const = default;
  };
  // Null rectangles when the scroll view lacks one.
  RestStamp CurrentStamp() const;
  std::optional<RestStamp> rest_;
};

}  // namespace eng
