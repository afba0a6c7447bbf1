#pragma once
// Enabled components of one kind that the per-frame UI work visits, so it need not search
// the whole world each frame. Entries are weak; destroyed ones drop out.
#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace eng::detail {

template <class T>
class UiRegistry {
 public:
  static void Add(T* c) {
    auto& l = List();
    for (auto& r : l)
      if (r.get() == c) return;
    l.emplace_back(c);
  }
  static void Remove(T* c) {
    std::erase_if(List(), [c](const Ref<T>& r) { return r.get() == c || !r; });
  }
  // Live entries in registration order.
  static std::vector<T*> Snapshot() {
    auto& l = List();
    std::erase_if(l, [](const Ref<T>& r) { return !r; });
    std::vector<T*> out;
    out.reserve(l.size());
    for (auto& r : l) out.push_back(r.get());
    return out;
  }

 private:
  static std::vector<Ref<T>>& List() {
    static std::vector<Ref<T>> list;
    return list;
  }
};

// Bumped by every change that can move rectangles other than the one changed (sizes, anchors,
// canvases, the screen), so an unchanged rectangle can skip its per-frame sync.
unsigned LayoutGeneration();
void BumpLayoutGeneration();

}  // namespace eng::detail
