#pragma once

namespace eng {

// Hooks the Animation phase of the frame: every enabled SkeletonAnimation, SkeletonGraphic
// and Animator on an active object advances, in creation order. Safe to call more than once.
void InstallAnimation();

// Makes SkeletonAnimation, SkeletonGraphic and Animator available to data files by type name.
void RegisterAnimComponents();

}  // namespace eng
