/*
 * Tests how plain structs and string-keyed maps are written to JSON and read back. A struct names
 * its members once in VisitFields, and that list serves both ToJson and FromJson. Reading fills a
 * record over its current contents: absent or mismatched members keep their values, and mismatches
 * are logged under the document name passed in. Maps are replaced instead of merged, while a
 * document that fails as a whole returns false and leaves the target as it was. Sample supplies
 * the filled record that the write, round-trip and failure tests compare against.
 */
#include "engine/persist/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/persist/persist_test_support.h"

namespace eng {
namespace {

// The numbers have gaps, so a writer that used the position of an enumerator would be caught:
// Giant must appear as 12, not 2.
enum class Kind { None = 0, Archer = 3, Giant = 12 };

struct Entry {
  int levelNumber = 0;
  std::string difficulty = "NORMAL";
  // The visitor is handed the member itself, not a copy, which lets the same list be used for
  // filling the record.
  template <class V>
  void VisitFields(V& v) {
    v("levelNumber", levelNumber);
    v("difficulty", difficulty);
  }
  friend bool operator==(const Entry&, const Entry&) = default;
};

struct Inner {
  // Both defaults differ from zero, so a partial read that cleared the nested record would be
  // noticed.
  float health = 1.f;
  bool alive = true;
  template <class V>
  void VisitFields(V& v) {
    v("health", health);
    v("alive", alive);
  }
  friend bool operator==(const Inner&, const Inner&) = default;
};

// Has one member for each kind of field the serializer is tested with. Several defaults are
// deliberately distinct from zero or empty, because tests check that unread members still hold
// them.
struct Record {
  std::string name = "default";
  int count = 7;
  float ratio = 0.5f;
  bool flag = false;
  Kind kind = Kind::Archer;
  std::vector<int> list = {1, 2};
  std::vector<Kind> kinds;
  std::vector<float> lost;
  std::vector<Entry> entries;
  Inner inner;
  std::map<std::string, bool> flags;
  // Keeps the order of insertion, unlike the std::map above it, which sorts by key.
  OrderedMap<int> counts;
  std::int64_t big = 0;
  // The order of these calls is the order of members in the text, and the strings are the stored
  // keys. A field added to the struct but not here would be neither written nor read, though the
  // defaulted comparison would still include it.
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("count", count);
    v("ratio", ratio);
    v("flag", flag);
    v("kind", kind);
    v("list", list);
    v("kinds", kinds);
    v("lost", lost);
    v("entries", entries);
    v("inner", inner);
    v("flags", flags);
    v("counts", counts);
    v("big", big);
  }
  // Compares floats exactly, so a round trip has to restore 0.1f and 1e-7f without rounding.
  friend bool operator==(const Record&, const Record&) = default;
};

// Every member gets a value unlike its default, so one skipped by the reader shows up as a
// difference. The empty list matters too: reading [] has to clear the default {1, 2}.
Record Sample() {
  Record r;
  r.name = "Zoë \"the\" first";
  r.count = -3;
  r.ratio = 0.1f;
  r.flag = true;
  r.kind = Kind::Giant;
  r.list = {};
  r.kinds = {Kind::None, Kind::Giant};
  r.lost = {12.5f, 0.f, 1e-7f};
  r.entries = {{4, "HARD"}, {9, "INSANE"}};
  r.inner = {0.25f, false};
  r.flags = {{"THROW_SPEAR", true}, {"A_FIRST", false}};
  // Inserted against alphabetical order, so sorting by mistake would be visible.
  r.counts["zulu"] = 1;
  r.counts["alpha"] = 0;
  r.big = 9007199254740993;  // 2^53 + 1: lost by any float or double on the way
  return r;
}

TEST(JsonRecordWrite, MembersInDeclarationOrder) {
  // Enums are written as numbers and floats in short form, 0.1 and not the longer decimal of the
  // stored value. The std::map comes out sorted, while counts starts with zulu.
  EXPECT_EQ(ToJson(Sample()),
            R"({"name":"Zoë \"the\" first","count":-3,"ratio":0.1,"flag":true,"kind":12,"list":[],"kinds":[0,12],)"
            R"("lost":[12.5,0,1e-07],"entries":[{"levelNumber":4,"difficulty":"HARD"},)"
            R"({"levelNumber":9,"difficulty":"INSANE"}],"inner":{"health":0.25,"alive":false},)"
            R"("flags":{"A_FIRST":false,"THROW_SPEAR":true},"counts":{"zulu":1,"alpha":0},"big":9007199254740993})");
}

