// Compile-time checks of the roster tables: the enumeration, its names and the two orders
// must agree, or saved data and level files would read the wrong types.
#include "game/core/unit_type.h"

#include "game/core/damage_kind.h"
#include "game/core/group_kind.h"

namespace game {
namespace {

constexpr bool NamesMatchValues() {
  for (UnitType t : kAllUnitTypes)
    if (ParseUnitType(UnitTypeName(t)) != t) return false;
  return true;
}

template <std::size_t N>
constexpr bool NoDuplicates(const std::array<UnitType, N>& order) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (order[i] == order[j]) return false;
  return true;
}

static_assert(kUnitTypeCount == static_cast<std::size_t>(UnitType::ARCHER_GOLDEN) + 1);
static_assert(NamesMatchValues());
static_assert(NoDuplicates(kFormationOrder));
static_assert(NoDuplicates(kBuyOrder));
static_assert(FormationOrderIndex(UnitType::SPEARMAN_ELITE) == -1);
static_assert(FormationOrderIndex(UnitType::ARCHER_ELITE) == -1);
static_assert(FormationOrderIndex(UnitType::BARRICADE) == -1);
static_assert(kGroupKindCount == static_cast<std::size_t>(GroupKind::DEADS) + 1);
static_assert(kDamageKindCount == static_cast<std::size_t>(DamageKind::POISON) + 1);

}  // namespace
}  // namespace game
