#pragma once
// One finger on the screen, as seen in the current frame.
#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;    // where the finger first touched
  Vector2 deltaPosition;  // movement since the previous frame
  float deltaTime = 0;    // unscaled seconds since the touch last changed
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
