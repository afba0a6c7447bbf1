/*
 * Implements what components share: enabling, delayed calls and coroutines. Enabling keeps
 * runnable_ in step with the component's state and runs OnEnable and OnDisable in pairs. Delayed
 * calls and coroutines are only queued or flagged in the World, which holds them.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// Owner, lifecycle flags and sequence number keep their defaults, so a copy starts unawoken and
// unlisted.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::tag() const {
  // A static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return owner_ ? owner_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return owner_ && owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !isAssetPart_ && owner_->activeInHierarchy() && !destroyed_;
}

void Component::RefreshRunnable() {
  const bool was = runnable_;
  runnable_ = awoken_ && enabled_ && !destroyed_ && !isAssetPart_ && owner_ && owner_->activeInHierarchy();
  // Acts only on the change from not runnable to runnable; the opposite change just clears the
  // flag.
  if (runnable_ && !was) {
    World::Get().ListForPasses(this);
    OnBecameRunnable();
  }
}

void Component::set_enabled(bool value) {
  if (enabled_ == value || destroyed_) return;
  enabled_ = value;
  World& w = World::Get();
  // The new value is stored, but no hook runs while the object is inactive or the component not
  // yet awoken.
  if (!owner_ || isAssetPart_ || !owner_->activeInHierarchy() || !awoken_) {
    RefreshRunnable();
    return;
  }
  RefreshRunnable();
  if (value && !enableCalled_) {
    // Set before the hook runs, so an OnEnable that disables its own component gets a matching
    // OnDisable.
    enableCalled_ = true;
    w.Guard(this, "OnEnable", [&] { OnEnable(); });
  } else if (!value && enableCalled_) {
    enableCalled_ = false;
    w.Guard(this, "OnDisable", [&] { OnDisable(); });
  }
}

void Component::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, 0); }

void Component::Invoke(std::function<void()> fn, float delay, const std::string& name) {
  InvokeRepeating(std::move(fn), delay, 0, name);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  InvokeRepeating(std::function<void()>{}, delay, rate, method);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate, const std::string& name) {
  World& w = World::Get();
  // The due time is absolute: delay 2 at time 10 gives 12. Invoke passes rate 0 for a single call,
  // and calls by name carry an empty function.
  w.delayed_.push_back({Ref<Component>(this), name, std::move(fn), Time::timeAsDouble() + delay, rate, w.nextSeq_++});
}

void Component::CancelInvoke() {
  for (auto& d : World::Get().delayed_)
    if (d.owner.get() == this) d.cancelled = true;
}

void Component::CancelInvoke(const std::string& name) {
  for (auto& d : World::Get().delayed_)
    if (d.owner.get() == this && d.name == name) d.cancelled = true;
}

bool Component::IsInvoking() const {
  for (auto& d : World::Get().delayed_)
    if (!d.cancelled && d.owner.get() == this) return true;
  return false;
}

bool Component::IsInvoking(const std::string& name) const {
  for (auto& d : World::Get().delayed_)
    if (!d.cancelled && d.owner.get() == this && d.name == name) return true;
  return false;
}

CoroutineHandle Component::StartCoroutine(Coroutine co) {
  World& w = World::Get();
  if (!co.valid()) return {};
  // A disabled component may still start coroutines; enabled_ is not tested.
  if (!owner_ || destroyed_ || isAssetPart_ || !owner_->activeInHierarchy()) {
    LogWarning("Coroutine couldn't be started because '{}' is inactive", owner_ ? owner_->name() : "?");
    return {};
  }
  auto rc = std::make_unique<World::RunningCoroutine>();
  rc->owner = Ref<Component>(this);
  rc->ownerObject = owner_;
  // Release hands the coroutine over to the stack.
  rc->stack.push_back(co.Release());
  rc->id = w.nextSeq_++;
  // The heap object stays put if a nested StartCoroutine makes the vector reallocate.
  World::RunningCoroutine* raw = rc.get();
  w.coroutines_.push_back(std::move(rc));
  // Built before resuming, so the return value does not depend on the entry afterwards. The first
  // part of the coroutine runs inside this call.
  CoroutineHandle h{raw->id};
  w.ResumeCoroutine(*raw, false);
  return h;
}

void Component::StopCoroutine(CoroutineHandle h) {
  if (!h) return;
  for (auto& rc : World::Get().coroutines_)
    if (rc->id == h.id) rc->stopped = true;
}

void Component::StopAllCoroutines() { World::Get().StopCoroutinesOf(this); }

}  // namespace eng
