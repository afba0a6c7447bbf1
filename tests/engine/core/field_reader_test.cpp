// Reading editor fields from JSON: every kind, defaults for absent fields, and clear errors.
#include "engine/core/field_reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using nlohmann::json;

// Feeds small JSON objects to FieldReader and checks the typed fields, or the DataError, that come
// out. Fields gathers one member of each plain kind, and its Read is the shared path for the
// success, default and rejection cases. Rejections are compared with a location built from kPath
// plus the member name. References take a second path: the reader hands them to FakeResolver,
// which keeps the callbacks until ResolveAll runs them, so the objects named must exist by then
// and not earlier. Range checks and the hex colour forms have tables of their own.
enum class Stance { Idle = 0, Attack = 1, Flee = 5 };
// The values have a gap, so a number in the JSON can be told apart from a table position: 5 must
// give Flee, although Flee is the third entry.
const EnumNames<Stance> kStances{{{"Idle", Stance::Idle}, {"Attack", Stance::Attack}, {"Flee", Stance::Flee}}};

const char* kFile = "data/units/knight.json";
// Error locations are this path, a dot and the member name, so a bad "f" is reported at
// "Knight/Body.Soldier.f".
const char* kPath = "Knight/Body.Soldier";

// Every kind of field a component can have, with recognisable defaults.
struct Fields {
  float f = -1;
  double d = -1;
  int i = -1;
  bool b = false;
  std::string s = "default";
  Vector2 v2{-1, -1};
  Vector3 v3{-1, -1, -1};
  Color color{0.5f, 0.5f, 0.5f, 0.5f};
  // The lists start with one element so that appending would show: reading [1, 2.5] has to give
  // {1, 2.5}, not {9, 1, 2.5}.
  std::vector<float> floats{9};
  std::vector<int> ints{9};
  std::vector<std::string> strings{"default"};
  Stance stance = Stance::Idle;
  std::vector<Stance> stances{Stance::Idle};

  // A refused member throws out of here, so the members after it are not read. The rejection cases
  // put a single member in the JSON; the others are then absent and cannot raise an error of their
  // own.
  void Read(const FieldReader& r) {
    r.Read("f", f);
    r.Read("d", d);
    r.Read("i", i);
    r.Read("b", b);
    r.Read("s", s);
    r.Read("v2", v2);
    r.Read("v3", v3);
    r.Read("color", color);
    r.Read("floats", floats);
    r.Read("ints", ints);
    r.Read("strings", strings);
    r.ReadEnum("stance", stance, kStances);
    r.ReadEnums("stances", stances, kStances);
  }
};

