#pragma once
// What a level sets for one side of a battle.
#include <string>
#include <vector>

#include "game/core/unit_type.h"
#include "game/core/ai_build_target.h"
#include "game/core/spawn_group.h"
#include "game/core/unit_overrides.h"

namespace game {

struct TeamVariables {
  static constexpr const char* kDefaultStatue = "Units/Statue";

  std::string statue = kDefaultStatue;       // resource path of the statue template
  int statueHealth = 1500;                   // health and maximum health of the statue
  int startingGold = 500;                    // the side's gold when the AI is loaded
  int aiAttackMilitaryPopulationTarget = 8;  // military population at which the army AI attacks
  std::vector<UnitType> unitTypes;           // trainable; one training button each
  std::vector<UnitType> startingUnits;       // spawned when the match starts
  // Read for the enemy side: applied to each unit of a matching type it spawns without
  // overrides of its own.
  std::vector<UnitOverrides> customUnits;
  std::vector<AiBuildTarget> buildTargets;
  std::vector<SpawnGroup> spawnGroups;  // only the enemy side's list is run
  std::string sash;                     // read by the main statue

  friend bool operator==(const TeamVariables&, const TeamVariables&) = default;
};

}  // namespace game
