#pragma once
// Root of an interface tree. Its render mode decides how its rectangles reach the screen:
//  - ScreenSpaceOverlay: drawn over everything; sized to the screen; world units are pixels.
//  - ScreenSpaceCamera: sized to the screen and placed in front of a camera (worldCamera);
//    without a camera it behaves as an overlay.
//  - WorldSpace: an object in the world with its own rectangle size; screen points reach it
//    through worldCamera (or the main camera).
// Canvases are ordered by (overlay above the others, sorting layer, sorting order); later
// ones win ties.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_camera.h"

namespace eng {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  ENG_COMPONENT(Canvas)
  void ReadFields(FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A nested canvas takes its root's render mode.
  RenderMode renderMode() const;
  void set_renderMode(RenderMode m);
  bool isScreenSpace() const { return renderMode() != RenderMode::WorldSpace; }

  Component* worldCamera() const { return worldCamera_.get(); }
  void set_worldCamera(Component* camera);
  // A camera given directly wins over worldCamera.
  void set_uiCamera(std::shared_ptr<UiCamera> camera);
  // The camera screen points go through: none for overlays (and camera mode without a camera).
  const UiCamera* eventCamera() const;

  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float d) { planeDistance_ = d; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int o) { sortingOrder_ = o; }
  // A nested canvas sorts on its own only with overrideSorting; otherwise it draws with its root.
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool v) { overrideSorting_ = v; }

  // Pixels per canvas unit of a screen-space root (a CanvasScaler on the object decides it
  // when enabled).
  float scaleFactor() const;
  void set_scaleFactor(float s);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose sorting this one uses (itself when root or overriding).
  const Canvas* sortingCanvas() const;
  // Size of a screen-space root in canvas units: the screen size divided by the scale factor.
  Vector2 canvasSize() const;
  // Places a screen-space root's Transform (pivot at the screen centre, scaled to pixels).
  void DriveTransform();

  // Sort key across canvases: larger draws (and takes pointer hits) on top.
  struct SortKey {
    int overlay = 0;
    int layer = 0;
    int order = 0;
    auto operator<=>(const SortKey&) const = default;
  };
  SortKey sortKey() const;

  // Turns a camera component (a render Camera, say) into the interface's camera view; called
  // with null to ask for the main camera. The default takes components that implement UiCamera.
  static void SetCameraResolver(std::function<const UiCamera*(Component*)> resolver);
  // Order of sorting layers (the render module's list); the default ranks every layer 0.
  static void SetSortingLayerRank(std::function<int(const std::string&)> rank);
  static int SortingLayerRank(const std::string& layer);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Component> worldCamera_;
  Ref<GameObject> worldCameraObject_;  // from data: the object that carries the camera
  std::shared_ptr<UiCamera> uiCamera_;
  float planeDistance_ = 100;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
};

}  // namespace eng
