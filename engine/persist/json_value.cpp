/*
 * Turns JSON text into a tree of JsonValue nodes and back, and gives forgiving access to the tree
 * in between. Parsing hands the text to nlohmann's event reader, which calls a builder that places
 * each value straight into its final spot in the tree, so no nlohmann document is built. Reading a
 * missing key or index yields a shared null, while writing through a value of the wrong kind logs
 * and converts it. Objects and arrays are plain vectors, so key lookup is linear and references
 * into them last only until that vector grows or shrinks.
 */
#include "engine/persist/json_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/persist/json_format.h"

namespace eng {

namespace {

const JsonValue& NullValue() {
  static const JsonValue null;
  return null;
}

// Deeper documents are refused so that printing and destroying a parsed tree cannot exhaust
// the stack.
constexpr std::size_t kMaxDepth = 512;

std::string LineColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Offset of the first character outside string literals for which `hit` is true, or npos.
template <class F>
std::size_t FindOutsideStrings(std::string_view text, F hit) {
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string and an escaped backslash does not escape the quote that follows it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (hit(i)) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Finds the token as a whole number: the neighbours must not be number characters, so searching
// for 1e39 does not stop inside 11e39 or 1e390. The first match is the right one, because parsing
// stops at the first number that is out of range.
std::size_t OffsetOfNumber(std::string_view text, std::string_view token) {
  return FindOutsideStrings(text, [&](std::size_t i) {
    return (i == 0 || !IsNumberChar(text[i - 1])) && text.substr(i).starts_with(token) &&
           (i + token.size() == text.size() || !IsNumberChar(text[i + token.size()]));
  });
}

std::size_t OffsetPastDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  return FindOutsideStrings(text, [&](std::size_t i) {
    // The bracket that pushes the depth past the limit is the hit. With a limit of 2, the text [[[
    // gives offset 2, the same bracket at which Open refuses to go on.
    if (text[i] == '[' || text[i] == '{') return ++depth > limit;
    if ((text[i] == ']' || text[i] == '}') && depth > 0) --depth;
    return false;
  });
}

}  // namespace

namespace detail {

// Builds a JsonValue tree from the reader's events.
class JsonTreeBuilder {
 public:
  using json = nlohmann::json;

  explicit JsonTreeBuilder(std::string_view text) : text_(text) {}

  bool null() { return Put(JsonValue()); }
  bool boolean(bool value) { return Put(JsonValue(value)); }
  // Integers beyond 2^24 may be rounded to the nearest float: 16777217 is stored as 16777216.
  bool number_integer(json::number_integer_t value) { return Put(JsonValue(static_cast<float>(value))); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(JsonValue(static_cast<float>(value))); }
  bool number_float(json::number_float_t value, const json::string_t& token) {
    // Read the token straight into a float: rounding through double first can be off by one ulp.
    float f = 0.f;
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, f);
    // from_chars reports both overflow and underflow as out of range and leaves f unset, so the
    // double tells them apart: 1e39 exceeds the largest float and fails, while 1e-50 goes on and
    // becomes 0.
    if (result.ec == std::errc() && result.ptr == end) return Put(JsonValue(f));
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
      return Fail(LineColumn(text_, OffsetOfNumber(text_, token)) + ": number " + token +
                  " is out of range for a 32-bit float");
    }
    return Put(JsonValue(static_cast<float>(value)));  // underflow to zero or a subnormal
  }
  bool string(json::string_t& value) { return Put(JsonValue(std::move(value))); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }

  bool start_object(std::size_t) { return Open(JsonValue::Object()); }
  bool key(json::string_t& name) {
    // The name waits here until the value event that follows it. Store copies it before a nested
    // object can overwrite it.
    key_ = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonValue::Array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep the position and reason.
    std::string_view what = ex.what();
    // The tag is cut only when the message starts with it, so a "] " later in an untagged message
    // is left alone.
    if (const auto tag = what.find("] "); what.starts_with("[json.exception") && tag != what.npos) {
      what.remove_prefix(tag + 2);
    }
    error_ = what;
    if (error_.find("line ") == std::string::npos) {
      // Some errors (number overflow) come without a position; `position` counts the characters read.
      error_ = LineColumn(text_, position > 0 ? position - 1 : 0) + ": " + error_;
    }
    return false;
  }

  JsonValue& Root() { return root_; }
  const std::string& Error() const { return error_; }

 private:
  // The container pointer stays valid while its frame is on the stack: the vector that holds the
  // container can grow only when its own frame is on top again, which is after this one has been
  // popped.
  struct Frame {
    JsonValue* container;
    std::unordered_map<std::string, std::size_t> index;  // member name -> position (objects)
  };

