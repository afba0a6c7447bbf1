#pragma once
// The difficulties of a battle and what each changes for the enemy side.
#include <array>
#include <optional>
#include <string_view>

#include "game/core/level_types.h"

namespace game {

enum class Difficulty { NORMAL, HARD, INSANE };
inline constexpr std::array<std::string_view, 3> kDifficultyNames = {"NORMAL", "HARD", "INSANE"};

constexpr std::string_view DifficultyName(Difficulty d) { return level_detail::Name(kDifficultyNames, d); }
constexpr std::optional<Difficulty> ParseDifficulty(std::string_view name) {
  return level_detail::Parse<Difficulty>(kDifficultyNames, name);
}

struct DifficultyModifiers {
  float health = 1;     // health multiplier of enemy units
  float damage = 1;     // multiplier of the damage friendly units take
  float unitCost = 1;   // factor on the price the enemy pays for a unit
  int extraMiners = 0;  // enemy miners added when a STANDARD level starts

  friend bool operator==(const DifficultyModifiers&, const DifficultyModifiers&) = default;
};

}  // namespace game
