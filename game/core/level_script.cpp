// The army AI's build targets of the level script.
#include "game/core/level_script.h"

#include "game/core/team.h"

namespace game {

int LevelScript::GetTeamAiBuildTargetForUnit(const Team* team, UnitType type) {
  // The first matching entry decides, even when its count is 0: a listed 0 is returned as 0 and
  // the default is not consulted. A null team goes straight to the defaults.
  if (team)
    for (const AiBuildTarget& b : team->teamVariables.buildTargets)
      if (b.unitType == type) return b.numberOfUnit;
  switch (type) {
    case UnitType::MINER:
      return MINER_BUILD_TARGET;
    case UnitType::SWORDSMAN:
      return SWORDSMAN_BUILD_TARGET;
    case UnitType::ARCHER:
      return RUDIVOZA_BUILD_TARGET;
    case UnitType::SPEARMAN:
      return SPEARMAN_BUILD_TARGET;
    case UnitType::WIZARD:
      return WIZARD_BUILD_TARGET;
    case UnitType::GIANT:
      return GIANT_BUILD_TARGET;
    case UnitType::RURUZ:
      return RURUZ_BUILD_TARGET;
    // A type without a default gets 0.
    default:
      return 0;
  }
}

}  // namespace game
