#pragma once
// Text helpers shared by the JSON writers: string escaping and number formatting.
#include <string>
#include <string_view>

namespace eng {

// Appends `text` as a quoted JSON string. Quotes, backslashes and control characters are
// escaped; other characters stay as UTF-8. Bytes that are not valid UTF-8 become U+FFFD so
// the output is always readable JSON.
void AppendJsonString(std::string& out, std::string_view text);
std::string QuoteJsonString(std::string_view text);

// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

// Shortest text that reads back to the same value. Integral values print without a fraction
// ("3"); negative zero prints as "-0.0" so its sign survives a round trip; NaN and the
// infinities have no JSON form and print as "null".
std::string FormatJsonNumber(float value);
std::string FormatJsonNumber(double value);

}  // namespace eng
