/*
 * Settles which canvas rules an interface tree and derives camera, scale, placement and sort order
 * from it. Nested canvases walk up their parents, passing over disabled canvases, and take render
 * mode and camera from the outermost one. Two replaceable functions, shared by all canvases,
 * supply camera views and sorting layer ranks. Changes that affect layout bump a shared generation
 * counter.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {
// Created on first use, so it can be set even while other static objects are being initialised.
std::function<const UiCamera*(Component*)>& Resolver() {
  static std::function<const UiCamera*(Component*)> r;
  return r;
}
std::function<int(const std::string&)>& LayerRank() {
  static std::function<int(const std::string&)> r;
  return r;
}
// Without a resolver, the component itself has to implement UiCamera; otherwise the result is
// null.
const UiCamera* Resolve(Component* c) {
  if (Resolver()) return Resolver()(c);
  return dynamic_cast<const UiCamera*>(c);
}
const EnumNames<RenderMode> kRenderModes{{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                          {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                          {"WorldSpace", RenderMode::WorldSpace}}};
}  // namespace

void Canvas::ReadFields(FieldReader& r) {
  r.ReadEnum("renderMode", renderMode_, kRenderModes);
  r.ReadRef("worldCamera", worldCameraObject_);
  r.Read("planeDistance", planeDistance_);
  r.Read("sortingLayerName", sortingLayerName_);
  r.Read("sortingOrder", sortingOrder_);
  r.Read("overrideSorting", overrideSorting_);
  r.Read("scaleFactor", scaleFactor_);
  if (scaleFactor_ <= 0) r.Fail("scaleFactor", "must be above 0");
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Root lookup ignores disabled canvases, so switching one on or off can change the root of the
// canvases beneath it.
void Canvas::OnEnable() { detail::BumpLayoutGeneration(); }
void Canvas::OnDisable() { detail::BumpLayoutGeneration(); }

void Canvas::set_renderMode(RenderMode m) {
  renderMode_ = m;
  detail::BumpLayoutGeneration();
}

void Canvas::set_worldCamera(Component* camera) {
  worldCamera_ = camera;
  detail::BumpLayoutGeneration();
}

void Canvas::set_uiCamera(std::shared_ptr<UiCamera> camera) {
  uiCamera_ = std::move(camera);
  detail::BumpLayoutGeneration();
}

void Canvas::set_scaleFactor(float s) {
  scaleFactor_ = s;
  detail::BumpLayoutGeneration();
}

bool Canvas::isRootCanvas() const {
  GameObject* go = gameObject();
  for (GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
    if (Canvas* c = detail::FindExact<Canvas>(g); c && c->enabled()) return false;
  return true;
}

// Does not stop at the first match: each enabled canvas further up replaces the previous one, so
// the outermost wins.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  GameObject* go = gameObject();
  for (GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
    if (Canvas* c = detail::FindExact<Canvas>(g); c && c->enabled()) root = c;
  return root;
}

// Climbs one enabled canvas at a time and stops at the first that overrides sorting or is the
// root. With A over B over C, C sorts with B if B overrides, else with A.
const Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting_ || isRootCanvas()) return this;
  GameObject* go = gameObject();
  for (GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
    if (Canvas* c = detail::FindExact<Canvas>(g); c && c->enabled()) return c->sortingCanvas();
  return this;
}

RenderMode Canvas::renderMode() const { return rootCanvas()->renderMode_; }

// Sources are tried in order: the camera given directly, the component, then the first component
// on the object from data that yields a view. All are read from the root; a nested canvas's own
// camera settings are not consulted.
const UiCamera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root->uiCamera_) return root->uiCamera_.get();
  if (Component* c = root->worldCamera_.get())
    if (const UiCamera* cam = Resolve(c)) return cam;
  if (GameObject* go = root->worldCameraObject_.get())
    for (auto& c : go->components())
      if (const UiCamera* cam = Resolve(c.get())) return cam;
  // A world-space canvas without a camera of its own is seen through the main camera.
  if (root->renderMode_ == RenderMode::WorldSpace && Resolver()) return Resolver()(nullptr);
  return nullptr;
}

float Canvas::scaleFactor() const {
  float s = scaleFactor_;
  if (auto* scaler = detail::FindExact<CanvasScaler>(gameObject()); scaler && scaler->enabled())
    s = scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  // The floor keeps divisions by the factor, as in canvasSize, finite.
  return s > 1e-4f ? s : 1e-4f;
}

// A 1920 by 1080 screen at scale factor 2 gives 960 by 540 units. A world-space canvas uses its
// own rectangle's size instead.
Vector2 Canvas::canvasSize() const {
  if (!isScreenSpace()) {
    auto* rt = detail::FindExact<RectTransform>(gameObject());
    return rt ? rt->sizeDelta() : Vector2{};
  }
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::DriveTransform() {
  GameObject* go = gameObject();
  if (!go || !isRootCanvas() || !isScreenSpace()) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector3 pos{w / 2, h / 2, 0};
  float scale = scaleFactor();
  if (const UiCamera* cam = eventCamera()) {
    Vector3 centre = cam->ScreenToWorld({w / 2, h / 2});
    Vector3 edge = cam->ScreenToWorld({w, h / 2});
    // Measures world units per pixel from the screen centre to its right edge. On a 1920 pixel
    // wide screen, points 9.6 units apart give 9.6 / 960 = 0.01, so a scale factor of 2 becomes a
    // scale of 0.02.
    float unitsPerPixel = (edge.x - centre.x) / (w / 2);
    // If both points coincide in x the scale would collapse to zero, so the pixel placement is
    // kept.
    if (std::fabs(unitsPerPixel) > 1e-9f) {
      pos = centre;
      scale *= unitsPerPixel;
    }
  }
  Transform* t = go->transform();
  // Written only on a difference, so repeated calls leave a settled transform untouched.
  if (!(t->position() == pos)) t->set_position(pos);
  Vector3 s{scale, scale, 1};
  if (!(t->localScale() == s)) t->set_localScale(s);
  if (t->localEulerAngles().z != 0) t->set_localEulerAngles({0, 0, 0});
}

// Fields compare in declaration order: overlay, then layer, then order, so an overlay beats any
// layer. Camera mode without a camera counts as an overlay. Layer and order come from the sorting
// canvas, not necessarily this one.
Canvas::SortKey Canvas::sortKey() const {
  const Canvas* sc = sortingCanvas();
  SortKey k;
  k.overlay = isScreenSpace() && eventCamera() == nullptr ? 1 : 0;
  k.layer = SortingLayerRank(sc->sortingLayerName_);
  k.order = sc->sortingOrder_;
  return k;
}

void Canvas::SetCameraResolver(std::function<const UiCamera*(Component*)> resolver) {
  Resolver() = std::move(resolver);
}

void Canvas::SetSortingLayerRank(std::function<int(const std::string&)> rank) { LayerRank() = std::move(rank); }

int Canvas::SortingLayerRank(const std::string& layer) { return LayerRank() ? LayerRank()(layer) : 0; }

}  // namespace eng
