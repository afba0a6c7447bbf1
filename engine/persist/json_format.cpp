/*
 * Turns raw text and floating-point values into pieces of JSON. Both text paths, plain repair and
 * quoted escaping, rely on one UTF-8 check that returns a sequence length or 0, and they copy the
 * sequence or substitute a replacement accordingly. Numbers go through one template that picks a
 * notation and leaves the shortest digits to std::to_chars.
 */
#include "engine/persist/json_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace eng {

namespace {

// U+FFFD in UTF-8. It is three bytes long, so repaired text can outgrow its input.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is malformed
// (overlong forms, surrogates and code points above U+10FFFF are malformed).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t min = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    // A continuation byte with no lead before it, or a byte from 0xF8 up, which starts no
    // sequence.
    return 0;
  }
  // The text ends in mid-sequence; this must come before the loop, which reads the following
  // bytes.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // `min` catches overlong forms: C0 80 decodes to 0, which is below 0x80 and belongs in one byte.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

template <class T>
std::string FormatNumber(T value, T integralLimit) {
  if (!std::isfinite(value)) return "null";
  // Zero is handled apart because to_chars would write negative zero as "-0", which a parser may
  // read as an integer and lose the sign.
  if (value == 0) return std::signbit(value) ? "-0.0" : "0";
  char buffer[64];
  // Whole numbers in a sane range print as plain digits ("1000000", not "1e+06"); the fixed
  // form is still the shortest one that reads back exactly.
  const auto format = (std::trunc(value) == value && std::fabs(value) < integralLimit)
                          ? std::chars_format::fixed
                          : std::chars_format::general;
  // Without a precision argument, to_chars gives the shortest exact text: 2.5 prints "2.5", and
  // 1e20, past the limit, prints "1e+20".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  if (result.ec != std::errc()) return "null";  // cannot happen with this buffer size
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out.append(kReplacement);
      // Only one byte is skipped, so valid text right after a broken sequence survives: E2 82 41
      // becomes two replacements and "A".
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out.append(kReplacement);
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

std::string QuoteJsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

// Floats keep their own overload because widening changes the shortest text: 0.1f prints "0.1",
// but as a double it would print "0.10000000149011612".
std::string FormatJsonNumber(float value) { return FormatNumber<float>(value, 1e16f); }
std::string FormatJsonNumber(double value) { return FormatNumber<double>(value, 1e16); }

}  // namespace eng
