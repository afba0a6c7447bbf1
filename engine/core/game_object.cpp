/*
 * Creates game objects, attaches components and runs the Awake, OnEnable and OnDisable hooks as
 * objects become active or inactive. activeSelf_ is the object's own switch, and
 * activeInHierarchy_ combines it with the parent's state. SetActive and OnParentChanged both lead
 * to RefreshActive, which carries a change down the tree. Hooks may change objects while these
 * functions run, so state is tested again after they return. Asset objects take the same flags but
 * run no hooks.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(std::string name) { set_name(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World& w = World::Get();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  // A child of an asset is an asset too, and goes to assets_ without being registered.
  if (parent && parent->isAsset_) {
    raw->isAsset_ = true;
    w.assets_.push_back(std::move(go));
  } else {
    w.Register(std::move(go));
  }
  if (parent) {
    raw->transform_.parent_ = parent->transform();
    parent->transform_.children_.push_back(&raw->transform_);
  }
  // Set directly instead of through RefreshActive: a new object has no components yet, so there
  // are no hooks to run.
  raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
  return raw;
}

GameObject* GameObject::CreateAsset(std::string name) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  go->isAsset_ = true;
  go->activeInHierarchy_ = true;
  GameObject* raw = go.get();
  World::Get().assets_.push_back(std::move(go));
  return raw;
}

GameObject* GameObject::parent() const {
  Transform* p = transform_.parent();
  return p ? p->gameObject() : nullptr;
}

// Builds a new vector, so the caller can reparent children while walking it.
std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(transform_.children().size());
  for (Transform* t : transform_.children()) out.push_back(t->gameObject());
  return out;
}

bool GameObject::IsDead(const Component* c) { return c->destroyed_; }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->isAssetPart_ = isAsset_;
  components_.push_back(std::move(c));
  // An asset owns its components, but they are neither registered with the world nor awakened.
  if (isAsset_) return;
  World& w = World::Get();
  w.RegisterComponent(raw);
  // On an inactive object the component stays un-awoken until RefreshActive activates the object.
  if (constructing_ || !activeInHierarchy_ || destroyed_) return;
  // Set before the call, so that an activation triggered from inside Awake does not run Awake
  // again.
  raw->awoken_ = true;
  w.Guard(raw, "Awake", [&] { raw->Awake(); });
  // Awake may have disabled the component or deactivated the object, so both are tested after it.
  if (raw->enabled_ && !raw->enableCalled_ && activeInHierarchy_) {
    raw->enableCalled_ = true;
    w.Guard(raw, "OnEnable", [&] { raw->OnEnable(); });
  }
  raw->RefreshRunnable();
  // pendingStart_ keeps a component from being queued twice.
  if (raw->runnable_ && !raw->started_ && !raw->pendingStart_) {
    raw->pendingStart_ = true;
    w.pendingStart_.push_back(raw);
  }
}

// Under an inactive parent only activeSelf_ changes and no hooks run; the new value counts once
// the parent becomes active. A root is treated as having an active parent.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  activeSelf_ = value;
  GameObject* p = parent();
  RefreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
  GameObject* p = parent();
  RefreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (isAsset_) {
    activeInHierarchy_ = now;
    return;
  }
  // The children depend on this object only through activeInHierarchy_, so if it is unchanged the
  // subtree can be skipped.
  if (now == activeInHierarchy_) return;
  // Changed before the hooks run, so they see the new state and the loops below stop if a hook
  // reverses it.
  activeInHierarchy_ = now;
  World& w = World::Get();
  if (!constructing_) {
    if (now) {
      // Walks by index and rereads the size, because a hook may attach components and move the
      // vector's storage.
      for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        // awoken_ is not cleared on deactivation, whereas enableCalled_ is. Switching off and on
        // again therefore repeats OnEnable but not Awake.
        if (!c->awoken_) {
          c->awoken_ = true;
          w.Guard(c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
          c->enableCalled_ = true;
          w.Guard(c, "OnEnable", [&] { c->OnEnable(); });
        }
        c->RefreshRunnable();
        if (c->runnable_ && !c->started_ && !c->pendingStart_) {
          c->pendingStart_ = true;
          w.pendingStart_.push_back(c);
        }
      }
    } else {
      for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        c->RefreshRunnable();
        // Pairs OnDisable with an earlier OnEnable; a component that was disabled all along gets
        // neither.
        if (c->enableCalled_) {
          c->enableCalled_ = false;
          w.Guard(c, "OnDisable", [&] { c->OnDisable(); });
        }
      }
      w.StopCoroutinesOf(this);
    }
  }
  if (activeInHierarchy_ != now) return;  // a hook changed it again; that call did the children
  // Copy: a hook may reparent children while we walk them.
  std::vector<Transform*> kids = transform_.children();
  // A child that a hook moved elsewhere is skipped, as its state no longer follows from this
  // object.
  for (Transform* t : kids)
    if (t->parent() == &transform_) t->gameObject()->RefreshActive(activeInHierarchy_);
}

// A linear search that returns the first match in the world's order, or null. Inactive objects are
// not found.
GameObject* GameObject::Find(std::string_view name) {
  for (auto& go : World::Get().objects())
    if (!go->destroyed_ && go->activeInHierarchy_ && go->name() == name) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (auto& go : World::Get().objects())
    if (!go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& go : World::Get().objects())
    if (!go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
  return out;
}

}  // namespace eng
