/*
 * Finds the graphics of one canvas that lie under a screen point, topmost first. RaycastAll turns
 * the point into world space and starts a Walker at the canvas object, which goes down the
 * hierarchy carrying the parent's rectangle, world matrix and group blocking with it. Hits are
 * numbered in walk order and sorted by that number at the end. Enabled raycasters are kept in a
 * shared registry, from which other code can reach them.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {

// Both the canvas and at least one raycaster must be enabled. If not, the outer walk goes on
// through this object, so its graphics are still found.
bool HasOwnRaycaster(const GameObject* go) {
  Canvas* c = detail::FindExact<Canvas>(go);
  if (!c || !c->enabled()) return false;
  bool any = false;
  detail::ForEachExact<GraphicRaycaster>(go, [&](GraphicRaycaster* r) { any = any || r->enabled(); });
  return any;
}

bool GroupsBlock(const GameObject* go, bool parentBlocks) {
  bool blocks = parentBlocks;
  detail::ForEachExact<CanvasGroup>(go, [&](CanvasGroup* cg) {
    // A group normally can only take blocking away: under a parent that doesn't block, its own
    // true has no effect. With ignoreParentGroups its own value replaces the inherited one.
    if (cg->enabled()) blocks = cg->ignoreParentGroups() ? cg->blocksRaycasts() : blocks && cg->blocksRaycasts();
  });
  return blocks;
}

// Most components met are images, texts or layout parts: tell those apart without a cast.
Graphic* AsGraphic(Component* c) {
  const std::type_info& t = typeid(*c);
  // Comparing addresses matches exact types only. A derived class, or a failed match, falls
  // through to the dynamic_cast, so the shortcuts affect speed and not the result.
  if (&t == &typeid(Image)) return static_cast<Image*>(c);
  if (&t == &typeid(Text)) return static_cast<Text*>(c);
  if (&t == &typeid(RectTransform) || &t == &typeid(Canvas) || &t == &typeid(CanvasGroup) ||
      &t == &typeid(GraphicRaycaster))
    return nullptr;
  return dynamic_cast<Graphic*>(c);
}

// Same map as the Transform's own local matrix; built here so the walk can go top-down.
Affine2D LocalMatrix(const Transform* t) {
  // Only the z rotation is used, and scale applies before it: with scale (2, 1) and a turn of 90
  // degrees, (1, 0) goes to (0, 2) before the translation.
  Vector3 p = t->localPosition(), e = t->localEulerAngles(), s = t->localScale();
  float rad = e.z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine2D m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = p.x;
  m.ty = p.y;
  m.tz = p.z;
  return m;
}

struct Walker {
  const GraphicRaycaster* module;
  Vector2 screenPoint;
  Vector3 worldPoint;
  int depth = 0;
  std::vector<RaycastResult>* out;

  // Rectangles and world maps are carried down, so each object costs the same at any depth.
  void Walk(GameObject* go, bool parentBlocks, bool isRoot, const Rect* parentRect, const Affine2D& parentWorld) {
    if (!go->activeInHierarchy() || go->destroyed()) return;
    if (!isRoot && HasOwnRaycaster(go)) return;  // a nested canvas answers for itself
    bool blocks = GroupsBlock(go, parentBlocks);
    RectTransform* rt = detail::FindExact<RectTransform>(go);
    if (rt) rt->SyncLayout();
    Affine2D world = isRoot ? go->transform()->localToWorld() : parentWorld * LocalMatrix(go->transform());
    Rect rect;
    if (rt) rect = isRoot ? rt->rect() : rt->RectForParentSize(parentRect ? Vector2{parentRect->width, parentRect->height} : Vector2{});
    for (auto& comp : go->components()) {
      Graphic* g = AsGraphic(comp.get());
      if (!g || !g->alive()) continue;
      // Counted before the filters below, so a graphic's depth doesn't depend on whether others
      // take hits.
      int d = depth++;
      if (!blocks || !rt || !g->enabled() || !g->raycastTarget()) continue;
      // An object scaled to almost nothing has no usable inverse matrix and can't be hit.
      if (std::fabs(world.determinant()) < 1e-12f) continue;
      Vector3 local = world.Inverse().Apply(worldPoint);
      if (!rect.Contains({local.x, local.y})) continue;
      RaycastResult r;
      r.gameObject = go;
      r.graphic = g;
      r.module = const_cast<GraphicRaycaster*>(module);
      r.screenPosition = screenPoint;
      r.worldPosition = worldPoint;
      r.depth = d;
      out->push_back(r);
    }
    // Children come after their parent's own graphics and get higher depths, so they win over the
    // parent.
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), blocks, false, rt ? &rect : nullptr, world);
  }
};

}  // namespace

void GraphicRaycaster::Awake() {
  if (!GetComponent<Canvas>())
    LogWarning("GraphicRaycaster on '{}' has no Canvas on its object; it finds nothing", gameObject()->name());
}

void GraphicRaycaster::OnEnable() { detail::UiRegistry<GraphicRaycaster>::Add(this); }
void GraphicRaycaster::OnDisable() { detail::UiRegistry<GraphicRaycaster>::Remove(this); }

Canvas* GraphicRaycaster::canvas() const { return detail::FindExact<Canvas>(gameObject()); }

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> out;
  Canvas* c = canvas();
  if (!isActiveAndEnabled() || !c || !c->isActiveAndEnabled()) return out;
  GameObject* root = c->gameObject();
  if (auto* rt = detail::FindExact<RectTransform>(root)) rt->SyncChain();
  const UiCamera* cam = c->eventCamera();
  Walker w;
  w.module = this;
  w.screenPoint = screenPoint;
  // Without an event camera, screen coordinates serve directly as world coordinates.
  w.worldPoint = cam ? cam->ScreenToWorld(screenPoint) : Vector3{screenPoint.x, screenPoint.y, 0};
  w.out = &out;
  // The walk sees groups from the canvas object down, so those above it are settled here and
  // passed in as the starting value.
  w.Walk(root, !root->parent() || CanvasGroup::AllowsRaycasts(root->parent()), true, nullptr, Affine2D{});
  // Depths of 0, 4 and 7 come out as 7, 4, 0, which lets callers take the first hit as the top
  // one.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  return out;
}

}  // namespace eng
