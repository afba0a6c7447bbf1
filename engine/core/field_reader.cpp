/*
 * Turns the members of one JSON object into typed C++ values and raises DataError when a value has
 * the wrong kind or range. A typical Read asks Has first, leaves the output alone if the member is
 * absent, then checks the kind and converts through shared helpers such as Number and WholeNumber.
 * Has also records each name in asked_, which WarnUnread compares with the members present, so
 * WarnUnread belongs after the last read.
 */
#include "engine/core/field_reader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/data_json.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// The kind is tested before the range so that the two failures read differently: "x" is not a
// number, while 1e300 is one that no float can hold. Fail does not return, so f holds a value at
// the end.
float Number(const FieldReader& r, const char* name, const nlohmann::json& j) {
  if (!j.is_number()) r.Fail(name, "expected a number");
  const std::optional<float> f = JsonFloat(j);
  if (!f) r.Fail(name, "number " + j.dump() + " is out of range");
  return *f;
}
int Integer(const FieldReader& r, const char* name, const nlohmann::json& j) {
  return r.WholeNumber(j, r.Where(name));
}
// Gives 0 to 15 for either letter case: 'c' is 'c' - 'a' + 10 = 12.
int HexDigit(const FieldReader& r, const char* name, char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  r.Fail(name, "bad hexadecimal colour");
}
}  // namespace

float FieldReader::Float(const char* name, const nlohmann::json& j) const { return Number(*this, name, j); }

// The name is recorded even when the member is absent. Only the pointer is kept, so the name must
// outlive the reader, as a string literal does. When fields_ is not an object the answer is false
// and defaults stay.
bool FieldReader::Has(const char* name) const {
  asked_.push_back(name);
  return fields_.is_object() && fields_.contains(name);
}

// Call Has first: at() throws the library's own exception for an absent member, not a DataError.
// The reference points into the parsed tree.
const nlohmann::json& FieldReader::Raw(const char* name) const { return fields_.at(name); }

size_t FieldReader::ArraySize(const char* name, const char* expected) const {
  const nlohmann::json& j = Raw(name);
  if (!j.is_array()) Fail(name, std::string("expected ") + expected + ", found " + KindOf(j));
  return j.size();
}

const nlohmann::json& FieldReader::Element(const char* name, size_t i) const { return Raw(name).at(i); }

// Null gives nullopt, while "" comes back as an empty path; ReadRef sets the reference to null in
// both cases.
std::optional<std::string> FieldReader::RefPath(const char* name, const nlohmann::json& j) const {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) Fail(name, "expected an object path");
  return j.get<std::string>();
}

// For a number, name keeps the text as written for the error message: 2.0 gives number 2 and name
// "2.0".
FieldReader::EnumToken FieldReader::ReadEnumToken(const nlohmann::json& j, const std::string& where) const {
  EnumToken token;
  if (j.is_number()) {
    token.isNumber = true;
    token.number = WholeNumber(j, where);
    token.name = j.dump();
    return token;
  }
  if (!j.is_string()) throw DataError(file_, where, "expected a value name or number, found " + KindOf(j));
  token.name = j.get<std::string>();
  return token;
}

void FieldReader::FailUnknownEnum(const EnumToken& token, const std::string& where) const {
  if (token.isNumber) throw DataError(file_, where, "unknown value " + token.name + " (out of range)");
  throw DataError(file_, where, "unknown value '" + token.name + "'");
}

std::string FieldReader::KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "true or false";
    case nlohmann::json::value_t::discarded:
      return "nothing";
    // Signed, unsigned and floating numbers are separate kinds in the library and share this
    // answer.
    default:
      return "a number";
  }
}

int FieldReader::WholeNumber(const nlohmann::json& j, const std::string& where) const {
  if (!j.is_number()) throw DataError(file_, where, "expected a whole number, found " + KindOf(j));
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as int64_t, 18446744073709551615 would become -1 and pass the range check.
  if (j.is_number_unsigned()) {
    // get<int>() would wrap a larger value silently.
    if (j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) throw DataError(file_, where, "number out of range: " + j.dump());
    return j.get<int>();
  }
  if (j.is_number_integer()) {
    if (j.get<int64_t>() < INT_MIN || j.get<int64_t>() > INT_MAX)
      throw DataError(file_, where, "number out of range: " + j.dump());
    return j.get<int>();
  }
  // Numbers written with a point or exponent arrive here. 5.0 gives 5 and 5.5 is refused; 1e10 is
  // whole but beyond INT_MAX, and must be stopped before the cast, which would be undefined.
  const double d = j.get<double>();
  if (d != std::floor(d)) throw DataError(file_, where, "expected a whole number, found " + j.dump());
  if (d < INT_MIN || d > INT_MAX) throw DataError(file_, where, "number out of range: " + j.dump());
  return static_cast<int>(d);
}

// The new reader shares the file name and resolver but starts with an empty asked_, so WarnUnread
// on the outer reader does not look inside the record. It refers to j without copying it, so j
// must outlive it.
FieldReader FieldReader::Record(const nlohmann::json& j, std::string path) const {
  if (!j.is_object()) throw DataError(file_, path, "expected an object, found " + KindOf(j));
  return FieldReader(j, file_, std::move(path), resolver_);
}

