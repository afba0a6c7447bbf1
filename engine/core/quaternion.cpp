// Building rotations and turning vectors with them.
#include "engine/core/quaternion.h"

namespace eng {

namespace {
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit == Vector3::zero()) return identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
  const Vector3 q{x, y, z};
  const Vector3 t = Cross(q, v) * 2.f;
  return v + t * w + Cross(q, t);
}

}  // namespace eng
