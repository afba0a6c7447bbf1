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
  // The phase's list: runnable ones in creation order, and some waiting to be dropped (a
  // null entry keeps its place in the order until the list is compacted).
  struct Entry {
    unsigned long long order;
    Animated* animated;
  };
  std::vector<Entry> active;
  std::vector<size_t*> cursors;  // walks under way over `active`
  bool activeHoles = false;
  unsigned long long nextOrder = 1;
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

Animated::Animated(Component* self) : self_(self), order_(Reg().nextOrder++) { Reg().list.push_back(this); }

Animated::~Animated() {
  Registry& r = Reg();
  if (listed_)
    for (auto& e : r.active)
      if (e.animated == this) {
        e.animated = nullptr;
        r.activeHoles = true;
      }
  auto it = std::find(r.list.begin(), r.list.end(), this);
  if (it == r.list.end()) return;
  if (r.iterating > 0) {
    *it = nullptr;
    r.holes = true;
  } else {
    r.list.erase(it);
  }
}

void Animated::Wake() {
  if (listed_) return;
  Registry& r = Reg();
  auto it = std::lower_bound(r.active.begin(), r.active.end(), order_,
                             [](const Registry::Entry& e, unsigned long long order) { return e.order < order; });
  const size_t at = static_cast<size_t>(it - r.active.begin());
  r.active.insert(it, {order_, this});
  // A walk under way keeps its place: one that joins behind it is visited next frame.
  for (size_t* cursor : r.cursors)
    if (at <= *cursor) ++*cursor;
  listed_ = true;
}

size_t Animated::registeredCount() {
  const auto& l = Reg().list;
  return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](auto* c) { return c != nullptr; }));
}

size_t Animated::listedCount() {
  const auto& l = Reg().active;
  return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](const auto& e) { return e.animated != nullptr; }));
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
  const unsigned long long createdBefore = r.nextOrder;
  size_t i = 0;
  r.cursors.push_back(&i);
  for (; i < r.active.size(); ++i) {
    if (r.active[i].order >= createdBefore) break;
    Animated* a = r.active[i].animated;
    if (!a) continue;
    Component* c = a->self_;
    if (!c->runnable()) {
      // Off the list until it becomes runnable again.
      r.active[i].animated = nullptr;
      a->listed_ = false;
      r.activeHoles = true;
      continue;
    }
    w.Guard(c, "animation", [a] { a->AnimationStep(); });
  }
  r.cursors.pop_back();
  --r.iterating;
  if (r.iterating > 0) return;
  if (r.holes) {
    std::erase(r.list, nullptr);
    r.holes = false;
  }
  if (r.activeHoles) {
    std::erase_if(r.active, [](const Registry::Entry& e) { return e.animated == nullptr; });
    r.activeHoles = false;
  }
  // Outside the pass now: what these calls queue runs at once.
  r.running.swap(r.afterPass);
  for (Deferred& d : r.running)
    if (Component* c = d.owner.get()) w.Guard(c, "after animation", d.fn);
  r.running.clear();
}

}  // namespace eng