struct Stars {
  int lootBoxUnlockWithStars = 7;
  int lootBoxesToCollect = 1;
  template <class V>
  void VisitFields(V& v) {
    v("lootBoxUnlockWithStars", lootBoxUnlockWithStars);
    v("lootBoxesToCollect", lootBoxesToCollect);
  }
};

TEST(JsonRecordWrite, SmallRecordMatchesItsDocumentedForm) {
  EXPECT_EQ(ToJson(Stars{}), R"({"lootBoxUnlockWithStars":7,"lootBoxesToCollect":1})");
  const JsonValue tree = ToJsonValue(Stars{});
  EXPECT_EQ(tree["lootBoxesToCollect"].AsInt(), 1);
}

TEST(JsonRecordRead, RoundTripRestoresEveryField) {
  const Record original = Sample();
  Record copy;
  ASSERT_TRUE(FromJson(ToJson(original), copy));
  EXPECT_EQ(copy, original);
  EXPECT_EQ(copy.big, 9007199254740993);
  // Walking the entries checks their order directly, without relying on how OrderedMap compares.
  std::vector<std::string> order;
  for (const auto& [key, value] : copy.counts) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"zulu", "alpha"}));

  Record viaTree;
  ASSERT_TRUE(FromJsonValue(ToJsonValue(Sample()), viaTree));
  // Compares just the entries, since JsonValue holds numbers as 32-bit floats and could not carry
  // the value of big exactly.
  EXPECT_EQ(viaTree.entries, original.entries);
}

TEST(JsonRecordRead, MissingMembersKeepValuesAndUnknownOnesAreIgnored) {
  Record r;
  // Neither the default 7 nor a document value, so it shows that the current value is kept and not
  // reset.
  r.count = 42;
  ASSERT_TRUE(FromJson(R"({"name":"set","unknown":{"deep":[1,2]},"inner":{"health":3}})", r));
  EXPECT_EQ(r.name, "set");
  EXPECT_EQ(r.count, 42);
  EXPECT_EQ(r.list, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.inner.health, 3.f);
  EXPECT_TRUE(r.inner.alive) << "nested records fill member by member too";

  Record untouched;
  ASSERT_TRUE(FromJson("{}", untouched));
  EXPECT_EQ(untouched, Record{});
}

// Each row: one member of the wrong kind (or out of range). The row's field keeps its value,
// the others in the same document are still read.
TEST(JsonRecordRead, MismatchedMembersAreLoggedAndSkipped) {
  const struct {
    const char* member;
    const char* expectInLog;
  } cases[] = {
      {R"("count":"5")", "'count': expected number, found string"},
      {R"("count":true)", "'count'"},
      {R"("count":1e20)", "out of range"},
      {R"("count":4294967296)", "out of range"},
      {R"("ratio":"0.5")", "'ratio'"},
      {R"("ratio":1e39)", "out of range"},
      {R"("flag":1)", "'flag': expected bool, found number"},
      {R"("name":null)", "'name': expected string, found null"},
      {R"("kind":"Giant")", "'kind'"},
      {R"("list":[1,"x",3])", "'list[1]': expected number, found string"},
      {R"("list":{"0":1})", "'list': expected array, found object"},
      {R"("entries":[{"levelNumber":1},7])", "'entries[1]': expected object"},
      {R"("inner":[])", "'inner': expected object, found array"},
      {R"("flags":[true])", "'flags': expected object"},
  };
  // One bad element rejects the whole array: [1,"x",3] leaves the list at {1, 2}, and entries
  // stays empty although its first object is good. The number 4294967296 is 2^32, which would turn
  // into 0 if it were simply cut to 32 bits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // The bad member sits between two good ones, giving for example
    // {"big":5,"count":"5","counts":{"k":2}}.
    const std::string text = std::string(R"({"big":5,)") + c.member + R"(,"counts":{"k":2}})";
    // Has to exist before the read, so that the messages logged by FromJson are captured.
    persist_test::LogCapture log;
    Record r;
    ASSERT_TRUE(FromJson(text, r, "unit-test-doc"));
    EXPECT_EQ(r.big, 5) << "members before the bad one are read";
    EXPECT_EQ(*r.counts.Find("k"), 2) << "members after the bad one are read";
    Record expected;
    expected.big = 5;
    expected.counts["k"] = 2;
    EXPECT_EQ(r, expected) << "the bad member keeps its value";
    EXPECT_NE(log.Text().find(c.expectInLog), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("unit-test-doc"), std::string::npos) << log.Text();
  }
}