void FieldReader::WarnUnread() const {
  if (!fields_.is_object()) return;
  for (const auto& [key, value] : fields_.items()) {
    if (key == "type") continue;
    bool asked = false;
    // Compares text, not pointers, since key is a std::string.
    for (const char* a : asked_)
      if (key == a) {
        asked = true;
        break;
      }
    if (!asked) LogWarning("{}: unknown member '{}' ignored", file_, Where(key.c_str()));
  }
}

void FieldReader::Read(const char* name, float& out) const {
  // The assignment comes after the conversion, so a failing number leaves out unchanged.
  if (Has(name)) out = Number(*this, name, Raw(name));
}
void FieldReader::Read(const char* name, double& out) const {
  if (!Has(name)) return;
  if (!Raw(name).is_number()) Fail(name, "expected a number");
  out = Raw(name).get<double>();
}
void FieldReader::Read(const char* name, int& out) const {
  if (!Has(name)) return;
  out = Integer(*this, name, Raw(name));
}
// Both ends are allowed: with [1, 10], 1 and 10 pass and 11 fails.
int FieldReader::IntInRange(const char* name, const nlohmann::json& j, int min, int max) const {
  const int v = Integer(*this, name, j);
  if (v < min || v > max) Fail(name, fmt::format("{} is outside [{}, {}]", v, min, max));
  return v;
}
void FieldReader::ReadInRange(const char* name, int& out, int min, int max) const {
  if (Has(name)) out = IntInRange(name, Raw(name), min, max);
}
void FieldReader::ReadInRange(const char* name, float& out, float min, float max) const {
  if (!Has(name)) return;
  const float v = Number(*this, name, Raw(name));
  // Compares after rounding to float, so 0.1 in the file meets a minimum of 0.1f; as a double it
  // would fall just below. The message dumps the JSON value to show the number as written.
  if (!(v >= min && v <= max)) Fail(name, fmt::format("{} is outside [{}, {}]", Raw(name).dump(), min, max));
  out = v;
}
void FieldReader::Read(const char* name, bool& out) const {
  if (!Has(name)) return;
  if (!Raw(name).is_boolean()) Fail(name, "expected true or false");
  out = Raw(name).get<bool>();
}
void FieldReader::Read(const char* name, std::string& out) const {
  if (!Has(name)) return;
  if (!Raw(name).is_string()) Fail(name, "expected a string");
  out = Raw(name).get<std::string>();
}
void FieldReader::Read(const char* name, Vector2& out) const {
  if (!Has(name)) return;
  const auto& j = Raw(name);
  if (!j.is_array() || j.size() != 2) Fail(name, "expected [x, y]");
  // Both numbers are converted before out is assigned, so a bad second one does not leave half a
  // vector.
  out = {Number(*this, name, j[0]), Number(*this, name, j[1])};
}
void FieldReader::Read(const char* name, Vector3& out) const {
  if (!Has(name)) return;
  const auto& j = Raw(name);
  if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(name, "expected [x, y] or [x, y, z]");
  // A missing z becomes 0, not the z that out held before.
  out = {Number(*this, name, j[0]), Number(*this, name, j[1]), j.size() == 3 ? Number(*this, name, j[2]) : 0.f};
}
void FieldReader::Read(const char* name, Color& out) const {
  if (!Has(name)) return;
  const auto& j = Raw(name);
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    // The sizes include the '#'. Testing them first also ensures that s[0] exists.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(name, "expected #rrggbb or #rrggbbaa");
    // Joins the two digits at i and i + 1 into 0..255 and scales to 0..1: "80" is 8 * 16 + 0 =
    // 128, about 0.502.
    auto hex = [&](size_t i) {
      return static_cast<float>(HexDigit(*this, name, s[i]) * 16 + HexDigit(*this, name, s[i + 1])) / 255.f;
    };
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) Fail(name, "expected [r, g, b(, a)] or \"#rrggbb\"");
  // Array components are taken as written, neither divided by 255 nor clamped; a missing alpha
  // means opaque.
  out = {Number(*this, name, j[0]), Number(*this, name, j[1]), Number(*this, name, j[2]),
         j.size() == 4 ? Number(*this, name, j[3]) : 1.f};
}
void FieldReader::Read(const char* name, std::vector<float>& out) const {
  if (!Has(name)) return;
  const auto& j = Raw(name);
  if (!j.is_array()) Fail(name, "expected an array of numbers");
  // The file's list replaces the defaults instead of adding to them, so [] gives an empty list.
  out.clear();
  for (auto& e : j) out.push_back(Number(*this, name, e));
}
void FieldReader::Read(const char* name, std::vector<int>& out) const {
  if (!Has(name)) return;
  const auto& j = Raw(name);
  if (!j.is_array()) Fail(name, "expected an array of integers");
  out.clear();
  for (auto& e : j) out.push_back(Integer(*this, name, e));
}
void FieldReader::Read(const char* name, std::vector<std::string>& out) const {
  if (!Has(name)) return;
  const auto& j = Raw(name);
  if (!j.is_array()) Fail(name, "expected an array of strings");
  out.clear();
  for (auto& e : j) {
    // The error names the field, not the index of the element.
    if (!e.is_string()) Fail(name, "expected a string");
    out.push_back(e.get<std::string>());
  }
}

}  // namespace eng
