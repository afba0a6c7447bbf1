/*
 * Runs a skeleton and its AnimationState for two base classes, Renderer and Graphic. Both are
 * built on first use from the configured names; each step then advances the state and leaves a
 * pose plan in the skeleton. Listeners belong to the component and are reached through forwarders
 * that Build attaches to each new state, so they survive a rebuild. Flags for advancing and
 * dispatching postpone rebuilds and list clean-up requested from inside a listener.
 */
#include "engine/anim/skeleton_component.h"

#include <limits>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace eng {

// Copies settings only. Skeleton, state and listeners stay with the source, and the copy builds
// its own.
template <class Base>
SkeletonComponent<Base>::SkeletonComponent(const SkeletonComponent& other)
    : Base(other),
      Animated(this),
      skeletonDataName_(other.skeletonDataName_),
      dataFile_(other.dataFile_),
      initialSkinName_(other.initialSkinName_),
      initialAnimation_(other.initialAnimation_),
      loop_(other.loop_),
      timeScale_(other.timeScale_),
      useUnscaledTime_(other.useUnscaledTime_) {}

template <class Base>
SkeletonComponent<Base>::~SkeletonComponent() = default;

template <class Base>
void SkeletonComponent<Base>::ReadFields(FieldReader& r) {
  Base::ReadFields(r);
  dataFile_ = r.file();
  r.Read("skeletonDataName", skeletonDataName_);
  r.Read("initialSkinName", initialSkinName_);
  r.Read("initialAnimation", initialAnimation_);
  r.Read("loop", loop_);
  r.Read("timeScale", timeScale_);
  r.Read("useUnscaledTime", useUnscaledTime_);
  if (timeScale_ < 0) r.Fail("timeScale", "must not be negative");
  // The next access or step rebuilds with the new settings; until then the old skeleton remains.
  built_ = false;
}

template <class Base>
void SkeletonComponent<Base>::set_skeletonDataName(std::string name) {
  skeletonDataName_ = std::move(name);
  Initialize();
}

template <class Base>
void SkeletonComponent<Base>::Initialize() {
  if (advancing_) {
    // A listener asked for it: the state it runs in must outlive the call.
    rebuildPending_ = true;
    return;
  }
  // Replaces skeleton and state, so pointers obtained from skeleton() or state() before this are
  // no longer valid.
  Build();
}

template <class Base>
Skeleton* SkeletonComponent<Base>::skeleton() {
  // The result is still null after a build when the data name is empty or unknown.
  if (!built_) Build();
  return skeleton_.get();
}

template <class Base>
AnimationState* SkeletonComponent<Base>::state() {
  if (!built_) Build();
  return state_.get();
}

template <class Base>
void SkeletonComponent<Base>::Awake() {
  Base::Awake();
  if (!built_) Build();
}

