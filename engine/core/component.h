#pragma once
// Behaviour attached to a GameObject. The frame loop calls its hooks; see engine.h for the order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/coroutine.h"
#include "engine/core/frame_hook.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class FieldReader;

// Put ENG_COMPONENT(ClassName) in the public part of every concrete component: it gives
// the deep copy used by Instantiate, the type name used by the data files and the per-frame
// hooks the class really has (so the frame loop visits only components with work).
#define ENG_COMPONENT(T)                                                                     \
  std::unique_ptr<::eng::Component> CloneComponent() const override {                       \
    return std::make_unique<T>(*this);                                                        \
  }                                                                                           \
  const char* TypeName() const override { return #T; }                                       \
  unsigned HookMask() const override { return ::eng::HookMaskOf<T>(); }

class Component : public Object {
 public:
  Component() = default;
  // Copies the editor fields of a component; the copy belongs to no object yet.
  Component(const Component& other);
  ~Component() override;

  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual const char* TypeName() const = 0;
  // The per-frame hooks this class overrides (FrameHook bits); every one unless ENG_COMPONENT
  // says otherwise.
  virtual unsigned HookMask() const { return kAllFrameHooks; }
  // Reads the editor fields from a data file. Throws DataError on a malformed field.
  virtual void ReadFields(FieldReader&) {}

  // Hooks, called by the frame loop.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnApplicationQuit() {}
  // Named entry points for Invoke(name) and messages sent to an object by name.
  // Return false when the name is not one of this component's.
  virtual bool HandleMessage(std::string_view /*method*/, const std::string& /*arg*/) { return false; }

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Delayed calls run in scaled time and keep running while the component is disabled.
  void Invoke(const std::string& method, float delay);
  void Invoke(std::function<void()> fn, float delay, const std::string& name = {});
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void InvokeRepeating(std::function<void()> fn, float delay, float rate, const std::string& name = {});
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Coroutines stop when the object is deactivated or destroyed; they cannot start on an
  // inactive object (logged, returns an empty handle).
  CoroutineHandle StartCoroutine(Coroutine co);
  void StopCoroutine(CoroutineHandle h);
  void StopAllCoroutines();

  // Lifecycle state, read by the world.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Awoken, enabled, on an active object, not destroyed and not part of a template.
  bool runnable() const { return runnable_; }

 protected:
  // Called each time the component becomes runnable, after the world has listed it.
  virtual void OnBecameRunnable() {}

 private:
  friend class GameObject;
  friend class World;
  void RefreshRunnable();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool runnable_ = false;      // awoken, enabled and active in hierarchy
  bool destroyed_ = false;
  bool isAssetPart_ = false;
  bool pendingStart_ = false;
  unsigned hooks_ = kAllFrameHooks;  // HookMask, read when the component joins the world
  unsigned listed_ = 0;              // FrameHook bits of the world's pass lists holding it
  unsigned long long seq_ = 0;       // creation order in the world
};

// FrameHook bits of the hooks T (or a base between it and Component) overrides.
template <class T>
constexpr unsigned HookMaskOf() {
  unsigned m = 0;
  if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdateHook;
  if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdateHook;
  if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdateHook;
  return m;
}

}  // namespace eng

#include "engine/core/game_object.h"

namespace eng {
template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}
}  // namespace eng
