#pragma once
// State of one pointer (the mouse or a finger) as the event system tracks it; handed to every
// pointer handler.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/raycast_result.h"

namespace eng {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  // -1, -2, -3: mouse left, right, middle; fingers use their finger id.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;           // movement since the previous frame
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;      // 2 for the second press of a double click
  float clickTime = 0;     // unscaled time of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;

  Ref<GameObject> pointerEnter;     // object the pointer is over (the hit graphic's object)
  Ref<GameObject> pointerPress;     // object that took the press
  Ref<GameObject> rawPointerPress;  // object under the pointer at the press
  Ref<GameObject> lastPress;        // object of the previous press
  Ref<GameObject> pointerDrag;      // object that takes drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // objects that were sent an enter and no exit yet

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
  void Use() { used = true; }
};

}  // namespace eng
