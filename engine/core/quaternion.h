#pragma once
// Rotations in three dimensions as unit quaternions: by an angle about an axis, or by euler
// angles in degrees (applied about z, then x, then y, as the Transform's angles are meant).
#include "engine/core/math.h"

namespace eng {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }
  // `degrees` about `axis` (any length; a zero axis gives no rotation), right-handed.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

  // The opposite rotation (for a unit quaternion).
  constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }
  // `a * b` rotates by b first, then by a.
  constexpr Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // The vector rotated.
  Vector3 operator*(Vector3 v) const;
};

}  // namespace eng