  // Stores a finished value where the reader is: as the root, an array element or an object
  // member. Returns the stored value.
  JsonValue* Store(JsonValue value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& top = stack_.back();
    if (auto* elements = std::get_if<std::vector<JsonValue>>(&top.container->data_)) {
      elements->push_back(std::move(value));
      return &elements->back();
    }
    auto& members = std::get<std::vector<JsonMember>>(top.container->data_);
    // Offering members.size() as the position records where a new name is about to be appended.
    // For {"a":1,"b":2,"a":3} the second "a" finds position 0, so its value is replaced there and
    // the result is {"a":3,"b":2}. The index spares a linear search for each member of a large
    // object.
    const auto [it, inserted] = top.index.try_emplace(key_, members.size());
    if (inserted) {
      members.push_back(JsonMember{key_, std::move(value)});
    } else {
      members[it->second].value = std::move(value);
    }
    return &members[it->second].value;
  }

  bool Put(JsonValue value) {
    Store(std::move(value));
    return true;
  }

  // Stores the container empty and then fills it in place through the new frame. The check comes
  // first, so 512 open containers are accepted and the 513th stops the parse.
  bool Open(JsonValue container) {
    if (stack_.size() >= kMaxDepth) {
      return Fail(LineColumn(text_, OffsetPastDepth(text_, kMaxDepth)) + ": document is nested deeper than " +
                  std::to_string(kMaxDepth) + " levels");
    }
    JsonValue* stored = Store(std::move(container));
    stack_.push_back(Frame{stored, {}});
    return true;
  }

  // The container already sits in its parent, so closing it only makes the parent the current
  // target again.
  bool Close() {
    stack_.pop_back();
    return true;
  }

  // Returning false from an event makes the reader stop, and Parse then picks up the message kept
  // here.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  std::string_view text_;
  JsonValue root_;
  std::vector<Frame> stack_;
  std::string key_;
  std::string error_;
};

}  // namespace detail

const char* JsonTypeName(JsonType type) {
  switch (type) {
    case JsonType::Null: return "null";
    case JsonType::String: return "string";
    case JsonType::Number: return "number";
    case JsonType::Object: return "object";
    case JsonType::Array: return "array";
    case JsonType::Bool: return "bool";
  }
  // Reached only by a number cast to JsonType that matches no enumerator.
  return "unknown";
}

JsonValue JsonValue::Object() {
  JsonValue v;
  v.data_.emplace<std::vector<JsonMember>>();
  return v;
}

JsonValue JsonValue::Object(std::initializer_list<JsonMember> members) {
  JsonValue v = Object();
  // Going through Set gives a repeated key the same outcome as parsing does: first position, last
  // value.
  for (const JsonMember& m : members) v.Set(m.key, m.value);
  return v;
}

JsonValue JsonValue::Array() {
  JsonValue v;
  v.data_.emplace<std::vector<JsonValue>>();
  return v;
}

JsonValue JsonValue::Array(std::initializer_list<JsonValue> elements) {
  JsonValue v;
  // The elements are copied, since an initializer_list gives only const access to them.
  v.data_.emplace<std::vector<JsonValue>>(elements);
  return v;
}

std::string JsonValue::AsString(std::string_view fallback) const {
  if (const auto* s = std::get_if<std::string>(&data_)) return *s;
  return std::string(fallback);
}

float JsonValue::AsNumber(float fallback) const {
  if (const auto* f = std::get_if<float>(&data_)) return *f;
  return fallback;
}

int JsonValue::AsInt(int fallback) const {
  const auto* f = std::get_if<float>(&data_);
  // Casting a NaN or an out-of-range float to int is undefined behaviour, so both are handled
  // before the cast. INT_MAX itself has no exact float, which is why the upper bound is tested
  // against 2^31. In range, 3.9 gives 3 and -3.9 gives -3.
  if (!f || std::isnan(*f)) return fallback;
  // 2^31 is exact as a float; anything at or above it clamps.
  if (*f >= 2147483648.f) return std::numeric_limits<int>::max();
  if (*f <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(*f);
}

bool JsonValue::AsBool(bool fallback) const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b;
  return fallback;
}

// The single place where a value is turned into an object, used by operator[] and Set. A null
// converts silently, because filling in a default-constructed value is normal use. Any other kind
// is logged with `operation` as the context, and its old content is destroyed.
std::vector<JsonMember>& JsonValue::MutableMembers(const char* operation) {
  if (!IsObject()) {
    if (!IsNull()) LogError("JSON {}: value is a {}, not an object; replacing it", operation, JsonTypeName(Type()));
    data_.emplace<std::vector<JsonMember>>();
  }
  return std::get<std::vector<JsonMember>>(data_);
}

std::vector<JsonValue>& JsonValue::MutableElements(const char* operation) {
  if (!IsArray()) {
    if (!IsNull()) LogError("JSON {}: value is a {}, not an array; replacing it", operation, JsonTypeName(Type()));
    data_.emplace<std::vector<JsonValue>>();
  }
  return std::get<std::vector<JsonValue>>(data_);
}

// The returned reference points into the member vector, so adding or removing another member of
// this object can invalidate it.
JsonValue& JsonValue::operator[](std::string_view key) {
  if (JsonValue* found = IsObject() ? Find(key) : nullptr) return *found;
  auto& members = MutableMembers("member access");
  members.push_back(JsonMember{std::string(key), JsonValue()});
  return members.back().value;
}

