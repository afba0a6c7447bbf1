#pragma once
// Fast lookups of the final interface components on an object. The per-frame layout and
// raycast walks ask for these many times per object, and an exact type test is much
// cheaper than the general cast behind GameObject::GetComponent. The type information of
// these classes is emitted once (they have out-of-line virtual functions and the engine links
// statically), so comparing its address is exact.
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng::detail {

template <class T>
T* FindExact(const GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components())
    if (&typeid(*c) == &typeid(T) && c->alive()) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T, class F>
void ForEachExact(const GameObject* go, F&& fn) {
  if (!go) return;
  for (auto& c : go->components())
    if (&typeid(*c) == &typeid(T) && c->alive()) fn(static_cast<T*>(c.get()));
}

}  // namespace eng::detail
