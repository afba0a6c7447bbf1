#pragma once
// Every kind of thing that fights on the battlefield, with its name table and the two fixed
// orders of the roster: inside a formation group, and the computer builder's buy order.
// Header-only so the data libraries can read unit types without linking the battle core.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/field_reader.h"

namespace game {

// Values are stored as numbers in saved and level data: append only.
enum class UnitType {
  MINION,
  SWORDSMAN,
  ARCHER,
  SPEARMAN,
  WIZARD,
  GIANT,
  MINER,
  STATUE,
  SWORDSMAN_GENERAL,
  GIANT_BOSS,
  GIANT_LEADER,
  SPEARMAN_GOLD,
  SPEARMAN_ELITE,
  ARCHER_ELITE,
  BARRICADE,
  ZOMBIE,
  ZOMBIE_RISER,
  ZOMBIE_TANK,
  ZOMBIE_THROWER,
  ZOMBIE_RUNNER,
  ZOMBIE_RISER_CRAWLER,
  ZOMBIE_REAPER,
  RURUZ,
  ZOMBIE_LEADER,
  ZOMBIE_TANK_LEADER,
  SPEARMAN_HERO,
  SWORDSMAN_ENDLESS_UNDEAD,
  ZOMBIE_REAPER_GIANT,
  ZOMBIE_STONE_GIANT,
  KING,
  ARCHER_GOLDEN,
};

inline constexpr std::array<std::string_view, 31> kUnitTypeNames = {
    "MINION",
    "SWORDSMAN",
    "ARCHER",
    "SPEARMAN",
    "WIZARD",
    "GIANT",
    "MINER",
    "STATUE",
    "SWORDSMAN_GENERAL",
    "GIANT_BOSS",
    "GIANT_LEADER",
    "SPEARMAN_GOLD",
    "SPEARMAN_ELITE",
    "ARCHER_ELITE",
    "BARRICADE",
    "ZOMBIE",
    "ZOMBIE_RISER",
    "ZOMBIE_TANK",
    "ZOMBIE_THROWER",
    "ZOMBIE_RUNNER",
    "ZOMBIE_RISER_CRAWLER",
    "ZOMBIE_REAPER",
    "RURUZ",
    "ZOMBIE_LEADER",
    "ZOMBIE_TANK_LEADER",
    "SPEARMAN_HERO",
    "SWORDSMAN_ENDLESS_UNDEAD",
    "ZOMBIE_REAPER_GIANT",
    "ZOMBIE_STONE_GIANT",
    "KING",
    "ARCHER_GOLDEN",
};
inline constexpr std::size_t kUnitTypeCount = kUnitTypeNames.size();

// Every value in value order, for loops over the roster.
inline constexpr std::array<UnitType, kUnitTypeCount> kAllUnitTypes = [] {
  std::array<UnitType, kUnitTypeCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<UnitType>(i);
  return all;
}();

constexpr bool IsValidUnitType(int value) { return value >= 0 && value < static_cast<int>(kUnitTypeCount); }

// "" for a value outside the enumeration.
constexpr std::string_view UnitTypeName(UnitType type) {
  const int i = static_cast<int>(type);
  return IsValidUnitType(i) ? kUnitTypeNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// Exact, case-sensitive match of a value name.
constexpr std::optional<UnitType> ParseUnitType(std::string_view name) {
  for (std::size_t i = 0; i < kUnitTypeNames.size(); ++i)
    if (kUnitTypeNames[i] == name) return static_cast<UnitType>(i);
  return std::nullopt;
}

// The table FieldReader::ReadEnum takes.
inline const eng::EnumNames<UnitType>& UnitTypeNames() {
  static const eng::EnumNames<UnitType> names = [] {
    eng::EnumNames<UnitType> n;
    for (UnitType t : kAllUnitTypes) n.entries.emplace_back(std::string(UnitTypeName(t)), t);
    return n;
  }();
  return names;
}

// Order of the types inside one formation group, front first. Types missing from it
// (SPEARMAN_ELITE, ARCHER_ELITE, BARRICADE) rank before all others.
inline constexpr std::array<UnitType, 28> kFormationOrder = {
    UnitType::SWORDSMAN_GENERAL,
    UnitType::GIANT,
    UnitType::MINION,
    UnitType::SPEARMAN_HERO,
    UnitType::SPEARMAN,
    UnitType::SWORDSMAN,
    UnitType::SWORDSMAN_ENDLESS_UNDEAD,
    UnitType::ARCHER,
    UnitType::WIZARD,
    UnitType::RURUZ,
    UnitType::MINER,
    UnitType::STATUE,
    UnitType::GIANT_BOSS,
    UnitType::GIANT_LEADER,
    UnitType::SPEARMAN_GOLD,
    UnitType::ZOMBIE,
    UnitType::ZOMBIE_RISER,
    UnitType::ZOMBIE_TANK,
    UnitType::ZOMBIE_THROWER,
    UnitType::ZOMBIE_RUNNER,
    UnitType::ZOMBIE_RISER_CRAWLER,
    UnitType::ZOMBIE_REAPER,
    UnitType::ZOMBIE_LEADER,
    UnitType::ZOMBIE_TANK_LEADER,
    UnitType::ZOMBIE_REAPER_GIANT,
    UnitType::ZOMBIE_STONE_GIANT,
    UnitType::KING,
    UnitType::ARCHER_GOLDEN,
};

// Index of the type in kFormationOrder, -1 when absent.
constexpr int FormationOrderIndex(UnitType type) {
  for (std::size_t i = 0; i < kFormationOrder.size(); ++i)
    if (kFormationOrder[i] == type) return static_cast<int>(i);
  return -1;
}

// The order in which the computer opponent's builder considers the trainable types.
inline constexpr std::array<UnitType, 7> kBuyOrder = {
    UnitType::GIANT,  UnitType::WIZARD, UnitType::SPEARMAN, UnitType::SWORDSMAN,
    UnitType::ARCHER, UnitType::RURUZ,  UnitType::MINER,
};

// Index of the type in kBuyOrder, -1 when absent.
constexpr int BuyOrderIndex(UnitType type) {
  for (std::size_t i = 0; i < kBuyOrder.size(); ++i)
    if (kBuyOrder[i] == type) return static_cast<int>(i);
  return -1;
}

}  // namespace game
