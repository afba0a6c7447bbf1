/*
 * Builds a flat list of visible graphics in painting order. Canvases with their own sorting are
 * ordered first, then each is walked with parents before children. The items hold plain pointers,
 * so the list must not outlive the graphics and canvases.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

bool StartsOwnSorting(const GameObject* go) {
  Canvas* c = go->GetComponent<Canvas>();
  return c && c->enabled() && c->sortingCanvas() == c;
}

void Collect(GameObject* go, const Canvas* canvas, bool isRoot, std::vector<UiDrawItem>& out) {
  if (!go->activeInHierarchy() || go->destroyed()) return;
  // A nested canvas of this kind gets its own walk, so entering it here would list its graphics
  // twice. The root is exempt, or each walk would end at once.
  if (!isRoot && StartsOwnSorting(go)) return;
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    UiDrawItem item;
    item.graphic = g;
    item.canvas = canvas;
    item.color = g->drawColor();
    // Skips this graphic only; the children are still visited and judged by their own colour.
    if (item.color.a <= 0) continue;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const UiCamera* cam = rt->eventCamera();
    for (int i = 0; i < 4; ++i) item.corners[i] = RectTransform::WorldToScreenPoint(cam, corners[i]);
    out.push_back(item);
  }
  for (GameObject* child : go->children()) Collect(child, canvas, false, out);
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->enabled() && c->sortingCanvas() == c) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortKey() != b->sortKey()) return a->sortKey() < b->sortKey();
    // Breaks ties by ID, so canvases with equal keys keep their order whatever order the search
    // returns.
    return a->GetInstanceID() < b->GetInstanceID();
  });
  std::vector<UiDrawItem> out;
  for (Canvas* c : canvases) Collect(c->gameObject(), c, true, out);
  return out;
}

}  // namespace eng
