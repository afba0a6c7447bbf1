#pragma once
// Base of the components that advance in the Animation phase of the frame (skeletons and
// animators). Each one registers itself on construction, copies included, so the phase can
// visit them in creation order without searching the world.
#include "engine/core/component.h"

namespace eng {

class AnimatedComponent : public Component {
 public:
  AnimatedComponent();
  AnimatedComponent(const AnimatedComponent& other);
  ~AnimatedComponent() override;

  // One Animation phase: every awake, enabled component on an active live object.
  static void AdvanceAll();
  static size_t registeredCount();

 protected:
  virtual void AnimationStep() = 0;
};

}  // namespace eng
