/*
 * Provides plain values that are passed by copy: arithmetic returns new ones, while the compound
 * operators and the Bounds setters change their object in place. Equality compares components
 * exactly, so computed floats that should match are better compared with Mathf::Approximately. The
 * Lerp functions hold t within 0 to 1; LerpUnclamped extrapolates.
 */
#pragma once
// Small value types and numeric helpers shared by the engine and the game.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared; the other side must then be squared too.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // The threshold avoids dividing by a length near zero, so the result has length one or is
    // exactly zero. (3, 4) has length 5 and gives (0.6, 0.8).
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: mirrors the usual implicit widening
  // Drops z silently, so a trip through Vector2 and back returns with z at 0.
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Channels default to 1, so a default Color is opaque white. Nothing here limits them to 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle by its minimum corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The minimum edges belong to the rectangle and the maximum edges do not, so a point on an edge
  // shared by two neighbours falls in one of them. With x = 0 and width = 10, 0 is inside and 10
  // is outside.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box by centre and half extents.
struct Bounds {
  Vector3 center, extents;
  Bounds() = default;
  // Takes the full size, not the half extents that are stored: a size of (4, 2, 0) becomes extents
  // of (2, 1, 0).
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size / 2) {}
  Vector3 size() const { return extents * 2; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 mn, Vector3 mx) {
    center = (mn + mx) / 2;
    extents = (mx - mn) / 2;
  }
  // Both corners are worked out before SetMinMax, because min() and max() derive from the fields
  // it overwrites. A default Bounds is a point at the origin and counts as content: adding (4, 2)
  // gives a box from (0, 0) to (4, 2) with centre (2, 1).
  void Encapsulate(Vector3 p) {
    Vector3 mn{std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)};
    Vector3 mx{std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)};
    SetMinMax(mn, mx);
  }
  // Compares x and y only, and unlike Rect::Contains counts the maximum edges as inside.
  bool Contains(Vector3 p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
  }
  // Also ignores z; boxes that merely touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y;
  }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. A descending range works too: a = 10, b = 0, v
// = 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// +1 for v >= 0, -1 below.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline float Abs(float v) { return std::fabs(v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Landing on the target here prevents overshoot: from 0 to 10 in steps of 3 the values are 3, 6,
  // 9, 10.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + Sign(target - cur) * maxDelta;
}
// Rounds halves to even, as the game's rounding rule requires.
inline float Round(float v) { return std::nearbyint(v); }
// 2.5 gives 2 and 3.5 gives 4, provided the floating-point rounding mode is the default one, which
// nearbyint follows.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The floor comes before the cast because a cast alone truncates towards zero: -0.5 must give -1,
// not 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 near 1000, and has a fixed minimum
  // so that values around zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Using floor wraps negative input upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
// catches rounding that would spill past either end.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
  // One cycle is there and back, hence twice the length. With length 3, t = 4 gives 3 - |4 - 3| =
  // 2, already on the way down.
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target) {
  // The difference is wrapped first, then folded into the shorter turn: 350 to 10 gives 20, and 10
  // to 350 gives 340 - 360 = -20. Exactly 180 stays positive.
  float d = Repeat(target - current, 360.f);
  return d > 180.f ? d - 360.f : d;
}
}  // namespace Mathf

}  // namespace eng
