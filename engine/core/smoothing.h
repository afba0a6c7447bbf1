#pragma once
// Easing a value towards a target: the smooth step and the damped spring.
#include "engine/core/math.h"

namespace eng::Mathf {

// Eases from `from` to `to` with 3t^2 - 2t^3, t clamped to [0, 1].
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.f - 2.f * t);
  return from + (to - from) * t;
}
// Moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds to get there, never faster than `maxSpeed` and never past the target.
// `velocity` carries the spring's speed from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

}  // namespace eng::Mathf