const JsonValue& JsonValue::Get(std::string_view key) const {
  const JsonValue* found = Find(key);
  return found ? *found : NullValue();
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  const auto* members = std::get_if<std::vector<JsonMember>>(&data_);
  if (!members) return nullptr;
  for (const JsonMember& m : *members) {
    if (m.key == key) return &m.value;
  }
  return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
  // Casting const away is sound here because this overload is called on a non-const object.
  return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
  if (JsonValue* found = IsObject() ? Find(key) : nullptr) {
    *found = std::move(value);
  } else {
    MutableMembers("Set").push_back(JsonMember{std::string(key), std::move(value)});
  }
  return *this;
}

bool JsonValue::Remove(std::string_view key) {
  auto* members = std::get_if<std::vector<JsonMember>>(&data_);
  if (!members) return false;
  for (auto it = members->begin(); it != members->end(); ++it) {
    if (it->key == key) {
      // Later members move down one place, so the order is kept but pointers to them no longer
      // refer to the same member.
      members->erase(it);
      return true;
    }
  }
  return false;
}

JsonValue& JsonValue::Push(JsonValue value) {
  MutableElements("Push").push_back(std::move(value));
  return *this;
}

JsonValue& JsonValue::operator[](std::size_t index) {
  auto& elements = MutableElements("element access");
  // Index 4 on an array of 2 resizes it to 5, with nulls at 2, 3 and 4. A null value indexed at 0
  // also comes this way, since it has just become an empty array.
  if (index >= elements.size()) {
    LogError("JSON element {} is past the end of an array of {}; growing it", index, elements.size());
    elements.resize(index + 1);
  }
  return elements[index];
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  const auto& elements = Elements();
  return index < elements.size() ? elements[index] : NullValue();
}

std::size_t JsonValue::Size() const {
  if (const auto* members = std::get_if<std::vector<JsonMember>>(&data_)) return members->size();
  if (const auto* elements = std::get_if<std::vector<JsonValue>>(&data_)) return elements->size();
  return 0;
}

const std::vector<JsonMember>& JsonValue::Members() const {
  // One shared empty vector lets callers loop over a value of another kind without a check, and
  // the returned reference stays valid.
  static const std::vector<JsonMember> none;
  const auto* members = std::get_if<std::vector<JsonMember>>(&data_);
  return members ? *members : none;
}

const std::vector<JsonValue>& JsonValue::Elements() const {
  static const std::vector<JsonValue> none;
  const auto* elements = std::get_if<std::vector<JsonValue>>(&data_);
  return elements ? *elements : none;
}

// Appends to one string passed down the recursion, so nested values do not build and join
// temporary strings. An object with a = true and b = an array of two nulls prints as
// {"a":true,"b":[null,null]}.
void JsonValue::AppendTo(std::string& out) const {
  switch (Type()) {
    case JsonType::Null: out.append("null"); break;
    case JsonType::String: AppendJsonString(out, std::get<std::string>(data_)); break;
    case JsonType::Number: out.append(FormatJsonNumber(std::get<float>(data_))); break;
    case JsonType::Bool: out.append(std::get<bool>(data_) ? "true" : "false"); break;
    case JsonType::Object: {
      out.push_back('{');
      bool first = true;
      for (const JsonMember& m : std::get<std::vector<JsonMember>>(data_)) {
        if (!first) out.push_back(',');
        first = false;
        AppendJsonString(out, m.key);
        out.push_back(':');
        m.value.AppendTo(out);
      }
      out.push_back('}');
      break;
    }
    case JsonType::Array: {
      out.push_back('[');
      bool first = true;
      for (const JsonValue& e : std::get<std::vector<JsonValue>>(data_)) {
        if (!first) out.push_back(',');
        first = false;
        e.AppendTo(out);
      }
      out.push_back(']');
      break;
    }
  }
}

std::string JsonValue::ToString() const {
  std::string out;
  AppendTo(out);
  return out;
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
  detail::JsonTreeBuilder builder(text);
  // The reader runs in its default strict mode, so anything but white space after the first
  // document is an error.
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok) {
    if (error) *error = builder.Error().empty() ? std::string("malformed JSON") : builder.Error();
    return std::nullopt;
  }
  // Clearing the message lets a caller reuse one string for several calls without seeing an old
  // error.
  if (error) error->clear();
  return std::move(builder.Root());
}

// A failure and a document that is just null give the same result, so a caller that must tell them
// apart should use Parse.
JsonValue JsonValue::ParseOrNull(std::string_view text, std::string_view what) {
  std::string error;
  if (auto parsed = Parse(text, &error)) return std::move(*parsed);
  LogError("{}: not valid JSON: {}", what, error);
  return {};
}

// Compares kind first and then content. Member order counts, so {"a":1,"b":2} differs from
// {"b":2,"a":1}, and a NaN number makes a value unequal to itself.
bool operator==(const JsonValue& a, const JsonValue& b) { return a.data_ == b.data_; }

}  // namespace eng
