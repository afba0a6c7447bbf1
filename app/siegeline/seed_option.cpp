// Reading the --seed option's text.
#include "app/siegeline/seed_option.h"

#include <charconv>

std::optional<uint64_t> ParseSeed(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops at the x, short of the text's end; 18446744073709551616 sets ec to out of range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
