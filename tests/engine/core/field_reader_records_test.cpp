// Nested records and lists of records read through the field reader: values, the paths its
// errors name, and members nobody asked for.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/field_reader.h"
#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using nlohmann::json;

// The default of -1 appears in none of the texts, so a time that was not read can be told from one
// that was.
struct Wave {
  float time = -1;
  std::vector<int> sizes;
};

struct Army {
  std::string name = "none";
  Wave first;
  // Starts with one element so that an absent list, which leaves 1, differs from an empty one,
  // which leaves 0.
  std::vector<Wave> waves{Wave{}};

  // Used as the callback for a single record and for each element of a list. The reader it gets
  // already knows the path of that record, so errors and warnings name the full path.
  static Wave ReadWave(const FieldReader& r) {
    Wave w;
    r.Read("time", w.time);
    r.Read("sizes", w.sizes);
    // Has to follow the reads, since it reports the members that none of them asked for.
    r.WarnUnread();
    return w;
  }
  void Read(const FieldReader& r) {
    r.Read("name", name);
    r.ReadRecord("first", first, ReadWave);
    r.ReadRecords("waves", waves, ReadWave);
    r.WarnUnread();
  }
};

TEST(FieldReaderRecords, ReadsNestedRecordsAndListsOfThem) {
  const json j = json::parse(R"({"name": "north", "first": {"time": 2},
      "waves": [{"time": 5, "sizes": [1, 2]}, {}, {"sizes": [3]}]})");
  Army a;
  a.Read(FieldReader(j, "army.json", "", nullptr));
  EXPECT_EQ(a.name, "north");
  EXPECT_FLOAT_EQ(a.first.time, 2);
  ASSERT_EQ(a.waves.size(), 3u);
  EXPECT_FLOAT_EQ(a.waves[0].time, 5);
  EXPECT_EQ(a.waves[0].sizes, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(a.waves[1].time, -1) << "an absent member keeps the record's default";
  EXPECT_EQ(a.waves[2].sizes, (std::vector<int>{3}));

  Army empty;
  // The parsed JSON is a temporary that lives until the end of this statement, which covers the
  // whole Read.
  empty.Read(FieldReader(json::parse(R"({"waves": []})"), "army.json", "", nullptr));
  EXPECT_TRUE(empty.waves.empty());
  Army untouched;
  untouched.Read(FieldReader(json::object(), "army.json", "", nullptr));
  EXPECT_EQ(untouched.waves.size(), 1u) << "an absent list keeps its default";
}

TEST(FieldReaderRecords, ErrorsNameThePathOfTheElement) {
  struct Case {
    const char* text;
    const char* path;   // of the reader
    const char* where;  // the error's
    const char* what;
  };
  // The reader's path goes in front of the member: "Army" and the third wave give
  // "Army.waves[2].sizes". A bad number inside sizes is reported for the list, without its own
  // index.
  const Case cases[] = {
      {R"({"waves": [{"time": 1}, {"time": "late"}]})", "", "waves[1].time", "expected a number"},
      {R"({"waves": [{}, {}, {"sizes": [1, 2.5]}]})", "Army", "Army.waves[2].sizes", "whole number"},
      {R"({"waves": [3]})", "", "waves[0]", "expected an object, found a number"},
      {R"({"waves": [null]})", "", "waves[0]", "found null"},
      {R"({"waves": {"time": 1}})", "", "waves", "expected an array of objects, found an object"},
      {R"({"first": []})", "A.B", "A.B.first", "expected an object, found an array"},
      {R"({"first": {"time": true}})", "", "first.time", "expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json j = json::parse(c.text);
    Army a;
    try {
      a.Read(FieldReader(j, "army.json", c.path, nullptr));
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "army.json");
      EXPECT_EQ(e.where(), c.where) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
    // In the second row two good elements come before the bad one, yet neither may reach the list.
    // In the rows where "first" fails, the list has not been read at all.
    EXPECT_EQ(a.waves.size(), 1u) << "a list that fails keeps what it had";
  }
}

TEST(FieldReaderRecords, MembersNoReadAskedForAreWarnedAboutOnce) {
  LogCapture log;
  const json j = json::parse(R"({"type": "Army", "name": "x", "colour": "red",
      "waves": [{"time": 1, "when": 3}]})");
  Army a;
  a.Read(FieldReader(j, "army.json", "", nullptr));
  // The total shows that there is nothing beyond the two warnings checked next.
  EXPECT_EQ(log.Warnings(), 2);
  EXPECT_EQ(log.Warnings({"army.json", "'colour'"}), 1);
  EXPECT_EQ(log.Warnings({"army.json", "'waves[0].when'"}), 1);
  EXPECT_EQ(log.Warnings({"'type'"}), 0) << "a component's type is no unknown member";
}

}  // namespace
}  // namespace eng::testing
