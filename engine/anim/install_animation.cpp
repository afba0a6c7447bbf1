/*
 * Connects the animation components to the engine: one function hooks their per-frame advance, the
 * other registers them by type name.
 */
#include "engine/anim/install_animation.h"

#include "engine/anim/animated_component.h"
#include "engine/anim/animator.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace eng {

void InstallAnimation() {
  // A second hook would run AdvanceAll twice in a frame, so the function-local static lets only
  // the first call through.
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::AddHook(FramePhase::Animation, [] { AnimatedComponent::AdvanceAll(); });
}

void RegisterAnimComponents() {
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<BoneFollower>("BoneFollower");
}

}  // namespace eng
