// The smooth step and the spring that eases a value towards a moving target.
#include "engine/core/smoothing.h"

namespace eng::Mathf {

namespace {

// The spring's decay over one step: a close fit of exp(-omega * dt) that stays stable for
// large steps.
struct Spring {
  float omega, decay;
  Spring(float smoothTime, float deltaTime) {
    omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  }
};

float Length(float v) { return std::fabs(v); }
float Length(Vector2 v) { return v.magnitude(); }
float Length(Vector3 v) { return v.magnitude(); }
float Dot(float a, float b) { return a * b; }
float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

template <class V>
V Damp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0)) return current;  // a paused or empty step leaves everything as it is
  smoothTime = Max(1e-4f, smoothTime);
  const Spring spring(smoothTime, deltaTime);
  const V goal = target;
  V change = current - target;
  // The spring never asks for more than maxSpeed: the target is pulled closer instead.
  const float maxChange = maxSpeed * smoothTime;
  const float length = Length(change);
  if (length > maxChange && length > 0) change = change * (maxChange / length);
  target = current - change;
  const V push = (velocity + change * spring.omega) * deltaTime;
  velocity = (velocity - push * spring.omega) * spring.decay;
  V output = target + (change + push) * spring.decay;
  // Arriving is final: a step that would carry the value past the goal stops on it.
  if (Dot(goal - current, output - goal) > 0) {
    output = goal;
    velocity = V{};
  }
  return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace eng::Mathf
