#pragma once
// Delivery of pointer events to handler components.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/event_handlers.h"

namespace eng {

class ExecuteEvents {
 public:
  // Whether the object has an active and enabled component implementing H.
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || go->destroyed() || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }

  // The first object from go upwards that can handle H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }

  // Calls fn(handler) on every active and enabled H of the object; false when there was none.
  // A handler that throws is logged and the others still run.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& fn, const char* what = "pointer event") {
    if (!go || go->destroyed() || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      any = true;
      World::Get().Guard(c, what, [&] { fn(dynamic_cast<H*>(c)); });
    }
    return any;
  }

  // Execute on the first handler from go upwards; returns the object that handled it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn, const char* what = "pointer event") {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn, what);
    return target;
  }
};

}  // namespace eng
