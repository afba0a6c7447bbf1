#pragma once
// The input state of the current frame: keys, mouse and touches. It changes only at the
// start of a frame (InstallInput puts the snapshot first in the frame), so every component
// sees the same state for the whole frame and down / up flags last exactly one frame.
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace eng {

class Input {
 public:
  // Keys (mouse buttons count as Mouse0..Mouse2).
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // Mouse: position in screen pixels (origin bottom-left, y up); button 0 left, 1 right, 2 middle.
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // True once a real mouse event has arrived (not one made up from touches).
  static bool mousePresent();

  // Touches of this frame in the order they began; an ended touch is listed for the frame it ends.
  static int touchCount();
  // Out of range: logged, and a default touch is returned.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return touchSupported_; }
  static void set_touchSupported(bool v) { touchSupported_ = v; }

  // When on (the default), the first finger also drives the mouse position and left button.
  static bool simulateMouseWithTouches() { return simulateMouseWithTouches_; }
  static void set_simulateMouseWithTouches(bool v) { simulateMouseWithTouches_ = v; }

  // Applies the queued events of InputFeed; called once per frame by the input hook.
  static void Update();
  // Forgets every held key, button and touch and the queued events, and restores the
  // defaults of touchSupported and simulateMouseWithTouches (between tests).
  static void Reset();

 private:
  static inline bool touchSupported_ = true;
  static inline bool simulateMouseWithTouches_ = true;
};

// Puts the input snapshot at the start of every frame. Idempotent.
void InstallInput();

}  // namespace eng
