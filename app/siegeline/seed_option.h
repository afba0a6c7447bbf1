#pragma once
// The --seed option's value: a whole number that fits the random source's 64 bits, written in
// decimal without a sign. Anything else is refused rather than wrapped or clamped.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<uint64_t> ParseSeed(std::string_view text);
