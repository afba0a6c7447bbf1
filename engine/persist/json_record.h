#pragma once
// Plain records to JSON text and back. A record lists its fields once:
//
//   struct Score {
//     std::string name;
//     int points = 0;
//     std::vector<float> times;
//     template <class V> void VisitFields(V& v) { v("name", name); v("points", points); v("times", times); }
//   };
//
// ToJson writes the members in that order. FromJson fills a record from a JSON object:
// missing members keep the record's values, unknown members are ignored, and a member of the
// wrong type is logged and skipped. Field types: bool, integers, float, double, enums (as
// their numbers), std::string, std::vector of these, nested records, and maps from text to
// these (std::map, OrderedMap or a vector of pairs), which are JSON objects. ToJson and
// FromJson also take any of these types at the top level, so a map of flags is written as
// `ToJson(flags)`.
//
// Whole numbers are kept exactly (not rounded through a float), and FromJson accepts a number
// with a fraction for an integer field by truncating it.
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/persist/json_format.h"
#include "engine/persist/json_value.h"
#include "engine/persist/ordered_map.h"

namespace eng {

namespace json_detail {

struct FieldProbe {
  template <class T>
  void operator()(std::string_view, T&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Maps with text keys: std::map<std::string, V>, OrderedMap<V>, std::vector<std::pair<std::string, V>>.
template <class T>
struct StringMap : std::false_type {};
template <class V, class C, class A>
struct StringMap<std::map<std::string, V, C, A>> : std::true_type {
  using Value = V;
  static void Put(std::map<std::string, V, C, A>& m, std::string key, V value) { m.insert_or_assign(std::move(key), std::move(value)); }
};
template <class V>
struct StringMap<OrderedMap<V>> : std::true_type {
  using Value = V;
  static void Put(OrderedMap<V>& m, std::string key, V value) { m[key] = std::move(value); }
};
template <class V, class A>
struct StringMap<std::vector<std::pair<std::string, V>, A>> : std::true_type {
  using Value = V;
  static void Put(std::vector<std::pair<std::string, V>, A>& m, std::string key, V value) {
    for (auto& item : m) {
      if (item.first == key) {
        item.second = std::move(value);
        return;
      }
    }
    m.emplace_back(std::move(key), std::move(value));
  }
};

template <class>
inline constexpr bool kAlwaysFalse = false;

// Where a value sits in the document ("units[2].name"); only rendered when something is wrong.
struct Path {
  const Path* parent = nullptr;
  std::string_view member;
  std::size_t index = 0;
  bool isIndex = false;
};
std::string Render(const Path* path);

using Json = nlohmann::ordered_json;

std::optional<Json> ParseText(std::string_view text, std::string_view what);
std::string Mismatch(const Path* path, std::string_view expected, const Json& found);
std::string OutOfRange(const Path* path, const Json& found);
void LogSkipped(std::string_view what, const std::string& why);

template <class T>
void AppendValue(std::string& out, const T& value);

class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : out_(out) {}
  template <class T>
  void operator()(std::string_view name, const T& field) {
    if (!first_) out_.push_back(',');
    first_ = false;
    AppendJsonString(out_, name);
    out_.push_back(':');
    AppendValue(out_, field);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

template <class T>
void AppendValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.append(value ? "true" : "false");
  } else if constexpr (std::is_enum_v<T>) {
    AppendValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    out.append(std::to_string(value));
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    out.append(FormatJsonNumber(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(out, value);
  } else if constexpr (StringMap<T>::value) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, item] : value) {
      if (!first) out.push_back(',');
      first = false;
      AppendJsonString(out, key);
      out.push_back(':');
      AppendValue(out, item);
    }
    out.push_back('}');
  } else if constexpr (IsVector<T>::value) {
    out.push_back('[');
    bool first = true;
    for (const typename T::value_type& item : value) {
      if (!first) out.push_back(',');
      first = false;
      AppendValue(out, item);
    }
    out.push_back(']');
  } else if constexpr (requires(T& t, FieldProbe& p) { t.VisitFields(p); }) {
    out.push_back('{');
    RecordWriter writer(out);
    // The writer only reads the fields; records declare one non-const VisitFields for both ways.
    const_cast<T&>(value).VisitFields(writer);
    out.push_back('}');
  } else {
    static_assert(kAlwaysFalse<T>, "type not supported by the JSON record serializer");
  }
}

// Reads one value; on failure leaves `out` alone and says why. `what` names the document.
template <class T>
bool ReadValue(const Json& json, T& out, const Path* path, std::string& why, std::string_view what);

inline bool Fail(std::string& why, std::string message) {
  why = std::move(message);
  return false;
}

class RecordReader {
 public:
  RecordReader(const Json& object, const Path* path, std::string_view what)
      : object_(object), path_(path), what_(what) {}
  template <class T>
  void operator()(std::string_view name, T& field) {
    const auto it = object_.find(std::string(name));
    if (it == object_.end()) return;
    const Path here{path_, name};
    std::string why;
    if (!ReadValue(*it, field, &here, why, what_)) LogSkipped(what_, why);
  }

