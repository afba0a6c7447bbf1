#pragma once
// Typed reads from a JSON document that throw DataError naming the file and the JSON path,
// shared by the skeleton and animator loaders.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/data_error.h"
#include "engine/core/math.h"

namespace eng {

class JsonChecker {
 public:
  using json = nlohmann::json;
  explicit JsonChecker(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const { throw DataError(file_, where, what); }
  static std::string At(const std::string& base, const std::string& key) { return base.empty() ? key : base + "." + key; }
  static std::string At(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

  // Warns about members outside the list (a misspelt field would otherwise pass unnoticed).
  void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) const;

  const json& Member(const json& obj, const char* key, const std::string& where, bool required) const;
  const json& Array(const json& j, const std::string& where) const;
  const json& Object(const json& j, const std::string& where) const;
  float Number(const json& j, const std::string& where) const;
  float NonNegative(const json& j, const std::string& where) const;
  float OptNumber(const json& obj, const char* key, const std::string& where, float def) const;
  bool OptBool(const json& obj, const char* key, const std::string& where, bool def) const;
  std::string String(const json& j, const std::string& where) const;
  std::string OptString(const json& obj, const char* key, const std::string& where) const;
  // The required, non-empty "name" member.
  std::string Name(const json& obj, const std::string& where) const;
  Vector2 Point(const json& j, const std::string& where) const;
  // [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa".
  Color ReadColor(const json& j, const std::string& where) const;

  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

}  // namespace eng