TEST(JsonRecordRead, NumbersAreConvertedBetweenFieldKinds) {
  Record r;
  // The value for big is -2^63, the lowest a 64-bit integer can hold, and must not pass through a
  // rounding type on its way to overflow.
  ASSERT_TRUE(FromJson(R"({"count":-2.9,"ratio":3,"kind":0,"big":-9223372036854775808,"lost":[1,2.5]})", r));
  EXPECT_EQ(r.count, -2) << "fractions are truncated toward zero";
  EXPECT_EQ(r.ratio, 3.f);
  EXPECT_EQ(r.kind, Kind::None);
  EXPECT_EQ(r.big, INT64_MIN);
  EXPECT_EQ(r.lost, (std::vector<float>{1.f, 2.5f}));
}

TEST(JsonRecordRead, BadDocumentsLeaveTheRecordAlone) {
  // A number beyond a double is an error of the JSON library of its own kind: it must fail
  // the read like any other, not throw.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // 1e400 and 2e308 exceed the largest double, about 1.8e308, and fail the whole document. By
  // contrast, 1e39 fits a double and only costs the float member that cannot hold it.
  const std::string cases[] = {"",       "  ",   "not json", R"({"count":1)", "[1,2]",
                               "7",      "null", R"("text")", R"({"ratio":1e400})", "-1e999",
                               R"({"list":[1,2e308]})", deep};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    persist_test::LogCapture log;
    // Starting from Sample means that both a partial read and a reset to defaults would be
    // detected.
    Record r = Sample();
    EXPECT_FALSE(FromJson(text, r, "doc-under-test"));
    EXPECT_EQ(r, Sample());
    EXPECT_NE(log.Text().find("doc-under-test"), std::string::npos) << log.Text();
  }
}

TEST(JsonMapSerializer, WritesObjectsInMapOrder) {
  const std::map<std::string, bool> sorted = {{"THROW_SPEAR", true}, {"BUY_SKIN", true}};
  EXPECT_EQ(ToJson(sorted), R"({"BUY_SKIN":true,"THROW_SPEAR":true})");

  OrderedMap<int> inventory;
  inventory["SWORDSMAN_RAGE"] = 3;
  inventory["MINER_GOLD_RUSH"] = 0;
  inventory["ARROW_RAIN"] = 1;
  EXPECT_EQ(ToJson(inventory), R"({"SWORDSMAN_RAGE":3,"MINER_GOLD_RUSH":0,"ARROW_RAIN":1})");

  // A vector of string-keyed pairs is written as an object, not as an array of pairs.
  const std::vector<std::pair<std::string, std::string>> pairs = {{"z", "last"}, {"a", "é"}};
  EXPECT_EQ(ToJson(pairs), R"({"z":"last","a":"é"})");

  const std::map<std::string, float> floats = {{"x", 0.1f}, {"y", -2.f}};
  EXPECT_EQ(ToJson(floats), R"({"x":0.1,"y":-2})");
  EXPECT_EQ(ToJson(std::map<std::string, int>{}), "{}");
}

