#pragma once
// The frame loop. One call to Frame advances the world by dt:
//  1. FrameStart hooks (input snapshot, main-thread inbox)
//  2. Start of components that became active
//  3. fixed steps while the scaled accumulator holds fixedDeltaTime: FixedUpdate, then Physics hooks
//  4. Update; delayed calls and coroutines that are due
//  5. Animation hooks
//  6. LateUpdate, end-of-frame coroutines, EndOfFrame hooks (scene switches), destruction
//  7. Draw hooks (desktop only)
#include <cstdint>
#include <functional>

namespace eng {

enum class FramePhase { FrameStart, Physics, Animation, EndOfFrame, Draw };

class Engine {
 public:
  static void Frame(float dt);
  static int AddHook(FramePhase phase, std::function<void()> fn);
  static void RemoveHook(int id);
  // Clean quit: OnApplicationQuit of every component, then the quit hooks of the platform.
  static void Quit();
  // Fresh world and clocks for a run or a test: every object destroyed, clocks at startTime.
  static void Reset(uint64_t seed, double startTime = 0);
  static double fixedAccumulator();
};

}  // namespace eng
