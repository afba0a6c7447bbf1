#pragma once
// The store's items: battle spells and the loot box. The inventory is keyed by the value's
// name, so the names belong to the saved form.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/field_reader.h"

namespace game {

// Append only: values are stored as numbers in data.
enum class ItemType {
  MINER_GOLD_RUSH,
  SWORDSMAN_RAGE,
  RUDIVOZA_RAIN,
  SPEARMAN_MADNESS,
  SPAWN_RURUZ,
  STATUE_TURRET,
  GOLDEN_SPEARMAN,
  THE_ELITE,
  THE_ANCIENT_GIANT,
  BASIC_LOOT_BOX,
  LIGHTNING_STORM,
  TRAINING_HASTE,
  RAISE_GOLD,
  SUMMON_DEAD_THROWER,
  SUMMON_POUNCER,
  SUMMON_STONE_GIANT,
  SUMMON_GOLDEN_RUDIVOZA,
  SUMMON_REAPER,
  HEAL,
};

inline constexpr std::array<std::string_view, 19> kItemTypeNames = {
    "MINER_GOLD_RUSH",
    "SWORDSMAN_RAGE",
    "RUDIVOZA_RAIN",
    "SPEARMAN_MADNESS",
    "SPAWN_RURUZ",
    "STATUE_TURRET",
    "GOLDEN_SPEARMAN",
    "THE_ELITE",
    "THE_ANCIENT_GIANT",
    "BASIC_LOOT_BOX",
    "LIGHTNING_STORM",
    "TRAINING_HASTE",
    "RAISE_GOLD",
    "SUMMON_DEAD_THROWER",
    "SUMMON_POUNCER",
    "SUMMON_STONE_GIANT",
    "SUMMON_GOLDEN_RUDIVOZA",
    "SUMMON_REAPER",
    "HEAL",
};
inline constexpr std::size_t kItemTypeCount = kItemTypeNames.size();
static_assert(kItemTypeCount == static_cast<std::size_t>(ItemType::HEAL) + 1);

constexpr std::string_view ItemTypeName(ItemType item) {
  const auto i = static_cast<std::size_t>(item);
  return i < kItemTypeCount ? kItemTypeNames[i] : std::string_view{};
}

constexpr std::optional<ItemType> ParseItemType(std::string_view name) {
  for (std::size_t i = 0; i < kItemTypeCount; ++i)
    if (kItemTypeNames[i] == name) return static_cast<ItemType>(i);
  return std::nullopt;
}

inline const eng::EnumNames<ItemType>& ItemTypeNames() {
  static const eng::EnumNames<ItemType> names = [] {
    eng::EnumNames<ItemType> n;
    for (std::size_t i = 0; i < kItemTypeCount; ++i)
      n.entries.emplace_back(std::string(kItemTypeNames[i]), static_cast<ItemType>(i));
    return n;
  }();
  return names;
}

// Everything but the loot box can be cast in battle.
constexpr bool IsSpell(ItemType item) { return item != ItemType::BASIC_LOOT_BOX; }

}  // namespace game
