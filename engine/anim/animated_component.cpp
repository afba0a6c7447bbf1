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
  int iterating = 0;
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
// Holes keep their order, so the list stays sorted by it.
std::vector<Registry::Entry>::iterator FirstAtOrAfter(Registry& r, unsigned long long order) {
  return std::lower_bound(r.active.begin(), r.active.end(), order,
                          [](const Registry::Entry& e, unsigned long long o) { return e.order < o; });
}
}  // namespace

Animated::Animated(Component* self) : self_(self), order_(Reg().nextOrder++) {}

Animated::~Animated() {
  if (!listed_) return;
  Registry& r = Reg();
  auto it = FirstAtOrAfter(r, order_);
  for (; it != r.active.end() && it->order == order_; ++it)
    if (it->animated == this) {
      it->animated = nullptr;
      r.activeHoles = true;
    }
}

void Animated::Wake() {
  if (listed_) return;
  Registry& r = Reg();
  auto it = FirstAtOrAfter(r, order_);
  const size_t at = static_cast<size_t>(it - r.active.begin());
  r.active.insert(it, {order_, this});
  // A walk under way keeps its place: one that joins behind it is visited next frame.
  for (size_t* cursor : r.cursors)
    if (at <= *cursor) ++*cursor;
  listed_ = true;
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
