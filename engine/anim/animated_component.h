#pragma once
// What advances in the Animation phase of the frame (skeletons and animators). Each one takes
// a creation number on construction, copies included, and joins the phase's list whenever it
// becomes runnable, so the phase visits them in creation order without searching the world.
// `Animated` is the part that registers, mixed into a
// component whatever its base (skeletons in the world are renderers, skeletons on a canvas
// are graphics); `AnimatedComponent` is a plain component with it.
#include <functional>

#include "engine/core/component.h"

namespace eng {

class Animated {
 public:
  Animated(const Animated&) = delete;
  Animated& operator=(const Animated&) = delete;

  // One Animation phase: every awake, enabled component on an active live object, in
  // creation order. Only runnable ones are kept on the phase's list; one that becomes
  // runnable again rejoins it through Wake.
  static void AdvanceAll();
  // Components on the phase's list (runnable ones, and some waiting to be dropped).
  static size_t listedCount();
  // Runs fn on behalf of owner once the pass under way is over, or at once outside a pass;
  // skipped when owner is destroyed meanwhile. A listener of animation events that acts on
  // other objects uses it, so that it sees every skeleton of the frame advanced, whichever
  // advanced first. Queued calls run in the order they came.
  static void AfterPass(Component* owner, std::function<void()> fn);

 protected:
  // `self` is the component this part belongs to (the object under construction).
  explicit Animated(Component* self);
  virtual ~Animated();
  virtual void AnimationStep() = 0;
  // Puts the component back on the phase's list; its OnBecameRunnable calls this.
  void Wake();

 private:
  Component* self_;
  unsigned long long order_;  // creation order
  bool listed_ = false;
};

class AnimatedComponent : public Component, public Animated {
 public:
  AnimatedComponent() : Animated(this) {}
  AnimatedComponent(const AnimatedComponent& other) : Component(other), Animated(this) {}

 protected:
  void OnBecameRunnable() override { Wake(); }
};

}  // namespace eng
