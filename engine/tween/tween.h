#pragma once
// Tweens: a value driven from its current state to an end value over a duration, eased.
//
//   eng::Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.5f)
//       .SetEase(eng::Ease::OutCubic).SetDelay(0.2f).SetTarget(this).OnComplete([] { ... });
//
// Tweens advance once a frame at the frame's start (InstallTweens), in scaled time unless
// SetUpdate(true). The start value is read when the tween starts, after its delay. A tween
// bound to a target dies silently (no further setter or callback) once the target is destroyed.
// The default ease is OutQuad.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"

namespace eng {

enum class LoopType {
  Restart,      // every cycle runs start to end
  Yoyo,         // cycles alternate start to end and end back to start
  Incremental,  // every cycle continues from where the last one ended
};

namespace tween_detail {
struct State;
inline float Lerp(float a, float b, float k) { return a + (b - a) * k; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
inline Color Lerp(Color a, Color b, float k) {
  return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}
template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                   std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;
}  // namespace tween_detail

// A handle to a running tween. Copies refer to the same tween; an empty or finished handle
// ignores every call.
class Tween {
 public:
  Tween() = default;

  // Drives setter from getter() (read at start) to end over duration seconds.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T end, float duration) {
    static_assert(tween_detail::kTweenable<T>, "tweens run on float, Vector2, Vector3 and Color");
    auto start = std::make_shared<T>();
    return Make([getter, start] { *start = getter(); },
                [setter, start, end](float k) { setter(tween_detail::Lerp(*start, end, k)); }, duration);
  }
  // Drives apply with the eased progress (beyond [0, 1] for overshooting eases; plus the cycle
  // number for incremental loops). The building block of the typed tweens.
  static Tween Make(std::function<void()> onStartCapture, std::function<void(float)> apply, float duration);

  Tween& SetEase(Ease ease);
  Tween& SetEase(std::function<float(float)> curve);
  // Seconds before the tween starts (in the tween's own time).
  Tween& SetDelay(float seconds);
  // loops: total number of cycles; -1 repeats for ever (and never completes).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advance in unscaled time (runs at time scale 0).
  Tween& SetUpdate(bool unscaledTime);
  // Binds the tween's life to an object.
  Tween& SetTarget(Object* target);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  // After every cycle, the last one included.
  Tween& OnStepComplete(std::function<void()> fn);
  // Once, after the last cycle (never for endless loops unless completed by hand).
  Tween& OnComplete(std::function<void()> fn);

  // Stops the tween where it is; with complete, jumps to the end first (and calls OnComplete).
  void Kill(bool complete = false);
  // Jumps to the end of the last cycle (the current one for endless loops) and calls OnComplete.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds into the current cycle.
  float Elapsed() const;
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }

  // Kills every live tween bound to target; returns how many.
  static int Kill(const Object* target, bool complete = false);
  // Completes every live tween bound to target; returns how many.
  static int Complete(const Object* target);
  static void KillAll();
  static int ActiveCount();
  static int ActiveCount(const Object* target);

  // One frame for every tween (the hook calls it with the frame's scaled and unscaled times).
  static void Step(float scaledDeltaTime, float unscaledDeltaTime);
  // Installs the frame hook; idempotent.
  static void Install();

 private:
  explicit Tween(std::shared_ptr<tween_detail::State> s) : s_(std::move(s)) {}
  std::shared_ptr<tween_detail::State> s_;
};

inline void InstallTweens() { Tween::Install(); }

}  // namespace eng
