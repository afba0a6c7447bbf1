/*
 * Checks and converts JSON values, reporting a mismatch through Fail. Since Fail throws and never
 * returns, code after a check can rely on the checked type. Compound readers are built from the
 * simple ones, and At extends the path at each level so an error points at the exact element.
 */
#include "engine/anim/json_checker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/data_json.h"
#include "engine/core/log.h"

namespace eng {

void JsonChecker::CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) const {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
    if (!known) LogWarning("{}: unknown field '{}' ignored", file_, At(where, it.key()));
  }
}

const JsonChecker::json& JsonChecker::Member(const json& obj, const char* key, const std::string& where,
                                             bool required) const {
  // A static object gives the returned reference something to outlive the call. An absent member
  // and an explicit null look alike to the caller; a required member written as null passes here
  // and is rejected by the typed read that follows.
  static const json null;
  if (!obj.contains(key)) {
    if (required) Fail(At(where, key), "missing");
    return null;
  }
  return obj[key];
}

const JsonChecker::json& JsonChecker::Array(const json& j, const std::string& where) const {
  if (!j.is_array()) Fail(where, "expected an array");
  return j;
}

const JsonChecker::json& JsonChecker::Object(const json& j, const std::string& where) const {
  if (!j.is_object()) Fail(where, "expected an object");
  return j;
}

float JsonChecker::Number(const json& j, const std::string& where) const {
  if (!j.is_number()) Fail(where, "expected a number");
  // Being a JSON number is not enough: an empty result from JsonFloat means the value cannot be
  // used as a float.
  const std::optional<float> v = JsonFloat(j);
  if (!v) Fail(where, "number " + j.dump() + " is out of range");
  return *v;
}

float JsonChecker::NonNegative(const json& j, const std::string& where) const {
  float v = Number(j, where);
  if (v < 0) Fail(where, "must not be negative");
  return v;
}

// Only an absent key gives the default; an explicit null reaches Number and fails.
float JsonChecker::OptNumber(const json& obj, const char* key, const std::string& where, float def) const {
  return obj.contains(key) ? Number(obj[key], At(where, key)) : def;
}

bool JsonChecker::OptBool(const json& obj, const char* key, const std::string& where, bool def) const {
  if (!obj.contains(key)) return def;
  if (!obj[key].is_boolean()) Fail(At(where, key), "expected true or false");
  return obj[key].get<bool>();
}

std::string JsonChecker::String(const json& j, const std::string& where) const {
  if (!j.is_string()) Fail(where, "expected a string");
  return j.get<std::string>();
}

// Unlike OptNumber and OptBool, null counts as absent here.
std::string JsonChecker::OptString(const json& obj, const char* key, const std::string& where) const {
  if (!obj.contains(key) || obj[key].is_null()) return {};
  return String(obj[key], At(where, key));
}

std::string JsonChecker::Name(const json& obj, const std::string& where) const {
  std::string n = String(Member(obj, "name", where, true), At(where, "name"));
  if (n.empty()) Fail(At(where, "name"), "must not be empty");
  return n;
}

Vector2 JsonChecker::Point(const json& j, const std::string& where) const {
  if (!j.is_array() || j.size() != 2) Fail(where, "expected [x, y]");
  return {Number(j[0], At(where, 0)), Number(j[1], At(where, 1))};
}

Color JsonChecker::ReadColor(const json& j, const std::string& where) const {
  // Array components are taken as written, neither scaled nor clamped, so [1, 0.5, 0] is already
  // in final units and gets alpha 1.
  if (j.is_array()) {
    if (j.size() != 3 && j.size() != 4) Fail(where, "expected [r, g, b] or [r, g, b, a]");
    return {Number(j[0], At(where, 0)), Number(j[1], At(where, 1)), Number(j[2], At(where, 2)),
            j.size() == 4 ? Number(j[3], At(where, 3)) : 1.f};
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    // The cast matters because isxdigit is undefined for negative char values. An empty string
    // passes all_of and is caught by the length test.
    bool hex = std::all_of(s.begin(), s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
    if (!hex || (s.size() != 6 && s.size() != 8)) Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Two hex digits become one component: "#ff8000" gives 255, 128 and 0, so about 1, 0.502 and
    // 0, with alpha 1. The digits were checked above, so stoi cannot throw.
    auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f; };
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
  }
  Fail(where, "expected a colour");
}

}  // namespace eng
