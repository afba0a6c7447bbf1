/*
 * Tests JsonValue, a tree of JSON data that is parsed from text, read through typed accessors,
 * edited and printed in compact form. Many cases go round in a circle: print, parse again, and
 * compare with the start. Numbers are held as 32-bit floats, which explains much of the expected
 * text. Parse reports bad input through an empty optional and a message, not an exception. Access
 * depends on constness: indexing a mutable value creates what is absent, while const lookups give
 * null and change nothing.
 */
#include "engine/persist/json_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace eng {
namespace {

struct TextCase {
  const char* input;
  const char* compact;
};

// Reading then printing gives the compact form, and the compact form is a fixed point.
TEST(JsonValueText, ParsesAndPrintsCompactly) {
  // Some rows show a value changing on the way in. 1e-50 is below the smallest float and becomes
  // 0, 3.0 prints as 3, and the escaped slash prints as a plain one. In the row with "a" twice,
  // the last value wins but stays in the first position.
  const TextCase cases[] = {
      {R"({"zeta":1,"alpha":2,"mid":3})", R"({"zeta":1,"alpha":2,"mid":3})"},
      {" { \"a\" :\t[ 1 ,true ,\nnull , false ] }\r\n", R"({"a":[1,true,null,false]})"},
      {R"({"a":{},"b":[],"c":""})", R"({"a":{},"b":[],"c":""})"},
      {"[0.1,1e-7,3.4e38,-2.5,0.0001]", "[0.1,1e-07,3.4e+38,-2.5,0.0001]"},
      {"[3,3.0,-17,1e3,1E3,0,100.000]", "[3,3,-17,1000,1000,0,100]"},
      {"[1000000,16777216,-16777216]", "[1000000,16777216,-16777216]"},
      // Stored as 32-bit floats: 2^24 + 1 has no float of its own.
      {"16777217", "16777216"},
      {"12345678901234567890123", "1.2345679e+22"},
      {"1e-50", "0"},
      {"-0.0", "-0.0"},
      {R"("\u00e9\u20ac\ud83d\ude00")", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {R"("q\"b\\s\/ \b\f\n\r\t\u0001\u001f")", R"("q\"b\\s/ \b\f\n\r\t\u0001\u001f")"},
      {R"("\u007f\u0020")", "\"\x7F \""},
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      {R"([[[[]]],{"x":{"y":[null]}}])", R"([[[[]]],{"x":{"y":[null]}}])"},
      {"true", "true"},
      {"null", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // Starts non-empty to prove that a successful parse clears old text.
    std::string error = "stale";
    const auto parsed = JsonValue::Parse(c.input, &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(parsed->ToString(), c.compact);
    const auto again = JsonValue::Parse(parsed->ToString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->ToString(), c.compact);
    // Compares the trees as well, since equal text alone would not show that the values are equal.
    EXPECT_EQ(*again, *parsed);
  }
}

TEST(JsonValueText, NegativeZeroKeepsItsSign) {
  const auto parsed = JsonValue::Parse(JsonValue(-0.f).ToString());
  ASSERT_TRUE(parsed && parsed->IsNumber());
  // Comparing with == would not do, because -0 equals 0 for floats; signbit tells them apart.
  EXPECT_TRUE(std::signbit(parsed->AsNumber()));
  EXPECT_EQ(JsonValue(0.f).ToString(), "0");
}

// Every finite float must survive print-and-parse bit for bit; the bit patterns are drawn
// uniformly so subnormals, huge and tiny values all come up.
TEST(JsonValueText, FloatsRoundTripExactly) {
  // The fixed values cover the edges: largest, smallest normal and smallest subnormal float, and
  // numbers near the point where floats lose their fraction digits.
  std::vector<float> values = {0.1f,
                               1.f / 3.f,
                               1e-7f,
                               3.4e38f,
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               16777215.f,
                               8388608.5f,
                               123456.789f};
  // A fixed seed makes std::mt19937 give the same sequence on each run, so a failure can be
  // repeated.
  std::mt19937 rng(20240611);
  while (values.size() < 200000) {
    // Any 32 bits form a float, but about one pattern in 256 is infinite or NaN. Those are dropped
    // below, as they have no JSON number form.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (std::isfinite(f)) values.push_back(f);
  }
  for (const float f : values) {
    const std::string text = JsonValue(f).ToString();
    const auto back = JsonValue::Parse(text);
    ASSERT_TRUE(back && back->IsNumber()) << text;
    // Compares bit patterns, so even a lost sign on zero would count as a failure.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->AsNumber()), std::bit_cast<std::uint32_t>(f)) << text;
    ASSERT_EQ(text.find_first_of(" \n"), std::string::npos) << text;
  }
}

TEST(JsonValueText, NumbersWithoutJsonFormPrintAsNull) {
  // JSON has no notation for NaN or infinity. Printing null keeps the text valid, at the price
  // that it reads back as null and not as a number.
  EXPECT_EQ(JsonValue(std::numeric_limits<float>::quiet_NaN()).ToString(), "null");
  EXPECT_EQ(JsonValue(std::numeric_limits<float>::infinity()).ToString(), "null");
  EXPECT_EQ(JsonValue(-std::numeric_limits<float>::infinity()).ToString(), "null");
}

TEST(JsonValueText, InvalidUtf8InBuiltStringsBecomesReplacementCharacters) {
  // EF BF BD is the UTF-8 form of U+FFFD. In these rows each bad byte yields one of them, so the
  // three-byte surrogate gives three. The first literal is split in two because the hex escape
  // would otherwise take in the b that follows it.
  const struct {
    std::string raw;
    std::string printed;
  } cases[] = {
      {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
      {"\xC3", "\"\xEF\xBF\xBD\""},                        // cut-off sequence
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},        // overlong '/'
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // above U+10FFFF
      {std::string("nul\0in", 6), R"("nul\u0000in")"},
  };
  for (const auto& c : cases) {
    const JsonValue v(c.raw);
    EXPECT_EQ(v.ToString(), c.printed);
    // Parse refuses invalid UTF-8, so without the replacement a value could print text that cannot
    // be read again.
    EXPECT_TRUE(JsonValue::Parse(v.ToString()).has_value()) << "printed text must be readable";
  }
}

struct BadText {
  std::string text;
  const char* position;  // every error says where it is
};

TEST(JsonValueText, MalformedInputIsReportedNotThrown) {
  // Positions count from 1 and point at the start of the offending number: in the row with 1e39
  // twice, the quoted one is plain text and the bare one begins at column 10. A number too large
  // for a float is an error here, not an infinity. Of the 600 brackets, the 513th is reported, the
  // first beyond the nesting limit.
  const BadText cases[] = {
      {"", "line 1, column"},
      {"   ", "line 1, column"},
      {"{", "line 1, column"},
      {"[1,", "line 1, column"},
      {"[1,]", "line 1, column"},
      {R"({"a":1,})", "line 1, column"},
      {R"({"a" 1})", "line 1, column"},
      {"{a:1}", "line 1, column"},
      {"{'a':1}", "line 1, column"},
      {"[01]", "line 1, column"},
      {"[1.]", "line 1, column"},
      {"[.5]", "line 1, column"},
      {"[+1]", "line 1, column"},
      {"[-]", "line 1, column"},
      {"nul", "line 1, column"},
      {"tru", "line 1, column"},
      {"True", "line 1, column"},
      {"NaN", "line 1, column"},
      {"Infinity", "line 1, column"},
      {R"("abc)", "line 1, column"},
      {R"("\x")", "line 1, column"},
      {R"("\u12")", "line 1, column"},
      {R"("\ud800")", "line 1, column"},
      {R"("\udc00")", "line 1, column"},
      {"\"tab\tinside\"", "line 1, column"},
      {"\"\xC3\"", "line 1, column"},
      {"\"\xFF\"", "line 1, column"},
      {"[1] x", "line 1, column"},
      {"1 2", "line 1, column"},
      {"// note\n1", "line 1, column"},
      {"[1e999]", "line 1, column"},
      {"[\"1e39\", 1e39]", "line 1, column 10"},
      {"[\n -3.5e38]", "line 2, column 2"},
      {std::string(600, '['), "line 1, column 513"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string error;
    // Each text goes through all three ways of parsing: with an error string, without one, and
    // through ParseOrNull, which turns failure into a null value.
    const auto parsed = JsonValue::Parse(c.text, &error);
    EXPECT_FALSE(parsed.has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.position), std::string::npos) << error;
    EXPECT_FALSE(JsonValue::Parse(c.text).has_value()) << "no error string needed";
    EXPECT_TRUE(JsonValue::ParseOrNull(c.text, "test document").IsNull());
  }
}

TEST(JsonValueText, NestingLimitIsExact) {
  // Builds balanced text, so depth is the sole reason for a refusal: 512 levels pass and 513 do
  // not.
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(JsonValue::Parse(nested(512)).has_value());
  std::string error;
  EXPECT_FALSE(JsonValue::Parse(nested(513), &error).has_value());
  EXPECT_NE(error.find("512"), std::string::npos) << error;
}

TEST(JsonValueAccess, KindsAndDefaults) {
  // Each kind is built from the C++ types that lead to it. A string literal needs care, since a
  // pointer converts readily to bool and must still become a String.
  const struct {
    JsonValue value;
    JsonType type;
  } kinds[] = {
      {JsonValue(), JsonType::Null},        {JsonValue(nullptr), JsonType::Null},
      {JsonValue("s"), JsonType::String},   {JsonValue(std::string("s")), JsonType::String},
      {JsonValue(1.5f), JsonType::Number},  {JsonValue(7), JsonType::Number},
      {JsonValue(2.5), JsonType::Number},   {JsonValue(true), JsonType::Bool},
      {JsonValue::Object(), JsonType::Object}, {JsonValue::Array(), JsonType::Array},
  };
  // Checking every predicate against every kind proves that exactly one is true for each value.
  for (const auto& k : kinds) {
    SCOPED_TRACE(JsonTypeName(k.type));
    EXPECT_EQ(k.value.Type(), k.type);
    EXPECT_EQ(k.value.IsNull(), k.type == JsonType::Null);
    EXPECT_EQ(k.value.IsString(), k.type == JsonType::String);
    EXPECT_EQ(k.value.IsNumber(), k.type == JsonType::Number);
    EXPECT_EQ(k.value.IsBool(), k.type == JsonType::Bool);
    EXPECT_EQ(k.value.IsObject(), k.type == JsonType::Object);
    EXPECT_EQ(k.value.IsArray(), k.type == JsonType::Array);
    if (k.type != JsonType::String) {
      // An accessor used on another kind returns the fallback it was given and does not convert.
      EXPECT_EQ(k.value.AsString("dflt"), "dflt");
    }
    if (k.type != JsonType::Number) {
      EXPECT_EQ(k.value.AsNumber(-4.f), -4.f);
      EXPECT_EQ(k.value.AsInt(-4), -4);
    }
    if (k.type != JsonType::Bool) {
      EXPECT_TRUE(k.value.AsBool(true));
    }
    if (k.type != JsonType::Object && k.type != JsonType::Array) {
      EXPECT_EQ(k.value.Size(), 0u);
    }
  }
  // A digit string is text, not a number.
  EXPECT_EQ(JsonValue("5").AsInt(9), 9);
}

TEST(JsonValueAccess, AsIntTruncatesTowardZeroAndClamps) {
  // Converting a float outside the range of int is undefined in C++, so the limits have to be
  // applied first. 2147483648 is 2^31, one past the largest int, and gives the maximum;
  // -2147483648 fits exactly.
  const struct {
    float number;
    int expected;
  } cases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {0.999f, 0},
      {-0.f, 0},
      {16777216.f, 16777216},
      {2147483520.f, 2147483520},  // largest float below 2^31
      {2147483648.f, std::numeric_limits<int>::max()},
      {3e9f, std::numeric_limits<int>::max()},
      {-2147483648.f, std::numeric_limits<int>::min()},
      {-3e9f, std::numeric_limits<int>::min()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonValue(c.number).AsInt(), c.expected) << c.number;
  // NaN has no nearest integer to clamp to, so the fallback is returned.
  EXPECT_EQ(JsonValue(std::numeric_limits<float>::quiet_NaN()).AsInt(11), 11);
}

TEST(JsonValueObject, MembersKeepInsertionOrderAndReplaceInPlace) {
  JsonValue doc = JsonValue::Object();
  doc.Add("gems", 10).Add("hasDisabledAds", false).Add("name", "x");
  // The first index adds "inventory" as null, and the second turns that null into an object in
  // order to hold "SWORD".
  doc["inventory"]["SWORD"] = 2;  // creates both levels
  doc.Set("gems", 25);            // keeps its place
  EXPECT_EQ(doc.ToString(), R"({"gems":25,"hasDisabledAds":false,"name":"x","inventory":{"SWORD":2}})");

  ASSERT_EQ(doc.Size(), 4u);
  std::vector<std::string> keys;
  for (const JsonMember& m : doc.Members()) keys.push_back(m.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"gems", "hasDisabledAds", "name", "inventory"}));

  EXPECT_TRUE(doc.Remove("hasDisabledAds"));
  EXPECT_FALSE(doc.Remove("hasDisabledAds"));
  EXPECT_FALSE(doc.HasKey("hasDisabledAds"));
  EXPECT_EQ(doc.ToString(), R"({"gems":25,"name":"x","inventory":{"SWORD":2}})");

  // Going through a const reference selects the const operator[]. On doc itself, indexing
  // "missing" would add a member and change the size checked below.
  const JsonValue& constDoc = doc;
  EXPECT_TRUE(constDoc["missing"].IsNull());
  EXPECT_TRUE(constDoc.Get("missing").IsNull());
  EXPECT_EQ(constDoc.Find("missing"), nullptr);
  EXPECT_EQ(constDoc.Size(), 3u) << "const lookups never add members";
  EXPECT_EQ(constDoc["inventory"]["SWORD"].AsInt(), 2);
  // Chained lookups need no check at each step: "name" holds a string, so asking it for a member
  // yields null.
  EXPECT_TRUE(constDoc["name"]["deeper"].IsNull()) << "lookup on a non-object is null";
}

TEST(JsonValueObject, InitializerListsBuildInOrder) {
  // The second "b" replaces the value of the first without moving it, the same rule as for parsed
  // text.
  const JsonValue doc = JsonValue::Object({{"b", 1}, {"a", JsonValue::Array({1, "two", true, nullptr})}, {"b", 3}});
  EXPECT_EQ(doc.ToString(), R"({"b":3,"a":[1,"two",true,null]})");
}

TEST(JsonValueObject, WrongKindIsReplacedByTheNeededContainer) {
  JsonValue v;  // null turns into an object quietly
  v["a"] = 1;
  EXPECT_TRUE(v.IsObject());

  // Whatever the value held before is lost: the 5 here, the "x" below, and the element of the
  // array when Set makes it an object.
  JsonValue number(5);
  number["a"] = 1;
  EXPECT_EQ(number.ToString(), R"({"a":1})");

  JsonValue text("x");
  text.Push(1);
  EXPECT_EQ(text.ToString(), "[1]");

  JsonValue array = JsonValue::Array({1});
  array.Set("k", 2);
  EXPECT_EQ(array.ToString(), R"({"k":2})");
}

TEST(JsonValueArray, PushIndexAndIterate) {
  // Starts as null; the first Push makes it an array.
  JsonValue list;
  list.Push("a").Push(2).Push(JsonValue::Object({{"k", false}}));
  EXPECT_EQ(list.ToString(), R"(["a",2,{"k":false}])");
  ASSERT_EQ(list.Size(), 3u);
  EXPECT_EQ(list[0].AsString(), "a");
  EXPECT_EQ(list[1].AsInt(), 2);
  EXPECT_FALSE(list[2]["k"].AsBool(true));

  const JsonValue& constList = list;
  // A const read past the end gives null and leaves the size at 3, while the mutable index below
  // grows the array.
  EXPECT_TRUE(constList[7].IsNull());
  EXPECT_EQ(constList.Size(), 3u);

  list[1] = "replaced";
  // With three elements, index 4 fills index 3 with null and brings the size to 5.
  list[4] = true;  // grows with nulls
  EXPECT_EQ(list.ToString(), R"(["a","replaced",{"k":false},null,true])");

  std::string joined;
  for (const JsonValue& e : list.Elements()) joined += JsonTypeName(e.Type()) + std::string(" ");
  EXPECT_EQ(joined, "string string object null bool ");
  // Asking for the elements of a non-array, or the members of a non-object, gives an empty range,
  // so loops need no kind check.
  EXPECT_TRUE(JsonValue(1).Elements().empty());
  EXPECT_TRUE(list.Members().empty());
}

TEST(JsonValueArray, ParsedDocumentsAreNavigable) {
  const auto doc = JsonValue::Parse(R"({"tournamentLadder":[["PLAYER"],["PLAYER","GRANDMA"]],"tier":4,"hasStarted":true})");
  ASSERT_TRUE(doc);
  // Refers into doc, so doc has to outlive it.
  const JsonValue& ladder = (*doc)["tournamentLadder"];
  ASSERT_TRUE(ladder.IsArray());
  ASSERT_EQ(ladder.Size(), 2u);
  EXPECT_EQ(ladder[1][1].AsString(), "GRANDMA");
  EXPECT_EQ((*doc)["tier"].AsInt(), 4);
  EXPECT_TRUE((*doc)["hasStarted"].AsBool());
}

TEST(JsonValueEquality, ComparesDeeply) {
  const auto a = JsonValue::Parse(R"({"x":[1,{"y":"z"}]})");
  // Spacing and the spelling 1.0 differ from a, yet both parse to the same tree.
  const auto b = JsonValue::Parse(R"({ "x" : [ 1.0 , { "y" : "z" } ] })");
  const auto c = JsonValue::Parse(R"({"x":[1,{"y":"w"}]})");
  const auto reordered = JsonValue::Parse(R"({"b":1,"a":2})");
  const auto ordered = JsonValue::Parse(R"({"a":2,"b":1})");
  ASSERT_TRUE(a && b && c && reordered && ordered);
  EXPECT_EQ(*a, *b);
  EXPECT_NE(*a, *c);
  EXPECT_NE(*reordered, *ordered) << "member order is part of the document";
  // Equality does not convert between kinds, so 1 differs from both true and "1".
  EXPECT_NE(JsonValue(1), JsonValue(true));
  EXPECT_NE(JsonValue("1"), JsonValue(1));
}

}  // namespace
}  // namespace eng
