#include "engine/anim/animated_component.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace eng {

namespace {
struct Deferred {
  Ref<Component> owner;
  std::function<void()> fn;
};
struct Registry {
  std::vector<Animated*> list;  // creation order; removed ones are nulled while iterating
  int iterating = 0;
  bool holes = false;
  std::vector<Deferred> afterPass;  // queued during the pass
  std::vector<Deferred> running;    // being run; kept to reuse its storage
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

void Animated::AfterPass(Component* owner, std::function<void()> fn) {
  if (!owner || !fn) return;
  Registry& r = Reg();
  if (r.iterating == 0) {
    World::Get().Guard(owner, "after animation", fn);
    return;
  }
  r.afterPass.push_back({Ref<Component>(owner), std::move(fn)});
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
  if (r.iterating > 0) return;
  if (r.holes) {
    std::erase(r.list, nullptr);
    r.holes = false;
  }
  // Outside the pass now: what these calls queue runs at once.
  r.running.swap(r.afterPass);
  for (Deferred& d : r.running)
    if (Component* c = d.owner.get()) w.Guard(c, "after animation", d.fn);
  r.running.clear();
}

}  // namespace eng
