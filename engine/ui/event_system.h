#pragma once
// Turns eng::Input into pointer events on interface objects. Runs once per frame right after
// the input snapshot (InstallUi), before any Update, so game code sees this frame's routing.
//
// Touches are routed when there are any (each finger its own pointer, id = finger id);
// otherwise the real mouse is (pointer ids -1 left, -2 right, -3 middle). Per pointer:
// enter / exit as it moves over objects, down and up at press and release, a click when
// released over the object that took the press (clickCount counts presses on the same object
// less than 0.3 s of unscaled time apart), begin drag once the pointer has moved
// pixelDragThreshold pixels from the press, drag while it moves, end drag (and drop) at the
// release, and scroll for the mouse wheel.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace eng {

class EventSystem : public Component {
 public:
  ENG_COMPONENT(EventSystem)
  static constexpr float kDoubleClickTime = 0.3f;

  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  // The event system in use: the first one enabled, or null.
  static EventSystem* current();
  static void set_current(EventSystem* es);

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void set_pixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

  // Every interface graphic under the point on every canvas, top first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // Whether the pointer is over an interface object. Without an id: the mouse or any finger.
  // A finger lifted this frame still counts for this frame.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  // The tracked state of a pointer, or null.
  const PointerEventData* GetPointerData(int pointerId) const;

  // One round of routing; the UI hook calls it each frame.
  void Process();

 private:
  struct Pointer {
    PointerEventData data;
    bool active = false;   // finger on the screen / tracked mouse button
    bool releasedThisFrame = false;
  };
  // Runtime state: copies of the component start with none.
  struct PointerTable {
    std::map<int, Pointer> map;
    PointerTable() = default;
    PointerTable(const PointerTable&) {}
    PointerTable& operator=(const PointerTable&) { return *this; }
  };

  Pointer& GetPointer(int id);
  void ProcessTouches();
  void ProcessMouse();
  void Raycast(PointerEventData& data) const;
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void ClearPointers();
  void ReleaseVanished(const std::vector<int>& present);

  int pixelDragThreshold_ = 10;
  PointerTable pointers_;
  Vector2 lastMousePosition_;
  bool mouseSeen_ = false;
  bool processing_ = false;
  bool clearPending_ = false;  // disabled by a handler: the table goes once routing is done
};

}  // namespace eng
