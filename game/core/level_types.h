/*
 * Converts the level enumerations to their names and back. The name arrays are the one source for
 * all three directions: value to name, name to value, and the tables handed to the field reader.
 * The templates in level_detail do the work by treating an enumerator's number as its array index,
 * and the functions below bind them to one enumeration each.
 */
#pragma once
// The enumerations a level is set up with. Level files give them as names or numbers.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/field_reader.h"

namespace game {

// The rules of a battle.
enum class LevelType { STANDARD, DEFENCE, ATTACK, ARENA, LAST_MAN_STANDING, SANDBOX };
// Where the gold mines are placed.
enum class GoldDistributionType { STANDARD, NONE, GOLD_RUSH, LIMITED, BASE_BARRICADES };
// The mode a battle belongs to; the match flow branches on it.
enum class GameType { CAMPAIGN, TOURNAMENT, ENDLESS_UNDEAD, SAGA };

// The order must follow the enumerators, because position is the value: ATTACK is 2 and so is its
// entry here. A new enumerator needs its name at the same place and a larger array size.
inline constexpr std::array<std::string_view, 6> kLevelTypeNames = {"STANDARD", "DEFENCE",           "ATTACK",
                                                                    "ARENA",    "LAST_MAN_STANDING", "SANDBOX"};
inline constexpr std::array<std::string_view, 5> kGoldDistributionTypeNames = {"STANDARD", "NONE", "GOLD_RUSH",
                                                                               "LIMITED", "BASE_BARRICADES"};
inline constexpr std::array<std::string_view, 4> kGameTypeNames = {"CAMPAIGN", "TOURNAMENT", "ENDLESS_UNDEAD", "SAGA"};

namespace level_detail {

template <class E, std::size_t N>
constexpr std::string_view Name(const std::array<std::string_view, N>& names, E value) {
  // A negative value turns into a huge unsigned number, so the one comparison below covers both
  // ends; out of range gives an empty name.
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view{};
}

template <class E, std::size_t N>
constexpr std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
  // The match is exact and case-sensitive: "LIMITED" gives 3, while "limited" gives no value.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

template <class E, std::size_t N>
eng::EnumNames<E> Table(const std::array<std::string_view, N>& names) {
  eng::EnumNames<E> table;
  // Each name is copied into a string and paired with its index as the enumerator.
  for (std::size_t i = 0; i < N; ++i) table.entries.emplace_back(std::string(names[i]), static_cast<E>(i));
  return table;
}

}  // namespace level_detail

constexpr std::string_view LevelTypeName(LevelType v) { return level_detail::Name(kLevelTypeNames, v); }
constexpr std::string_view GoldDistributionTypeName(GoldDistributionType v) {
  return level_detail::Name(kGoldDistributionTypeNames, v);
}
constexpr std::string_view GameTypeName(GameType v) { return level_detail::Name(kGameTypeNames, v); }

constexpr std::optional<LevelType> ParseLevelType(std::string_view name) {
  return level_detail::Parse<LevelType>(kLevelTypeNames, name);
}
constexpr std::optional<GoldDistributionType> ParseGoldDistributionType(std::string_view name) {
  return level_detail::Parse<GoldDistributionType>(kGoldDistributionTypeNames, name);
}
constexpr std::optional<GameType> ParseGameType(std::string_view name) {
  return level_detail::Parse<GameType>(kGameTypeNames, name);
}

inline const eng::EnumNames<LevelType>& LevelTypeNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const auto table = level_detail::Table<LevelType>(kLevelTypeNames);
  return table;
}
inline const eng::EnumNames<GoldDistributionType>& GoldDistributionTypeNames() {
  static const auto table = level_detail::Table<GoldDistributionType>(kGoldDistributionTypeNames);
  return table;
}
inline const eng::EnumNames<GameType>& GameTypeNames() {
  static const auto table = level_detail::Table<GameType>(kGameTypeNames);
  return table;
}

}  // namespace game
