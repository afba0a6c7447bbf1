#pragma once
// The per-frame hooks of a component, one bit each: what a component class overrides, and
// which of the world's pass lists hold a component.

namespace eng {

enum FrameHook : unsigned {
  kFixedUpdateHook = 1u << 0,
  kUpdateHook = 1u << 1,
  kLateUpdateHook = 1u << 2,
  kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

}  // namespace eng
