/*
 * Converts damage kinds to names and back through one name table, in which a kind's position
 * equals its enum value. The lookups and the list for field readers rely on that, so a new kind
 * needs its name at the same position.
 */
#pragma once
// What kind of blow a damage call carries: it picks the sounds and the look of the number.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/field_reader.h"

namespace game {

enum class DamageKind { NORMAL, FIRE, CRIT, POISON };

inline constexpr std::array<std::string_view, 4> kDamageKindNames = {"NORMAL", "FIRE", "CRIT", "POISON"};
inline constexpr std::size_t kDamageKindCount = kDamageKindNames.size();

constexpr std::string_view DamageKindName(DamageKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // A value outside the table gives an empty view instead of reading past the end.
  return i < kDamageKindCount ? kDamageKindNames[i] : std::string_view{};
}

constexpr std::optional<DamageKind> ParseDamageKind(std::string_view name) {
  for (std::size_t i = 0; i < kDamageKindCount; ++i)
    if (kDamageKindNames[i] == name) return static_cast<DamageKind>(i);
  return std::nullopt;
}

inline const eng::EnumNames<DamageKind>& DamageKindNames() {
  // Built on the first call and shared by later ones.
  static const eng::EnumNames<DamageKind> names = [] {
    eng::EnumNames<DamageKind> n;
    for (std::size_t i = 0; i < kDamageKindCount; ++i)
      n.entries.emplace_back(std::string(kDamageKindNames[i]), static_cast<DamageKind>(i));
    return n;
  }();
  return names;
}

}  // namespace game
