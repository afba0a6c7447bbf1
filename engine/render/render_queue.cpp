/*
 * Builds the list of renderers to draw: Collect walks the world's objects, drops those that are
 * inactive, culled or hidden, and hands the rest to Sort. DrawsBefore uses the same key and
 * comparison as Sort, so the two agree.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace eng {

namespace {
struct Key {
  int layer;
  int order;
  float z;
};
Key KeyOf(const Renderer* r) {
  // A layer name that is not in the list gets the index of "Default", so such renderers mix with
  // the default ones.
  return {SortingLayers::DrawIndexOf(r->sortingLayerName()), r->sortingOrder(), r->transform()->position().z};
}
bool Before(const Key& a, const Key& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.z > b.z;
}
}  // namespace

bool RenderQueue::DrawsBefore(const Renderer* a, const Renderer* b) { return Before(KeyOf(a), KeyOf(b)); }

void RenderQueue::Sort(std::vector<Renderer*>& renderers) {
  // Keys once per renderer: world positions walk the parent chain.
  std::vector<std::pair<Key, Renderer*>> keyed;
  keyed.reserve(renderers.size());
  for (Renderer* r : renderers) keyed.emplace_back(KeyOf(r), r);
  // Compares keys only, not pointers, so renderers with equal keys keep their incoming order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return Before(a.first, b.first); });
  for (size_t i = 0; i < keyed.size(); ++i) renderers[i] = keyed[i].second;
}

std::vector<Renderer*> RenderQueue::Collect(const Camera* camera) {
  std::vector<Renderer*> out;
  for (auto& go : World::Get().objects()) {
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    if (camera && camera->Culls(go->layer())) continue;
    for (Renderer* r : go->GetComponents<Renderer>())
      if (r->enabled() && r->shown()) out.push_back(r);
  }
  Sort(out);
  return out;
}

}  // namespace eng