template <class Base>
void SkeletonComponent<Base>::Build() {
  // Set before anything can fail, so an unknown data name is logged once instead of on every step.
  // Another attempt needs Initialize or ReadFields.
  built_ = true;
  rebuildPending_ = false;
  state_.reset();
  skeleton_.reset();
  if (skeletonDataName_.empty()) return;
  // The object, and the file it was read from when there is one: the place to fix.
  std::string owner = this->gameObject() ? this->gameObject()->name() : std::string("?");
  // The log format puts quotes around the owner, so the inner quotes close and reopen them: hero
  // and units.json print as 'hero' of 'units.json'.
  if (!dataFile_.empty()) owner += "' of '" + dataFile_;
  auto data = SkeletonData::Find(skeletonDataName_);
  if (!data) {
    LogError("{} on '{}': no skeleton data '{}'", this->TypeName(), owner, skeletonDataName_);
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  if (!initialSkinName_.empty()) {
    try {
      skeleton_->SetSkin(initialSkinName_);
    } catch (const SkeletonError& e) {
      // An unknown skin is not fatal: the build goes on with the default skin.
      LogError("{} on '{}': {}", this->TypeName(), owner, e.what());
    }
  }
  // Setup attachments are looked up through the active skin, so this has to follow SetSkin.
  skeleton_->SetSlotsToSetupPose();
  state_ = std::make_unique<AnimationState>(data);
  state_->AddEventListener([this](TrackEntry* e, const AnimationEvent& ev) { ForwardEvent(e, ev); });
  state_->AddCompleteListener([this](TrackEntry* e) { ForwardComplete(e); });
  if (!initialAnimation_.empty()) state_->SetAnimation(0, initialAnimation_, loop_);
  // The first pose is applied at once, so bones have valid transforms before the first step.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

template <class Base>
void SkeletonComponent<Base>::AnimationStep() {
  if (!built_) Build();
  if (!state_) return;
  float dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  Advance(dt * timeScale_);
}

template <class Base>
void SkeletonComponent<Base>::Advance(float dt) {
  if (!built_) Build();
  // A listener that calls Advance during an advance is ignored, which prevents nested updates of
  // the same state.
  if (!state_ || advancing_) return;
  advancing_ = true;
  state_->Update(dt);
  // Posed when drawn or when a bone or slot is read; a headless battle mostly never looks.
  state_->PlanApply(skeleton_->PlanPose());
  advancing_ = false;
  // The old state is no longer running here, so a rebuild requested by a listener can now destroy
  // it.
  if (rebuildPending_) Build();
}

template <class Base>
void SkeletonComponent<Base>::ForwardEvent(TrackEntry* e, const AnimationEvent& ev) {
  ++dispatching_;
  // The count is fixed up front, so a listener added during the dispatch first hears the next
  // event. Removed ones have id 0 and are skipped; they are erased only when the outermost
  // dispatch ends, which keeps the indices of enclosing loops valid.
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (listeners_[i].id && listeners_[i].onEvent) listeners_[i].onEvent(e, ev);
  if (--dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

template <class Base>
void SkeletonComponent<Base>::ForwardComplete(TrackEntry* e) {
  ++dispatching_;
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (listeners_[i].id && listeners_[i].onComplete) listeners_[i].onComplete(e);
  if (--dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

template <class Base>
int SkeletonComponent<Base>::AddEventListener(AnimationState::EventListener fn) {
  // Ids must be non-zero, because 0 marks a removed entry.
  listeners_.push_back({nextListener_, std::move(fn), nullptr});
  return nextListener_++;
}

template <class Base>
int SkeletonComponent<Base>::AddCompleteListener(AnimationState::CompleteListener fn) {
  listeners_.push_back({nextListener_, nullptr, std::move(fn)});
  return nextListener_++;
}

template <class Base>
void SkeletonComponent<Base>::RemoveListener(int id) {
  for (Listener& l : listeners_)
    if (l.id == id) l.id = 0;
  // A listener removing itself is still running: it goes once the dispatch is over.
  if (dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

template <class Base>
Bounds SkeletonComponent<Base>::SkeletonBounds() const {
  const Transform* t = this->transform();
  Vector3 origin = t ? t->position() : Vector3{};
  Bounds b(origin, Vector3{});
  // Does not trigger a build: without a skeleton the result is an empty box at the object's
  // position.
  if (!skeleton_ || !t) return b;
  const Affine2D m = t->localToWorld();
  constexpr float inf = std::numeric_limits<float>::infinity();
  Vector3 mn{inf, inf, origin.z}, mx{-inf, -inf, origin.z};
  bool any = false;
  // slots() builds a pending pose, so asking for bounds costs the pose that Advance had put off.
  for (const Slot& s : skeleton_->slots()) {
    const Attachment* a = s.attachment();
    if (!a) continue;
    for (Vector2 p : a->outline) {
      // Each point goes from bone to skeleton to world space before it is measured, so the box
      // also fits a rotated object.
      Vector3 w = m.Apply(Vector3(s.bone()->LocalToWorld(p)));
      mn = {std::min(mn.x, w.x), std::min(mn.y, w.y), origin.z};
      mx = {std::max(mx.x, w.x), std::max(mx.y, w.y), origin.z};
      any = true;
    }
  }
  // Skipped when nothing is shown, so the infinities never reach the result.
  if (any) b.SetMinMax(mn, mx);
  return b;
}

// The member bodies are defined in this source file, so another base class needs its own
// instantiation here to link.
template class SkeletonComponent<Renderer>;
template class SkeletonComponent<Graphic>;

}  // namespace eng