TEST(FieldReaderTest, ReadsEveryKind) {
  // The color has three numbers and no alpha, and "stances" mixes names with the number 0, which
  // stands for Idle.
  json j = json::parse(R"({
    "f": 2.5, "d": 0.125, "i": -7, "b": true, "s": "hello",
    "v2": [1, 2], "v3": [3, 4, 5], "color": [0.1, 0.2, 0.3],
    "floats": [1, 2.5], "ints": [4, 5, 6], "strings": ["a", "b"],
    "stance": "Flee", "stances": ["Attack", 0, "Flee"]
  })");
  Fields f;
  // None of these members is a reference, so the reader can do without a resolver.
  f.Read(FieldReader(j, kFile, kPath, nullptr));
  EXPECT_FLOAT_EQ(f.f, 2.5f);
  EXPECT_DOUBLE_EQ(f.d, 0.125);
  EXPECT_EQ(f.i, -7);
  EXPECT_TRUE(f.b);
  EXPECT_EQ(f.s, "hello");
  EXPECT_EQ(f.v2, (Vector2{1, 2}));
  EXPECT_EQ(f.v3, (Vector3{3, 4, 5}));
  // Alpha becomes 1 when it is left out; it does not keep the 0.5 the field held before.
  EXPECT_EQ(f.color, (Color{0.1f, 0.2f, 0.3f, 1.f}));
  EXPECT_EQ(f.floats, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(f.ints, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(f.strings, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.stance, Stance::Flee);
  EXPECT_EQ(f.stances, (std::vector<Stance>{Stance::Attack, Stance::Idle, Stance::Flee}));
}

TEST(FieldReaderTest, ShortFormsAndIntegersAsNumbers) {
  // Whole numbers are accepted for float and double. Two numbers are enough for a Vector3, whose z
  // then becomes 0 instead of staying at the default -1, and an empty array empties the list
  // instead of counting as absent.
  json j = json::parse(R"({"f": 3, "d": 4, "v3": [1, 2], "color": [1, 0, 0, 0.5], "floats": [], "stance": 5})");
  Fields f;
  f.Read(FieldReader(j, kFile, kPath, nullptr));
  EXPECT_EQ(f.f, 3.f);
  EXPECT_EQ(f.d, 4.0);
  EXPECT_EQ(f.v3, (Vector3{1, 2, 0}));
  EXPECT_EQ(f.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(f.floats.empty());
  EXPECT_EQ(f.stance, Stance::Flee);
}

TEST(FieldReaderTest, HexColours) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Each pair of digits is one channel divided by 255: in "#ff8000", ff is 255 and gives 1, 80 is
  // 128 and gives 128/255, 00 gives 0, and the missing fourth pair gives alpha 1. With eight
  // digits the last pair is alpha. Upper and lower case may be mixed.
  const Case cases[] = {
      {"#ff8000", {1.f, 128 / 255.f, 0.f, 1.f}},
      {"#00000080", {0.f, 0.f, 0.f, 128 / 255.f}},
      {"#FFffFF", {1.f, 1.f, 1.f, 1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    json j = {{"color", c.text}};
    Color out;
    FieldReader(j, kFile, kPath, nullptr).Read("color", out);
    EXPECT_FLOAT_EQ(out.r, c.expected.r);
    EXPECT_FLOAT_EQ(out.g, c.expected.g);
    EXPECT_FLOAT_EQ(out.b, c.expected.b);
    EXPECT_FLOAT_EQ(out.a, c.expected.a);
  }
}

TEST(FieldReaderTest, AbsentFieldsKeepTheirDefaults) {
  // "F" must not match "f", since member names are case sensitive. A document that is null or an
  // array has no members, so it also leaves the defaults alone and is not an error.
  for (const char* text : {"{}", R"({"other": 1, "F": 2})", "null", "[]"}) {
    SCOPED_TRACE(text);
    json j = json::parse(text);
    Fields f;
    f.Read(FieldReader(j, kFile, kPath, nullptr));
    // A second, untouched Fields supplies the expected values, so changing a default in the struct
    // needs no change here.
    Fields defaults;
    EXPECT_EQ(f.f, defaults.f);
    EXPECT_EQ(f.i, defaults.i);
    EXPECT_EQ(f.s, defaults.s);
    EXPECT_EQ(f.v3, defaults.v3);
    EXPECT_EQ(f.color, defaults.color);
    EXPECT_EQ(f.ints, defaults.ints);
    EXPECT_EQ(f.strings, defaults.strings);
    EXPECT_EQ(f.stances, defaults.stances);
  }
}

TEST(FieldReaderTest, AWrongKindIsADataErrorNamingFileAndPath) {
  struct Case {
    const char* field;
    const char* value;  // JSON text
    const char* where;  // after the component path; "" for "." + field
  };
  // The limits matter as much as the kinds. 3.5e38 is a valid double but above the largest float,
  // about 3.4e38, and 3000000000 is above the largest 32-bit int, 2147483647; both are refused,
  // not clamped or wrapped. A null member is a wrong kind, not an absent one. "# 1 2 3" and
  // "#-1-1-1" have the right length of seven characters, so only a check of each digit can refuse
  // them.
  const Case cases[] = {
      {"f", R"("fast")", ""},
      {"f", "true", ""},
      {"f", "null", ""},
      {"f", "3.5e38", ""},
      {"f", "-1e300", ""},
      {"v2", "[0, 1e39]", ""},
      {"floats", "[1, 1e300]", ""},
      {"color", "[1, 1e39, 0]", ""},
      {"d", "[1]", ""},
      {"i", "1.5", ""},
      {"i", R"("3")", ""},
      {"i", "3000000000", ""},
      {"i", "-3000000000", ""},
      {"b", "1", ""},
      {"b", R"("true")", ""},
      {"s", "3", ""},
      {"s", "null", ""},
      {"v2", "[1]", ""},
      {"v2", "[1, 2, 3]", ""},
      {"v2", R"([1, "2"])", ""},
      {"v2", R"({"x": 1, "y": 2})", ""},
      {"v3", "[1]", ""},
      {"v3", "[1, 2, 3, 4]", ""},
      {"color", R"("#12345")", ""},
      {"color", R"("123456")", ""},
      {"color", R"("#zzzzzz")", ""},
      {"color", R"("#1g2h3i")", ""},
      {"color", R"("# 1 2 3")", ""},
      {"color", R"("#-1-1-1")", ""},
      {"color", "[1, 2]", ""},
      {"color", "[1, 2, 3, 4, 5]", ""},
      {"color", "0.5", ""},
      {"floats", "3", ""},
      {"floats", R"([1, "a"])", ""},
      {"ints", "[1, 2.5]", ""},
      {"ints", "[1, 4000000000]", ""},
      {"strings", R"(["a", 1])", ""},
      {"strings", R"("a")", ""},
      {"stance", R"("Charge")", ""},
      {"stance", "true", ""},
      {"stances", R"("Idle")", ""},
      {"stances", R"(["Idle", "Charge"])", ".stances[1]"},
      {"stances", R"([null])", ".stances[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field << " = " << c.value);
    json j = json::object();
    j[c.field] = json::parse(c.value);
    Fields f;
    // An empty where means the member itself. Bad elements in a list of enums are reported with
    // their index, such as ".stances[1]", while a bad element in "floats", "ints" or "strings" is
    // reported at the member.
    std::string where = std::string(kPath) + (*c.where ? c.where : std::string(".") + c.field);
    try {
      f.Read(FieldReader(j, kFile, kPath, nullptr));
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), kFile);
      EXPECT_EQ(e.where(), where);
      std::string what = e.what();
      EXPECT_NE(what.find(kFile), std::string::npos) << what;
      EXPECT_NE(what.find(where), std::string::npos) << what;
    }
  }
}

// Records deferred references and resolves them later by name, as a loader would.
class FakeResolver : public RefResolver {
 public:
  struct Entry {
    std::string path, where;
    std::function<void(GameObject*)> assign;
  };
  // Nothing is looked up here; the callback is kept with its path, so a reference stays unassigned
  // until ResolveAll.
  void Defer(const std::string& path, const std::string& where, std::function<void(GameObject*)> assign) override {
    entries.push_back({path, where, std::move(assign)});
  }
  // Runs the callbacks in the order they were deferred. The path "none" stands for a target that
  // resolves to nothing, and its callback gets nullptr.
  void ResolveAll() {
    for (auto& e : entries) e.assign(e.path == "none" ? nullptr : GameObject::Find(e.path));
  }
  std::vector<Entry> entries;
};

// A component type that "Target" has and "Bare" lacks, so a typed reference can both succeed and
// fail.
class Shield : public Component {
 public:
  ENG_COMPONENT(Shield)
};

using FieldReaderRefTest = CoreTest;

TEST_F(FieldReaderRefTest, ReferencesAreResolvedOnceTheTreeExists) {
  GameObject* target = GameObject::Create("Target");
  auto* shield = target->AddComponent<Shield>();
  GameObject::Create("Bare");
  json j = json::parse(R"({
    "go": "Target", "tr": "Target", "shield": "Target", "obj": "Target", "empty": "", "null": null,
    "many": ["Target", null, "", "Bare"], "gone": "none"
  })");
  FakeResolver resolver;
  FieldReader r(j, kFile, kPath, &resolver);
  // gone, empty and null start out pointing at target, so being cleared is a visible change. go
  // starts empty, so being assigned too early is visible too.
  Ref<GameObject> go, many0, gone = target, empty = target, null = target;
  Ref<Transform> tr;
  Ref<Shield> sh;
  Ref<Object> obj;
  std::vector<Ref<GameObject>> many;
  r.ReadRef("go", go);
  r.ReadRef("tr", tr);
  r.ReadRef("shield", sh);
  r.ReadRef("obj", obj);
  r.ReadRef("empty", empty);
  r.ReadRef("null", null);
  r.ReadRef("gone", gone);
  r.ReadRefs("many", many);
  // A member that is not in the JSON defers nothing and leaves the reference as it was.
  r.ReadRef("absent", many0);
  EXPECT_FALSE(go) << "assigned before the tree was complete";
  EXPECT_FALSE(empty);
  EXPECT_FALSE(null);
  ASSERT_EQ(resolver.entries.size(), 7u);  // the empty and null ones need no resolving
  // Entries follow the order of the reads: go, tr, shield, obj, gone, many[0], many[3]. That puts
  // gone at 4 and the two array elements at 5 and 6, each with its index in the JSON array.
  EXPECT_EQ(resolver.entries[4].where, std::string(kPath) + ".gone");
  EXPECT_EQ(resolver.entries[5].where, std::string(kPath) + ".many[0]");
  EXPECT_EQ(resolver.entries[6].where, std::string(kPath) + ".many[3]");
  resolver.ResolveAll();
  EXPECT_EQ(go.get(), target);
  EXPECT_EQ(tr.get(), target->transform());
  EXPECT_EQ(sh.get(), shield);
  EXPECT_EQ(obj.get(), target);
  // Resolving to nullptr clears the reference without an error.
  EXPECT_FALSE(gone);
  // Null and empty elements keep their places as empty references, so "Bare" is still at index 3.
  ASSERT_EQ(many.size(), 4u);
  EXPECT_EQ(many[0].get(), target);
  EXPECT_FALSE(many[1]);
  EXPECT_FALSE(many[2]);
  EXPECT_EQ(many[3]->name(), "Bare");
  EXPECT_FALSE(many0);
}

TEST_F(FieldReaderRefTest, BadReferencesAreDataErrors) {
  GameObject::Create("Bare");
  struct Case {
    const char* name;
    json fields;
    bool withResolver;
    std::function<void(const FieldReader&)> read;
    std::string where;
  };
  // The first three cases are refused during the read. The last one reads without complaint,
  // because the path is well formed, and fails only when the resolved object turns out to have no
  // Shield.
  const Case cases[] = {
      {"not a path", {{"shield", 3}}, true, [](const FieldReader& r) {
         Ref<Shield> s;
         r.ReadRef("shield", s);
       }, ".shield"},
      {"not an array", {{"many", "Bare"}}, true, [](const FieldReader& r) {
         std::vector<Ref<GameObject>> m;
         r.ReadRefs("many", m);
       }, ".many"},
      {"a path where references are not allowed", {{"go", "Bare"}}, false, [](const FieldReader& r) {
         Ref<GameObject> g;
         r.ReadRef("go", g);
       }, ".go"},
      {"an object without the component", {{"shield", "Bare"}}, true, [](const FieldReader& r) {
         Ref<Shield> s;
         r.ReadRef("shield", s);
       }, ".shield"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeResolver resolver;
    FieldReader r(c.fields, kFile, kPath, c.withResolver ? &resolver : nullptr);
    try {
      c.read(r);
      // Has to stay inside the try block: the missing component is reported from the callback run
      // here, still with the file and member it was read from.
      resolver.ResolveAll();
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), kFile);
      EXPECT_EQ(e.where(), kPath + c.where);
    }
  }
}

TEST(FieldReaderTest, FailNamesTheField) {
  json j = json::object();
  FieldReader r(j, kFile, kPath, nullptr);
  EXPECT_EQ(r.Where("hp"), std::string(kPath) + ".hp");
  try {
    r.Fail("hp", "must be positive");
    ADD_FAILURE();
  } catch (const DataError& e) {
    // The full text is the file, " at ", the location, a colon and the reason.
    EXPECT_EQ(std::string(e.what()), std::string(kFile) + " at " + kPath + ".hp: must be positive");
  }
}

// Numbers used as counts, sizes and amounts: in range they are read, outside it the error
// names file, member and range.
TEST(FieldReaderTest, NumbersInRange) {
  // i and f are the values expected after a successful read; rows with ok false do not use them.
  // Both ends of the int range count as inside: 0 and 100 pass, -1 and 101 do not. 123456789012
  // does not fit an int and must be refused, not wrapped into range.
  const struct {
    const char* json;
    bool ok;
    int i;
    float f;
  } cases[] = {
      {R"({"n": 0, "x": 0})", true, 0, 0.f},
      {R"({"n": 100, "x": 2.5})", true, 100, 2.5f},
      {R"({"n": -1})", false, 0, 0.f},
      {R"({"n": 101})", false, 0, 0.f},
      {R"({"n": 123456789012})", false, 0, 0.f},
      {R"({"n": 1.5})", false, 0, 0.f},
      {R"({"x": -0.5})", false, 0, 0.f},
      {R"({"x": 1e30})", false, 0, 0.f},
      {R"({"x": 100.5})", false, 0, 0.f},
      {R"({})", true, 7, 7.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto fields = nlohmann::json::parse(c.json);
    FieldReader r(fields, "Units/Miner.json", "$.components[1]", nullptr);
    // 7 lies inside the range but is in none of the documents, so it shows whether a field was
    // written. The empty object leaves both at 7.
    int n = 7;
    float x = 7.f;
    try {
      r.ReadInRange("n", n, 0, 100);
      r.ReadInRange("x", x, 0.f, 100.f);
      EXPECT_TRUE(c.ok);
      EXPECT_EQ(n, c.i);
      EXPECT_EQ(x, c.f);
    } catch (const DataError& e) {
      EXPECT_FALSE(c.ok) << e.what();
      EXPECT_EQ(e.file(), "Units/Miner.json");
      EXPECT_TRUE(e.where() == "$.components[1].n" || e.where() == "$.components[1].x") << e.where();
      // Holds for the rows that refuse x too, since those have no "n" and the first read changes
      // nothing.
      EXPECT_EQ(n, 7) << "a refused number leaves the field as it was";
    }
  }
  const auto list = nlohmann::json::parse(R"({"bursts": [5, 1000]})");
  FieldReader r(list, "f", "$", nullptr);
  // IntInRange checks a value the caller has already taken out, here a list element, and returns
  // it; the name it is given is that of the member holding the list.
  EXPECT_EQ(r.IntInRange("bursts", list["bursts"][0], 0, 10), 5);
  EXPECT_THROW(r.IntInRange("bursts", list["bursts"][1], 0, 10), DataError);
}

}  // namespace
}  // namespace eng::testing
