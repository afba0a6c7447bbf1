/*
 * Checks how JSON text from data files is turned into values and how bad text is reported. Broken
 * texts go through ParseDataJson and must raise a DataError that carries the file, a path to the
 * member and a readable reason. Good texts must give the same result as the JSON library's own
 * parser, in both the sorted and the ordered form. JsonFloat is checked separately for which
 * parsed values it accepts as a float.
 */
#include "engine/core/data_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/data_error.h"

namespace eng {
namespace {

// Gives matched brackets, so that only the depth can be wrong: Nested(2) is "[[]]".
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Each row: a broken text, the member the error must name and a word of the reason.
TEST(DataJson, ErrorsNameTheFileAndTheMember) {
  const struct {
    std::string text;
    const char* where;
    const char* reason;
  } cases[] = {
      {R"({"a": 1e400})", "$.a", "number overflow"},
      {R"({"list": [1, 2, -1e999]})", "$.list[2]", "number overflow"},
      {R"({"units": [{"name": "x"}, {"stats": {"health": 1e309}}]})", "$.units[1].stats.health", "number overflow"},
      {R"({"a": [[1], [2, 3], {"b": 4e4000}]})", "$.a[2].b", "number overflow"},
      {R"({"a": 1, "b": })", "$.b", "syntax error"},
      {R"({"a": "unterminated)", "$.a", "syntax error"},
      {"[1, 2", "$[2]", "syntax error"},
      {"", "$", "syntax error"},
      {"{\"a\": \"\xff\"}", "$.a", "syntax error"},
      {Nested(513), "$[0][0]", "nested deeper than 512 levels"},
      {R"({"a": )" + Nested(600) + "}", "$.a", "nested deeper than 512 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    try {
      ParseDataJson(c.text, "data/Units/Sword.json");
      ADD_FAILURE() << "parsed";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "data/Units/Sword.json");
      // A prefix is enough, because the path of a deeply nested text goes on for hundreds of
      // levels after "$[0][0]".
      EXPECT_TRUE(e.where().starts_with(c.where)) << e.where();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("[json.exception"), std::string::npos) << "no library tag: " << e.what();
    }
  }
  EXPECT_THROW(ParseOrderedDataJson(R"({"a": 1e400})", "saved"), DataError);
}

TEST(DataJson, GoodTextsParseAsTheLibraryWould) {
  // 512 levels is the deepest nesting accepted, one less than the failing row above.
  const std::string texts[] = {R"({"b": [1, 2.5, "x", null, true], "a": {"c": {}}})", Nested(512), "3", "-1e308"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(ParseDataJson(text, "f"), nlohmann::json::parse(text));
    EXPECT_EQ(ParseOrderedDataJson(text, "f"), nlohmann::ordered_json::parse(text));
  }
  // The sorted form would put "a" first.
  EXPECT_EQ(ParseOrderedDataJson(R"({"z": 1, "a": 2})", "f").begin().key(), "z") << "member order is kept";
}

TEST(DataJson, FloatsBeyondAFloatAreRefused) {
  // The limit is the largest float, about 3.4028e38. A value too small for a float, such as 1e-50,
  // is still accepted, and so is an integer beyond the signed 64-bit range.
  const struct {
    const char* text;
    bool fits;
  } cases[] = {{"3.4e38", true}, {"-3.4e38", true}, {"1e-50", true}, {"7", true}, {"3.5e38", false},
               {"-1e300", false}, {"18446744073709551615", true}, {"\"1\"", false}, {"null", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonFloat(nlohmann::json::parse(c.text)).has_value(), c.fits);
  }
}

}  // namespace
}  // namespace eng
