#include "engine/anim/skeleton_component.h"

#include <limits>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : AnimatedComponent(other),
      skeletonDataName_(other.skeletonDataName_),
      initialSkinName_(other.initialSkinName_),
      initialAnimation_(other.initialAnimation_),
      loop_(other.loop_),
      timeScale_(other.timeScale_),
      useUnscaledTime_(other.useUnscaledTime_) {}

SkeletonComponent::~SkeletonComponent() = default;

void SkeletonComponent::ReadFields(FieldReader& r) {
  r.Read("skeletonDataName", skeletonDataName_);
  r.Read("initialSkinName", initialSkinName_);
  r.Read("initialAnimation", initialAnimation_);
  r.Read("loop", loop_);
  r.Read("timeScale", timeScale_);
  r.Read("useUnscaledTime", useUnscaledTime_);
  if (timeScale_ < 0) r.Fail("timeScale", "must not be negative");
  built_ = false;
}

void SkeletonComponent::set_skeletonDataName(std::string name) {
  skeletonDataName_ = std::move(name);
  Initialize();
}

void SkeletonComponent::Initialize() {
  if (advancing_) {
    // A listener asked for it: the state it runs in must outlive the call.
    rebuildPending_ = true;
    return;
  }
  Build();
}

Skeleton* SkeletonComponent::skeleton() {
  if (!built_) Build();
  return skeleton_.get();
}

AnimationState* SkeletonComponent::state() {
  if (!built_) Build();
  return state_.get();
}

void SkeletonComponent::Awake() {
  if (!built_) Build();
}

void SkeletonComponent::Build() {
  built_ = true;
  rebuildPending_ = false;
  state_.reset();
  skeleton_.reset();
  if (skeletonDataName_.empty()) return;
  const std::string& owner = gameObject() ? gameObject()->name() : std::string("?");
  auto data = SkeletonData::Find(skeletonDataName_);
  if (!data) {
    LogError("{} on '{}': no skeleton data '{}'", TypeName(), owner, skeletonDataName_);
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  if (!initialSkinName_.empty()) {
    try {
      skeleton_->SetSkin(initialSkinName_);
    } catch (const SkeletonError& e) {
      LogError("{} on '{}': {}", TypeName(), owner, e.what());
    }
  }
  skeleton_->SetSlotsToSetupPose();
  state_ = std::make_unique<AnimationState>(data);
  state_->AddEventListener([this](TrackEntry* e, const AnimationEvent& ev) { ForwardEvent(e, ev); });
  state_->AddCompleteListener([this](TrackEntry* e) { ForwardComplete(e); });
  if (!initialAnimation_.empty()) state_->SetAnimation(0, initialAnimation_, loop_);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::AnimationStep() {
  if (!built_) Build();
  if (!state_) return;
  float dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  Advance(dt * timeScale_);
}

void SkeletonComponent::Advance(float dt) {
  if (!built_) Build();
  if (!state_ || advancing_) return;
  advancing_ = true;
  state_->Update(dt);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  advancing_ = false;
  if (rebuildPending_) Build();
}

void SkeletonComponent::ForwardEvent(TrackEntry* e, const AnimationEvent& ev) {
  ++dispatching_;
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (listeners_[i].id && listeners_[i].onEvent) listeners_[i].onEvent(e, ev);
  if (--dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

void SkeletonComponent::ForwardComplete(TrackEntry* e) {
  ++dispatching_;
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (listeners_[i].id && listeners_[i].onComplete) listeners_[i].onComplete(e);
  if (--dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

int SkeletonComponent::AddEventListener(AnimationState::EventListener fn) {
  listeners_.push_back({nextListener_, std::move(fn), nullptr});
  return nextListener_++;
}

int SkeletonComponent::AddCompleteListener(AnimationState::CompleteListener fn) {
  listeners_.push_back({nextListener_, nullptr, std::move(fn)});
  return nextListener_++;
}

void SkeletonComponent::RemoveListener(int id) {
  for (Listener& l : listeners_)
    if (l.id == id) l.id = 0;
  // A listener removing itself is still running: it goes once the dispatch is over.
  if (dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

Bounds SkeletonComponent::bounds() const {
  Vector3 origin = transform() ? transform()->position() : Vector3{};
  Bounds b(origin, Vector3{});
  if (!skeleton_ || !transform()) return b;
  const Affine2D m = transform()->localToWorld();
  constexpr float inf = std::numeric_limits<float>::infinity();
  Vector3 mn{inf, inf, origin.z}, mx{-inf, -inf, origin.z};
  bool any = false;
  for (const Slot& s : skeleton_->slots()) {
    const Attachment* a = s.attachment();
    if (!a) continue;
    for (Vector2 p : a->outline) {
      Vector3 w = m.Apply(Vector3(s.bone()->LocalToWorld(p)));
      mn = {std::min(mn.x, w.x), std::min(mn.y, w.y), origin.z};
      mx = {std::max(mx.x, w.x), std::max(mx.y, w.y), origin.z};
      any = true;
    }
  }
  if (any) b.SetMinMax(mn, mx);
  return b;
}

}  // namespace eng
