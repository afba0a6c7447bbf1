/*
 * Hands out copies of a template and reuses those that have been deactivated. Whoever takes an
 * instance gives it back by deactivating it, as there is no release call.
 */
#include "game/core/object_pool.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

ObjectPool::ObjectPool(eng::GameObject* t, int count) : templ(t) {
  if (!t) {
    // The pool stays empty, and Get then returns null through Grow.
    eng::LogError("object pool made without a template");
    return;
  }
  for (int i = 0; i < count; ++i) {
    eng::GameObject* go = eng::Instantiate(t);
    go->SetActive(false);
    instances.emplace_back(go);
  }
}

eng::GameObject* ObjectPool::Grow() {
  if (!templ) {
    eng::LogError("object pool cannot grow: its template is gone");
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(templ.get());
  instances.emplace_back(go);
  return go;
}

eng::GameObject* ObjectPool::Get() {
  // A destroyed instance reads empty and is passed over.
  for (auto& r : instances) {
    // The scan runs from the front, so early instances are reused first.
    if (r && !r->activeInHierarchy()) {
      r->SetActive(true);
      return r.get();
    }
  }
  eng::GameObject* go = Grow();
  // Null here means the template is gone and no existing instance was free.
  if (go) go->SetActive(true);
  return go;
}

}  // namespace game
