#pragma once
// Parses the JSON of data files and saved texts into a DataError-safe tree of bounded depth.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Deeper nesting than this is refused: the readers walk trees recursively, and the JSON
// library copies them recursively, so a hostile file must not reach the end of the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Parses `text`. Every error of the JSON library (bad syntax, a number beyond a double, bad
// UTF-8) and nesting deeper than kMaxJsonDepth is a DataError naming `file` and the member
// being read when it happened ("$.components[0].health").
nlohmann::json ParseDataJson(std::string_view text, const std::string& file);
nlohmann::ordered_json ParseOrderedDataJson(std::string_view text, const std::string& file);

// Reads and parses a whole file; a file that cannot be read is a DataError too.
nlohmann::json ReadDataJsonFile(const std::filesystem::path& path);

// A JSON number as a float, or nothing when it is not a number or lies beyond a float's range
// (converting such a double would be undefined).
std::optional<float> JsonFloat(const nlohmann::json& j);

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string JsonErrorText(const char* what);

}  // namespace eng
