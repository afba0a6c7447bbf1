#pragma once
// Counting the characters of UTF-8 text.
#include <string_view>

namespace eng {

// Code points, not bytes: continuation bytes are 10xxxxxx.
inline int CodePointCount(std::string_view s) {
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace eng