TEST(JsonMapSerializer, ReadsBackKeepingDocumentOrder) {
  OrderedMap<int> ordered;
  ASSERT_TRUE(FromJson(R"({"c":3,"a":1,"b":2})", ordered));
  std::string keys;
  for (const auto& [key, value] : ordered) keys += key + "=" + std::to_string(value) + ";";
  EXPECT_EQ(keys, "c=3;a=1;b=2;");

  std::vector<std::pair<std::string, bool>> pairs;
  ASSERT_TRUE(FromJson(R"({"y":true,"x":false,"y":false})", pairs));
  // A repeated key keeps its first place but takes its last value, so y comes first and is false.
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, bool>>{{"y", false}, {"x", false}}));

  std::map<std::string, std::string> texts;
  ASSERT_TRUE(FromJson(R"({"k":"v","e":"\u00e9"})", texts));
  EXPECT_EQ(texts, (std::map<std::string, std::string>{{"k", "v"}, {"e", "é"}}));
}

TEST(JsonMapSerializer, ReadingReplacesContentsAndSkipsBadEntries) {
  persist_test::LogCapture log;
  std::map<std::string, int> counts = {{"old", 9}};
  ASSERT_TRUE(FromJson(R"({"a":1,"b":"two","c":3.7,"d":null})", counts, "counts-doc"));
  // The old entry is gone, 3.7 is truncated to 3, and the bad entries are left out one by one.
  // This differs from arrays in a record, where one bad element rejects the whole field.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 1}, {"c", 3}}));
  EXPECT_NE(log.Text().find("'b': expected number, found string"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("'d'"), std::string::npos) << log.Text();

  std::map<std::string, bool> flags = {{"keep", true}};
  EXPECT_FALSE(FromJson("[true]", flags));
  EXPECT_EQ(flags, (std::map<std::string, bool>{{"keep", true}})) << "a failed read changes nothing";
}

// Uses the limits of each type, and keys that are empty or contain a quote, because keys need
// escaping just as values do.
TEST(JsonMapSerializer, RoundTripsEachValueKind) {
  const std::map<std::string, bool> bools = {{"a", true}, {"b", false}};
  const std::map<std::string, int> ints = {{"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}};
  const std::map<std::string, float> floats = {{"tenth", 0.1f}, {"tiny", 1e-7f}, {"huge", 3.4e38f}};
  const std::map<std::string, std::string> texts = {{"quote\"key", "line\nbreak"}, {"", "empty key"}};
  std::map<std::string, bool> b;
  std::map<std::string, int> i;
  std::map<std::string, float> f;
  std::map<std::string, std::string> t;
  ASSERT_TRUE(FromJson(ToJson(bools), b));
  ASSERT_TRUE(FromJson(ToJson(ints), i));
  ASSERT_TRUE(FromJson(ToJson(floats), f));
  ASSERT_TRUE(FromJson(ToJson(texts), t));
  EXPECT_EQ(b, bools);
  EXPECT_EQ(i, ints);
  EXPECT_EQ(f, floats);
  EXPECT_EQ(t, texts);
}

TEST(OrderedMapBasics, LookupEraseAndOrder) {
  OrderedMap<std::string> m = {{"b", "1"}, {"a", "2"}};
  EXPECT_TRUE(m.Contains("a"));
  EXPECT_EQ(m.Find("zz"), nullptr);
  m["c"] = "3";
  // Assigning to an existing key changes the value in place, so b stays ahead of c.
  m["b"] = "changed";
  EXPECT_TRUE(m.Erase("a"));
  EXPECT_FALSE(m.Erase("a"));
  std::string flat;
  for (const auto& [k, v] : m) flat += k + ":" + v + " ";
  EXPECT_EQ(flat, "b:changed c:3 ");
  EXPECT_EQ(m.size(), 2u);
  m.clear();
  EXPECT_TRUE(m.empty());
}

}  // namespace
}  // namespace eng
