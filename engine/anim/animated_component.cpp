#include "engine/anim/animated_component.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace eng {

namespace {
struct Registry {
  std::vector<Animated*> list;  // creation order; removed ones are nulled while iterating
  int iterating = 0;
  bool holes = false;
};
// Never destroyed: components of the static world unregister while it is torn down at exit,
// which may come after the destructors of this file's statics.
Registry& Reg() {
  static Registry* r = new Registry;
  return *r;
}
}  // namespace

Animated::Animated(Component* self) : self_(self) { Reg().list.push_back(this); }

Animated::~Animated() {
  Registry& r = Reg();
  auto it = std::find(r.list.begin(), r.list.end(), this);
  if (it == r.list.end()) return;
  if (r.iterating > 0) {
    *it = nullptr;
    r.holes = true;
  } else {
    r.list.erase(it);
  }
}

size_t Animated::registeredCount() {
  const auto& l = Reg().list;
  return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](auto* c) { return c != nullptr; }));
}

void Animated::AdvanceAll() {
  Registry& r = Reg();
  World& w = World::Get();
  ++r.iterating;
  // Components created by a listener during this pass wait for the next frame.
  const size_t n = r.list.size();
  for (size_t i = 0; i < n; ++i) {
    Animated* a = r.list[i];
    if (!a) continue;
    Component* c = a->self_;
    if (!c->awoken() || !c->isActiveAndEnabled() || c->gameObject()->isAsset()) continue;
    w.Guard(c, "animation", [a] { a->AnimationStep(); });
  }
  --r.iterating;
  if (r.iterating == 0 && r.holes) {
    std::erase(r.list, nullptr);
    r.holes = false;
  }
}

}  // namespace eng