 private:
  const Json& object_;
  const Path* path_;
  std::string_view what_;
};

template <class T>
bool ReadInteger(const Json& json, T& out, const Path* path, std::string& why) {
  std::optional<T> value;
  if (json.is_number_unsigned()) {
    const auto v = json.get<std::uint64_t>();
    if (std::in_range<T>(v)) value = static_cast<T>(v);
  } else if (json.is_number_integer()) {
    const auto v = json.get<std::int64_t>();
    if (std::in_range<T>(v)) value = static_cast<T>(v);
  } else if (json.is_number_float()) {
    const double d = json.get<double>();
    // +-2^63 bound the doubles that convert to int64 without overflow.
    if (d > -9223372036854775808.0 && d < 9223372036854775808.0) {
      const auto v = static_cast<std::int64_t>(d);
      if (std::in_range<T>(v)) value = static_cast<T>(v);
    } else if (d >= 0 && d < 18446744073709551616.0) {
      const auto v = static_cast<std::uint64_t>(d);
      if (std::in_range<T>(v)) value = static_cast<T>(v);
    }
  } else {
    return Fail(why, Mismatch(path, "number", json));
  }
  if (!value) return Fail(why, OutOfRange(path, json));
  out = *value;
  return true;
}

template <class T>
bool ReadValue(const Json& json, T& out, const Path* path, std::string& why, std::string_view what) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return Fail(why, Mismatch(path, "bool", json));
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(json, raw, path, why)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(json, out, path, why);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!json.is_number()) return Fail(why, Mismatch(path, "number", json));
    const double d = json.get<double>();
    if (std::is_same_v<T, float> && (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())) {
      return Fail(why, OutOfRange(path, json));
    }
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return Fail(why, Mismatch(path, "string", json));
    out = json.get_ref<const std::string&>();
    return true;
  } else if constexpr (StringMap<T>::value) {
    // Entries are independent: a bad one is skipped, the others are read.
    if (!json.is_object()) return Fail(why, Mismatch(path, "object", json));
    T result{};
    for (auto it = json.begin(); it != json.end(); ++it) {
      const Path here{path, it.key()};
      typename StringMap<T>::Value item{};
      std::string itemWhy;
      if (ReadValue(it.value(), item, &here, itemWhy, what)) {
        StringMap<T>::Put(result, it.key(), std::move(item));
      } else {
        LogSkipped(what, itemWhy);
      }
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsVector<T>::value) {
    // All or nothing: arrays are often read in parallel, so one bad element drops the array.
    if (!json.is_array()) return Fail(why, Mismatch(path, "array", json));
    T result;
    result.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      const Path here{path, {}, i, true};
      typename T::value_type item{};
      if (!ReadValue(json[i], item, &here, why, what)) return false;
      result.push_back(std::move(item));
    }
    out = std::move(result);
    return true;
  } else if constexpr (requires(T& t, FieldProbe& p) { t.VisitFields(p); }) {
    if (!json.is_object()) return Fail(why, Mismatch(path, "object", json));
    RecordReader reader(json, path, what);
    out.VisitFields(reader);
    return true;
  } else {
    static_assert(kAlwaysFalse<T>, "type not supported by the JSON record serializer");
  }
}

}  // namespace json_detail

template <class T>
std::string ToJson(const T& value) {
  std::string out;
  json_detail::AppendValue(out, value);
  return out;
}

template <class T>
JsonValue ToJsonValue(const T& value) {
  return JsonValue::ParseOrNull(ToJson(value), "record");
}

// Reads `text` into `value`. Returns false, logging why and leaving `value` as it was, when
// the text is not JSON or not of the value's kind; bad members inside are logged and skipped.
// `what` names the text in messages (a preference key, a file).
template <class T>
bool FromJson(std::string_view text, T& value, std::string_view what = "JSON record") {
  const auto json = json_detail::ParseText(text, what);
  if (!json) return false;
  std::string why;
  if (json_detail::ReadValue(*json, value, nullptr, why, what)) return true;
  json_detail::LogSkipped(what, why);
  return false;
}

template <class T>
bool FromJsonValue(const JsonValue& json, T& value, std::string_view what = "JSON record") {
  return FromJson(json.ToString(), value, what);
}

}  // namespace eng
