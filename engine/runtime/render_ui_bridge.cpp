/*
 * Gives canvases a way to map points through a render Camera and to rank their sorting layers. The
 * resolver turns a component into a UiCamera, wrapping a Camera in a CameraView that is created
 * once and reused while the camera lives.
 */
#include "engine/runtime/render_ui_bridge.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_camera.h"

namespace eng {

namespace {

// Holds a Ref, so a view may outlive its camera; coordinates then pass through unconverted.
class CameraView : public UiCamera {
 public:
  explicit CameraView(Camera* c) : camera_(c) {}
  Vector2 WorldToScreen(Vector3 world) const override {
    if (Camera* c = camera_.get()) return c->WorldToScreenPoint(world);
    return {world.x, world.y};
  }
  Vector3 ScreenToWorld(Vector2 screen) const override {
    if (Camera* c = camera_.get()) return c->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {screen.x, screen.y, 0};
  }
  Camera* camera() const { return camera_.get(); }
  bool gone() const { return !camera_; }

 private:
  Ref<Camera> camera_;
};

// One view per camera, dropped once its camera is gone.
const UiCamera* ViewOf(Camera* c) {
  // Owned by pointer so that a view handed out keeps its address when the vector grows.
  static std::vector<std::unique_ptr<CameraView>> views;
  if (!c) return nullptr;
  for (auto& v : views)
    if (v->camera() == c) return v.get();
  // Dead views are dropped only when a new one is needed, so a view's pointer must not be kept
  // after its camera is gone.
  std::erase_if(views, [](const std::unique_ptr<CameraView>& v) { return v->gone(); });
  views.push_back(std::make_unique<CameraView>(c));
  return views.back().get();
}

}  // namespace

void InstallRenderUiBridge() {
  Canvas::SetCameraResolver([](Component* c) -> const UiCamera* {
    if (!c) return ViewOf(Camera::main());
    // A component that is itself a UiCamera is used directly; one that is neither that nor a
    // Camera resolves to null.
    if (auto* view = dynamic_cast<const UiCamera*>(c)) return view;
    return ViewOf(dynamic_cast<Camera*>(c));
  });
  Canvas::SetSortingLayerRank([](const std::string& layer) { return SortingLayers::DrawIndexOf(layer); });
}

}  // namespace eng
