/*
 * Maps each formation group to its text name and back, so that data can spell a group out while
 * code works with the enum. An enum value doubles as the index into a single name table, which
 * both conversions and the reader's name list use, so the enum and the table must keep the same
 * order and length.
 */
#pragma once
// The formation groups a team sorts its units into; every unit template names its kind.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/field_reader.h"

namespace game {

enum class GroupKind { GIANTS, MEELEE, CASTERS, ARCHERS, MINERS, GENERALS, HEALERS, DEADS };

inline constexpr std::array<std::string_view, 8> kGroupKindNames = {
    "GIANTS", "MEELEE", "CASTERS", "ARCHERS", "MINERS", "GENERALS", "HEALERS", "DEADS",
};
inline constexpr std::size_t kGroupKindCount = kGroupKindNames.size();

constexpr std::string_view GroupKindName(GroupKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kGroupKindCount ? kGroupKindNames[i] : std::string_view{};
}

// The match is exact and case-sensitive: "MINERS" is found at index 4, while "miners" gives
// nullopt.
constexpr std::optional<GroupKind> ParseGroupKind(std::string_view name) {
  for (std::size_t i = 0; i < kGroupKindCount; ++i)
    if (kGroupKindNames[i] == name) return static_cast<GroupKind>(i);
  return std::nullopt;
}

inline const eng::EnumNames<GroupKind>& GroupKindNames() {
  static const eng::EnumNames<GroupKind> names = [] {
    eng::EnumNames<GroupKind> n;
    for (std::size_t i = 0; i < kGroupKindCount; ++i)
      n.entries.emplace_back(std::string(kGroupKindNames[i]), static_cast<GroupKind>(i));
    return n;
  }();
  return names;
}

}  // namespace game
