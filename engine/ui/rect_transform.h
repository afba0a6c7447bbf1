#pragma once
// Layout rectangle of an interface object, kept beside its Transform.
//
// The rectangle is placed relative to the parent's rectangle by anchors (fractions of the
// parent rectangle), a pivot (fraction of its own rectangle) and an anchored position (pivot
// offset from the anchor reference point); its size is the anchors' span plus sizeDelta.
// The root of a screen-space canvas is sized to the screen (divided by the scale factor)
// and its Transform is placed so that world positions under an overlay canvas are screen
// pixels.
//
// The Transform stays the object's real placement: the rectangle writes the local position
// that its anchored position implies, and if code moves the Transform directly the anchored
// position follows it (both views stay consistent, as usual engines keep them).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas;
class UiCamera;

class RectTransform final : public Component {
 public:
  ENG_COMPONENT(RectTransform)
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Bottom, Top };

  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const;
  Vector2 sizeDelta() const;
  Vector2 anchoredPosition() const;
  void set_anchorMin(Vector2 v);
  void set_anchorMax(Vector2 v);
  void set_pivot(Vector2 v);
  void set_sizeDelta(Vector2 v);
  void set_anchoredPosition(Vector2 v);
  // Corners of the rectangle relative to the anchor corners.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(Vector2 v);
  void set_offsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in its own local space (origin at the pivot).
  Rect rect() const;
  // The same for a given size of the parent rectangle (walks that go top-down know it).
  Rect RectForParentSize(Vector2 parentSize) const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect worldRect() const;
  // Axis-aligned bounds on the screen, in pixels.
  Rect screenRect() const;

  RectTransform* parentRect() const;
  // Nearest enabled canvas at or above this object.
  Canvas* canvas() const;
  // Camera through which screen points reach this rectangle (none for overlay canvases).
  const UiCamera* eventCamera() const;

  // Brings the Transform and the anchored position in line (done every frame by the UI hooks
  // and before any geometry query).
  void SyncLayout();
  // Syncs this rectangle and every one above it.
  void SyncChain() const;
  // The per-frame sync of the UI hooks: every rectangle after a change that can move many
  // (sizes, anchors, canvases, the screen), else only the canvas roots and the rectangles
  // whose Transforms were changed directly since the last call.
  static void SyncChanged();
  // Rectangles the last SyncChanged looked at.
  static size_t lastSyncVisits();

  // Screen point to this rectangle's local space (origin at the pivot). With a null camera the
  // screen point is taken as the world point (overlay canvases). False when the point cannot
  // be mapped (degenerate transform).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const UiCamera* cam,
                                                 Vector2* localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const UiCamera* cam,
                                                 Vector3* worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const UiCamera* cam);
  // Same, with the camera of the rectangle's own canvas.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2* localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  static Vector2 WorldToScreenPoint(const UiCamera* cam, Vector3 world);

 private:
  // Root of a screen-space canvas: size and placement come from the canvas.
  Canvas* DrivingCanvas() const;
  Vector2 AnchorReference() const;
  Vector2 ParentSize() const;
  void PushPosition();
  void SyncNow();
  template <class F>
  void ChangeGeometry(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;
  Vector2 syncedLocal_;        // local position this rectangle last wrote or adopted
  bool synced_ = false;
  bool driven_ = false;  // placed by its canvas at the last sync
  // Layout generation and Transform version at the last sync; copies start without one.
  struct SyncStamp {
    unsigned generation = 0, version = 0;
    SyncStamp() = default;
    SyncStamp(const SyncStamp&) {}
    SyncStamp& operator=(const SyncStamp&) { return *this; }
  };
  SyncStamp stamp_;
  bool anchoredPositionGiven_ = false;  // set in data or code: wins over the Transform at first sync
  bool queued_ = false;                 // waiting in the changed list for the next SyncChanged
  static void QueueChanged(Transform* t);
};

}  // namespace eng
