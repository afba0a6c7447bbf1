#pragma once
// What SkeletonAnimation (world: a Renderer) and SkeletonGraphic (UI: a Graphic) share, on top
// of their base: a Skeleton and an AnimationState built from the skeleton data named in the
// editor fields, advanced every Animation phase by the frame time times this component's and
// the state's time scales. Copies (Instantiate) build their own skeleton and state from the
// data name and carry no listeners. Listeners hear every event and completion even while the
// component that subscribed them is disabled. Built for the two bases in skeleton_component.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/core/math.h"

namespace eng {

template <class Base>
class SkeletonComponent : public Base, public Animated {
 public:
  SkeletonComponent() : Animated(this) {}
  SkeletonComponent(const SkeletonComponent& other);
  ~SkeletonComponent() override;

  // The base's editor fields, then skeletonDataName, initialSkinName, initialAnimation, loop,
  // timeScale, useUnscaledTime.
  void ReadFields(FieldReader& r) override;
  const std::string& skeletonDataName() const { return skeletonDataName_; }
  // Rebuilds the skeleton and state (listeners stay).
  void set_skeletonDataName(std::string name);
  const std::string& initialSkinName() const { return initialSkinName_; }
  void set_initialSkinName(std::string name) { initialSkinName_ = std::move(name); }
  const std::string& initialAnimation() const { return initialAnimation_; }
  void set_initialAnimation(std::string name) { initialAnimation_ = std::move(name); }
  bool loop() const { return loop_; }
  void set_loop(bool v) { loop_ = v; }
  // This component's own speed, on top of the state's.
  float timeScale() const { return timeScale_; }
  void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void set_useUnscaledTime(bool v) { useUnscaledTime_ = v; }

  // Built on first use; null when the data is missing or malformed (logged).
  Skeleton* skeleton();
  AnimationState* state();
  const Skeleton* skeleton() const { return skeleton_.get(); }
  const AnimationState* state() const { return state_.get(); }
  bool valid() { return skeleton() != nullptr; }
  // Throws away the pose and tracks and builds them again from the editor fields.
  void Initialize();

  // Advances the state by dt, fires its events and plans the pose it shows (the skeleton is
  // posed and its world transforms updated when it is next read or drawn). The Animation
  // phase calls it with the frame time times timeScale(); Advance(0) refreshes the pose.
  void Advance(float dt);

  int AddEventListener(AnimationState::EventListener fn);
  int AddCompleteListener(AnimationState::CompleteListener fn);
  void RemoveListener(int id);

  // World-space box around the attachments that show (a point at the object when none).
  Bounds SkeletonBounds() const;

  void Awake() override;

 protected:
  void AnimationStep() override;
  void OnBecameRunnable() override { Wake(); }

 private:
  struct Listener {
    int id;
    AnimationState::EventListener onEvent;
    AnimationState::CompleteListener onComplete;
  };
  void Build();
  void ForwardEvent(TrackEntry* e, const AnimationEvent& ev);
  void ForwardComplete(TrackEntry* e);

  std::string skeletonDataName_;
  std::string dataFile_;  // the data file of the template it was read from, if any
  std::string initialSkinName_;
  std::string initialAnimation_;
  bool loop_ = false;
  float timeScale_ = 1;
  bool useUnscaledTime_ = false;

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  bool built_ = false;
  bool advancing_ = false;
  bool rebuildPending_ = false;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  int dispatching_ = 0;
};

}  // namespace eng
