#pragma once
// Where the game's picture sits in the window and how points move between the window, the
// engine's screen (pixels, origin bottom-left, y up) and the drawing surface (pixels of the
// viewport, origin top-left, y down).
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

class Camera;

struct Viewport {
  int x = 0, y = 0, w = 1, h = 1;  // output pixels within the window
  bool operator==(const Viewport&) const = default;
};

// The largest rectangle of the given aspect (width over height) centred in the window; the
// bars left over are drawn black. Never smaller than 1 x 1.
Viewport Letterbox(int windowWidth, int windowHeight, float aspect);

// A window position (output pixels, y down) as an engine screen point. Points on the bars
// map outside [0, w) x [0, h).
Vector2 WindowToScreen(Vector2 window, const Viewport& viewport);

// Engine screen point to viewport pixels.
inline Vector2 ScreenToPixels(Vector2 screen, int viewportHeight) {
  return {screen.x, static_cast<float>(viewportHeight) - screen.y};
}

// World x, y to viewport pixels through the camera (an orthographic camera is affine).
Affine2D WorldToPixels(const Camera& camera, int viewportHeight);
// Engine screen points to viewport pixels.
Affine2D ScreenToPixelsMap(int viewportHeight);

}  // namespace eng
