// Evaluating keyed curves and reading them from data.
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"

namespace eng {

// Evaluate's binary search needs keys in time order. The stable sort keeps keys of equal time as
// given, which makes a step: with (0,0), (1,0), (1,5), (2,5), all tangents zero, time 1 yields 5
// and times just before it approach 0.
AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // Equal times would divide by zero, so the slope falls back to 0. Linear(0, 0, 2, 4) gets slope
  // 2 at both keys, and Evaluate(1) gives 0.5 + 2 - 0.5 = 2.
  const float slope = span == 0 ? 0.f : (valueEnd - valueStart) / span;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Zero slopes flatten both ends. From 0 to 1 the cubic reduces to 3t^2 - 2t^3, so time 0.25
  // gives 0.15625.
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
float AnimationCurve::endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  // Together with the check above, this leaves a time strictly inside the curve, so the search
  // below finds neither the first key nor the end, and `next - 1` is valid.
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than `time`; the segment runs from the key before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  // Cubic Hermite basis; the slopes are per unit of time, so they scale with the span.
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // A segment uses the slope leaving `a` and the one entering `b`. The first key's inTangent and
  // the last key's outTangent therefore have no effect.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {

// An optional member that is absent reads as 0, which for a tangent means a flat slope.
float KeyNumber(const FieldReader& r, const nlohmann::json& key, const char* member, const std::string& where,
                bool required) {
  if (!key.contains(member)) {
    if (required) throw DataError(r.file(), where, std::string("a key needs \"") + member + "\"");
    return 0;
  }
  const auto& j = key.at(member);
  if (!j.is_number()) throw DataError(r.file(), where + "." + member, "expected a number");
  const double d = j.get<double>();
  // Checked as a double, before narrowing: 1e39 is finite here but exceeds the range of a float.
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) throw DataError(r.file(), where + "." + member, "number out of range");
  return static_cast<float>(d);
}

}  // namespace

// A missing field leaves `out` untouched, so the caller's default stands. `out` is assigned only
// once all keys have been read, so a key that throws does not leave a partial curve.
void ReadCurve(const FieldReader& reader, const char* name, AnimationCurve& out) {
  if (!reader.Has(name)) return;
  const auto& j = reader.Raw(name);
  if (j.is_string()) {
    const auto& preset = j.get_ref<const std::string&>();
    if (preset == "Linear") {
      out = AnimationCurve::Linear(0, 0, 1, 1);
    } else if (preset == "EaseInOut") {
      out = AnimationCurve::EaseInOut(0, 0, 1, 1);
    } else {
      reader.Fail(name, "unknown curve '" + preset + "' (expected \"Linear\", \"EaseInOut\" or an array of keys)");
    }
    return;
  }
  if (!j.is_array()) reader.Fail(name, "expected an array of keys");
  if (j.empty()) reader.Fail(name, "a curve needs at least one key");
  std::vector<CurveKey> keys;
  keys.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string where = reader.Where(name) + "[" + std::to_string(i) + "]";
    const auto& key = j[i];
    if (!key.is_object()) throw DataError(reader.file(), where, "expected a key {\"time\", \"value\", ...}");
    CurveKey k;
    k.time = KeyNumber(reader, key, "time", where, true);
    k.value = KeyNumber(reader, key, "value", where, true);
    k.inTangent = KeyNumber(reader, key, "inTangent", where, false);
    k.outTangent = KeyNumber(reader, key, "outTangent", where, false);
    // Equal times are refused too, so a key list from data cannot form a step: times 0, 1, 1 fail
    // at "[2].time". The comparison is made on floats, so 1.0 and 1.00000001 count as equal.
    if (!keys.empty() && !(k.time > keys.back().time))
      throw DataError(reader.file(), where + ".time", "keys must be in increasing time");
    keys.push_back(k);
  }
  out = AnimationCurve(std::move(keys));
}

}  // namespace eng
