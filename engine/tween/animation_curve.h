#pragma once
// A curve through keys, each a time, a value and the slopes on either side of it, as data files
// describe easing: between two keys the value follows the cubic (Hermite) that meets both keys
// with their slopes; before the first key and after the last it holds that key's value.
#include <vector>

namespace eng {

class FieldReader;

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  constexpr bool operator==(const CurveKey&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in increasing time; keys out of order are sorted.
  explicit AnimationCurve(std::vector<CurveKey> keys);

  // A straight line between the two points.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: starts and arrives gently.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Time of the first and last key (0 without keys).
  float startTime() const;
  float endTime() const;

 private:
  std::vector<CurveKey> keys_;
};

// Reads the field `name` when present: an array of keys, each {"time", "value", "inTangent",
// "outTangent"} (tangents default to 0), at least one, in strictly increasing time; or "Linear" / "EaseInOut"
// for the curve from (0, 0) to (1, 1). Anything else is a DataError naming the file and member.
void ReadCurve(const FieldReader& reader, const char* name, AnimationCurve& out);

}  // namespace eng
