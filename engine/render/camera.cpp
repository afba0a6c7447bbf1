/*
 * Converts points between world, viewport and screen space for an axis-aligned view, and keeps the
 * list of enabled cameras. Both screen conversions go through the viewport ones, which scale by
 * viewWidth and viewHeight, so size, aspect and pixel rectangle affect them all. OnEnable and
 * OnDisable maintain the shared list that main() and allCameras() walk.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/screen.h"

namespace eng {

namespace {
// Kept in creation order, so the first main camera is the oldest one.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> list;
  return list;
}
// Must run before a walk that dereferences entries, since the loops in main() and allCameras()
// don't test them. The order of the remaining cameras is kept.
void Prune() { std::erase_if(Enabled(), [](const Ref<Camera>& r) { return !r; }); }
}  // namespace

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Zero doubles as "no override", so a zero, negative or NaN aspect goes back to the pixel ratio.
void Camera::set_aspect(float a) { aspectOverride_ = a > 0 ? a : 0; }

// At least one pixel in each direction, because aspect() and ScreenToWorldPoint divide by these
// sizes.
int Camera::pixelWidth() const { return std::max(1, Mathf::RoundToInt(rect_.width * static_cast<float>(Screen::width()))); }
int Camera::pixelHeight() const {
  return std::max(1, Mathf::RoundToInt(rect_.height * static_cast<float>(Screen::height())));
}

Rect Camera::viewRect() const {
  Vector3 p = transform()->position();
  float w = viewWidth(), h = viewHeight();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// Viewport 0.5 is the camera's own position. With orthographicSize 5 and aspect 2 the view is 20
// by 10, so (1, 0.5) lies 10 units right of the camera and level with it.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 p = transform()->position();
  return {p.x + (v.x - 0.5f) * viewWidth(), p.y + (v.y - 0.5f) * viewHeight(), p.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector3 p = transform()->position();
  return {(w.x - p.x) / viewWidth() + 0.5f, (w.y - p.y) / viewHeight() + 0.5f, w.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  // Pixel offset of the camera's rectangle. On a 1920-wide screen with rect x 0.5 and width 0.5,
  // x0 is 960, and screen x 1440 becomes viewport 0.5.
  float x0 = rect_.x * static_cast<float>(Screen::width());
  float y0 = rect_.y * static_cast<float>(Screen::height());
  Vector3 v{(s.x - x0) / static_cast<float>(pixelWidth()), (s.y - y0) / static_cast<float>(pixelHeight()), s.z};
  return ViewportToWorldPoint(v);
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 v = WorldToViewportPoint(w);
  float x0 = rect_.x * static_cast<float>(Screen::width());
  float y0 = rect_.y * static_cast<float>(Screen::height());
  return {x0 + v.x * static_cast<float>(pixelWidth()), y0 + v.y * static_cast<float>(pixelHeight()), v.z};
}

Camera* Camera::main() {
  Prune();
  for (auto& r : Enabled())
    if (r->CompareTag("MainCamera") && r->isActiveAndEnabled()) return r.get();
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  Prune();
  std::vector<Camera*> out;
  for (auto& r : Enabled())
    if (r->isActiveAndEnabled()) out.push_back(r.get());
  return out;
}

void Camera::OnEnable() {
  Prune();
  auto& list = Enabled();
  if (std::any_of(list.begin(), list.end(), [this](const Ref<Camera>& r) { return r.get() == this; })) return;
  // Inserts before the first larger instance ID, so a re-enabled camera returns to its old place
  // instead of the end: 5 goes between 3 and 9.
  auto at = std::find_if(list.begin(), list.end(),
                         [this](const Ref<Camera>& r) { return r->GetInstanceID() > GetInstanceID(); });
  list.insert(at, Ref<Camera>(this));
}

void Camera::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

void Camera::ReadFields(FieldReader& r) {
  // Read into locals first so that the setters' limits also apply to loaded values.
  float size = orthographicSize_, aspect = aspectOverride_;
  r.Read("orthographicSize", size);
  r.Read("aspect", aspect);
  set_orthographicSize(size);
  set_aspect(aspect);
  r.Read("backgroundColor", backgroundColor_);
  r.Read("cullingMask", cullingMask_);
  r.Read("depth", depth_);
  if (r.Has("rect")) {
    std::vector<float> v;
    r.Read("rect", v);
    if (v.size() != 4 || v[2] <= 0 || v[3] <= 0) r.Fail("rect", "expected [x, y, width, height] with a positive size");
    rect_ = {v[0], v[1], v[2], v[3]};
  }
}

}  // namespace eng
