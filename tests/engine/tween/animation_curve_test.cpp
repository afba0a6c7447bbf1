// Keyed curves: evaluation between and beyond the keys, and reading them from data.
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"

namespace eng {
namespace {

using nlohmann::json;

// Rows are checked with EXPECT and carry a name, so one wrong value is reported by name and the
// others still run.
TEST(AnimationCurve, EvaluatesThroughItsKeysAndHoldsTheEnds) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time, expected;
  };
  // Starts at time 1 instead of 0, so mixing up time and progress would show. The slope is 10 / 2
  // = 5, and at 1.5 the value is 10 + 0.5 * 5 = 12.5.
  const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Up to 1 at t = 1, back down to 0 at t = 3, flat at every key.
  const AnimationCurve hill({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}});
  // The last rows cover the edges: a single key gives its value away from its own time too, a
  // curve without keys gives 0, and keys passed out of order are sorted by time.
  const Case cases[] = {
      {"linear start", linear, 1, 10},
      {"linear middle", linear, 2, 15},
      {"linear quarter", linear, 1.5f, 12.5f},
      {"linear end", linear, 3, 20},
      {"before the first key", linear, -5, 10},
      {"after the last key", linear, 9, 20},
      {"ease middle", ease, 0.5f, 0.5f},
      {"ease quarter", ease, 0.25f, 0.15625f},  // the smooth step 3t^2 - 2t^3
      {"hill top", hill, 1, 1},
      {"hill down halfway", hill, 2, 0.5f},
      {"hill up halfway", hill, 0.5f, 0.5f},
      {"hill after", hill, 4, 0},
      {"one key", AnimationCurve({{2, 7, 1, 1}}), 0, 7},
      {"no keys", AnimationCurve(), 0.5f, 0},
      {"keys sorted", AnimationCurve({{1, 1, 1, 1}, {0, 0, 1, 1}}), 0.5f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Leaving the first key steeply rises faster early on than a flat start does.
  const AnimationCurve steep({{0, 0, 0, 3}, {1, 1, 0, 0}});
  const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // At 0.2 the flat curve is at 3 * 0.04 - 2 * 0.008 = 0.104. The out tangent of 3 adds 3 * 0.128
  // = 0.384, which makes 0.488.
  EXPECT_GT(steep.Evaluate(0.2f), flat.Evaluate(0.2f));
  // Slopes count per unit of time: the same shape stretched over twice the time keeps its values.
  const AnimationCurve stretched({{0, 0, 0, 1.5f}, {2, 1, 0, 0}});
  // Time 0.4 of 2 is the same fifth of the way as 0.2 of 1, and a slope of 1.5 over 2 units weighs
  // as much as 3 over one.
  EXPECT_NEAR(stretched.Evaluate(0.4f), steep.Evaluate(0.2f), 1e-5f);
  EXPECT_FLOAT_EQ(steep.startTime(), 0);
  EXPECT_FLOAT_EQ(stretched.endTime(), 2);
  // Counts the keys and not the time covered, although both are 2 here.
  EXPECT_EQ(stretched.length(), 2);
}

// Reads the member "curve" into a curve that is 5 everywhere, so a result of 5 means that it was
// left alone. The file and "Pop.Scaler" given here are what the errors below must name.
AnimationCurve Read(const std::string& text) {
  const json fields = json::parse(text);
  AnimationCurve curve = AnimationCurve::Linear(0, 5, 1, 5);  // a recognisable default
  ReadCurve(FieldReader(fields, "data/fx/pop.json", "Pop.Scaler", nullptr), "curve", curve);
  return curve;
}

TEST(AnimationCurve, DataDescribesKeysOrAPreset) {
  const AnimationCurve keys = Read(R"({"curve": [{"time": 0, "value": 1, "outTangent": 2},
                                                {"time": 0.5, "value": 2, "inTangent": -1}]})");
  ASSERT_EQ(keys.length(), 2);
  // Tangents left out of the data become 0: inTangent for the first key, outTangent for the
  // second.
  EXPECT_EQ(keys.keys()[0], (CurveKey{0, 1, 0, 2}));
  EXPECT_EQ(keys.keys()[1], (CurveKey{0.5f, 2, -1, 0}));
  EXPECT_NEAR(Read(R"({"curve": "Linear"})").Evaluate(0.3f), 0.3f, 1e-6f);
  EXPECT_NEAR(Read(R"({"curve": "EaseInOut"})").Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(Read(R"({"other": 1})").Evaluate(0.5f), 5, 1e-6f) << "an absent field keeps the default";
}

TEST(AnimationCurve, BadCurvesAreDataErrorsNamingFileAndMember) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The path goes as deep as the fault: the curve for a wrong type, an unknown preset or an empty
  // list, the key when a required member is absent, and the member for a bad value. 1e39 fits a
  // double but not a float, whose largest value is about 3.4e38. Times in data must strictly rise,
  // while the constructor sorts its keys.
  const Case cases[] = {
      {R"({"curve": 3})", "Pop.Scaler.curve"},
      {R"({"curve": "Bouncy"})", "Pop.Scaler.curve"},
      {R"({"curve": []})", "Pop.Scaler.curve"},
      {R"({"curve": [5]})", "Pop.Scaler.curve[0]"},
      {R"({"curve": [{"value": 1}]})", "Pop.Scaler.curve[0]"},
      {R"({"curve": [{"time": 0}]})", "Pop.Scaler.curve[0]"},
      {R"({"curve": [{"time": "0", "value": 1}]})", "Pop.Scaler.curve[0].time"},
      {R"({"curve": [{"time": 0, "value": 1e39}]})", "Pop.Scaler.curve[0].value"},
      {R"({"curve": [{"time": 0, "value": 1, "inTangent": null}]})", "Pop.Scaler.curve[0].inTangent"},
      {R"({"curve": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]})", "Pop.Scaler.curve[1].time"},
      {R"({"curve": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})", "Pop.Scaler.curve[1].time"},
  };
  for (const auto& c : cases) {
    // Only DataError is caught; an exception of another type leaves the loop and fails the test.
    try {
      Read(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "data/fx/pop.json") << c.text;
      EXPECT_EQ(e.where(), c.where) << c.text << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace eng
