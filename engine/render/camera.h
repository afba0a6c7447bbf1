#pragma once
// An orthographic camera looking down -z at the x/y plane. Screen coordinates are pixels
// with the origin at the bottom-left; viewport coordinates run from 0 to 1 over the camera's
// rectangle. The camera's rotation and scale are not applied.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera : public Component {
 public:
  ENG_COMPONENT(Camera)

  // Half the height of the view, in world units.
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float s) { orthographicSize_ = s > 1e-4f ? s : 1e-4f; }
  // Width over height: from the pixel size unless set.
  float aspect() const;
  void set_aspect(float a);
  void ResetAspect() { aspectOverride_ = 0; }

  // Part of the screen the camera draws to, normalized (default: all of it).
  Rect rect() const { return rect_; }
  void set_rect(Rect r) { rect_ = r; }
  int pixelWidth() const;
  int pixelHeight() const;

  // Size of the view in world units: 2 * orthographicSize * aspect by 2 * orthographicSize.
  float viewWidth() const { return 2 * orthographicSize_ * aspect(); }
  float viewHeight() const { return 2 * orthographicSize_; }
  // The view's world rectangle at the camera's position.
  Rect viewRect() const;

  // z of a screen point is the distance in front of the camera; it becomes camera z + that.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color c) { backgroundColor_ = c; }
  // Bit per object layer; objects on a cleared bit are not drawn by this camera.
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int m) { cullingMask_ = m; }
  bool Culls(int layer) const { return layer < 0 || layer > 31 || ((cullingMask_ >> layer) & 1) == 0; }
  // Cameras draw in increasing depth.
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }

  // The first enabled camera on an object tagged "MainCamera" (in creation order), or null.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();

  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float aspectOverride_ = 0;  // 0: from the pixel size
  Rect rect_{0, 0, 1, 1};
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
  int cullingMask_ = -1;
  float depth_ = 0;
};

}  // namespace eng
