#pragma once
// A JSON document tree: null, string, number (a 32-bit float), object (members kept in
// insertion order), array, bool. Saves build one, print it compactly and parse it back.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

enum class JsonType { Null, String, Number, Object, Array, Bool };

const char* JsonTypeName(JsonType type);

struct JsonMember;
namespace detail {
class JsonTreeBuilder;
}

class JsonValue {
 public:
  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(const char* text) : data_(std::string(text ? text : "")) {}
  JsonValue(std::string text) : data_(std::move(text)) {}
  JsonValue(std::string_view text) : data_(std::string(text)) {}
  JsonValue(bool value) : data_(value) {}
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  JsonValue(T value) : data_(static_cast<float>(value)) {}

  static JsonValue Null() { return {}; }
  static JsonValue Object();
  static JsonValue Object(std::initializer_list<JsonMember> members);
  static JsonValue Array();
  static JsonValue Array(std::initializer_list<JsonValue> elements);

  JsonType Type() const { return static_cast<JsonType>(data_.index()); }
  bool IsNull() const { return Type() == JsonType::Null; }
  bool IsString() const { return Type() == JsonType::String; }
  bool IsNumber() const { return Type() == JsonType::Number; }
  bool IsObject() const { return Type() == JsonType::Object; }
  bool IsArray() const { return Type() == JsonType::Array; }
  bool IsBool() const { return Type() == JsonType::Bool; }

  // Reading a value of another kind gives the default.
  std::string AsString(std::string_view fallback = {}) const;
  float AsNumber(float fallback = 0.f) const;
  // The number truncated toward zero and clamped to the int range; NaN gives the default.
  int AsInt(int fallback = 0) const;
  bool AsBool(bool fallback = false) const;

  // Objects. The non-const forms turn a null value into an object; on any other kind they log
  // an error and replace the value with an empty object.
  JsonValue& operator[](std::string_view key);  // creates a null member when missing
  const JsonValue& operator[](std::string_view key) const { return Get(key); }
  const JsonValue& Get(std::string_view key) const;  // a null value when missing
  const JsonValue* Find(std::string_view key) const;
  JsonValue* Find(std::string_view key);
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  // Replaces the value of an existing member in place, or appends a new member.
  JsonValue& Set(std::string_view key, JsonValue value);
  JsonValue& Add(std::string_view key, JsonValue value) { return Set(key, std::move(value)); }
  bool Remove(std::string_view key);

  // Arrays. Same rule for the non-const forms: null becomes an array, other kinds are replaced.
  JsonValue& Push(JsonValue value);
  // Past the end: the const form gives a null value; the non-const form logs and grows the
  // array with nulls.
  JsonValue& operator[](std::size_t index);
  const JsonValue& operator[](std::size_t index) const;

  // Members of an object / elements of an array; empty for other kinds.
  std::size_t Size() const;
  const std::vector<JsonMember>& Members() const;
  const std::vector<JsonValue>& Elements() const;

  // Compact text (no white space).
  std::string ToString() const;

  // Reads one JSON document (surrounding white space allowed). Numbers become 32-bit floats;
  // a repeated member name keeps its first position and its last value. On failure returns
  // nothing and, when `error` is given, stores a message with the position.
  static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);
  // Parse, logging a failure as an error about `what` (a file name or a preference key) and
  // returning null instead.
  static JsonValue ParseOrNull(std::string_view text, std::string_view what);

  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  friend class detail::JsonTreeBuilder;

  void AppendTo(std::string& out) const;
  std::vector<JsonMember>& MutableMembers(const char* operation);
  std::vector<JsonValue>& MutableElements(const char* operation);

  // Alternatives in the order of JsonType.
  std::variant<std::monostate, std::string, float, std::vector<JsonMember>, std::vector<JsonValue>, bool> data_;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

}  // namespace eng
