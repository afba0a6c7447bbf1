/*
 * Fits the picture into the window and builds the maps between window, engine screen, world and
 * viewport pixels. Letterbox decides the rectangle; the other functions rely on its offset or
 * height to flip y.
 */
#include "engine/desktop/viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

namespace eng {

Viewport Letterbox(int windowWidth, int windowHeight, float aspect) {
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  // Written as a negation so that NaN also falls back to the whole window.
  if (!(aspect > 0)) return {0, 0, windowWidth, windowHeight};
  Viewport v;
  const float windowAspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
  if (windowAspect > aspect) {
    v.h = windowHeight;
    // A 1920 x 1080 window with aspect 4/3 gives a width of 1440, leaving bars of 240 on both
    // sides.
    v.w = std::clamp(static_cast<int>(std::lround(static_cast<float>(windowHeight) * aspect)), 1, windowWidth);
  } else {
    v.w = windowWidth;
    v.h = std::clamp(static_cast<int>(std::lround(static_cast<float>(windowWidth) / aspect)), 1, windowHeight);
  }
  v.x = (windowWidth - v.w) / 2;
  v.y = (windowHeight - v.h) / 2;
  return v;
}

Vector2 WindowToScreen(Vector2 window, const Viewport& v) {
  return {window.x - static_cast<float>(v.x), static_cast<float>(v.h) - (window.y - static_cast<float>(v.y))};
}

Affine2D WorldToPixels(const Camera& camera, int viewportHeight) {
  Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
  Vector3 ex = camera.WorldToScreenPoint({1, 0, 0}) - o;
  Vector3 ey = camera.WorldToScreenPoint({0, 1, 0}) - o;
  Affine2D m;
  m.a = ex.x;
  // Both y terms change sign and ty is taken from the height, which folds the flip to y down into
  // the matrix.
  m.b = -ex.y;
  m.c = ey.x;
  m.d = -ey.y;
  m.tx = o.x;
  m.ty = static_cast<float>(viewportHeight) - o.y;
  return m;
}

Affine2D ScreenToPixelsMap(int viewportHeight) {
  Affine2D m;
  m.d = -1;
  m.ty = static_cast<float>(viewportHeight);
  return m;
}

}  // namespace eng
