#pragma once
// What the interface needs from a camera: mapping between world points and screen pixels
// (origin bottom-left, y up). The render module's camera is adapted to this (see
// Canvas::SetCameraResolver), so the interface does not depend on the renderer.
#include "engine/core/math.h"

namespace eng {

class UiCamera {
 public:
  virtual ~UiCamera() = default;
  virtual Vector2 WorldToScreen(Vector3 world) const = 0;
  virtual Vector3 ScreenToWorld(Vector2 screen) const = 0;
};

}  // namespace eng
