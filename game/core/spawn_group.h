#pragma once
// A timed reinforcement of a side: its units enter once the level clock passes `time`.
#include <vector>

#include "game/core/unit_type.h"
#include "game/core/unit_overrides.h"

namespace game {

struct SpawnGroup {
  bool hasSpawned = false;      // run-time: the group has entered this battle
  float time = 0;               // seconds of level time
  std::vector<UnitType> units;  // spawned in this order
  std::vector<UnitOverrides> spawnGroupOverrides;

  // The first override whose unit is the type, or null.
  const UnitOverrides* FindOverrides(UnitType type) const {
    for (const UnitOverrides& o : spawnGroupOverrides)
      if (o.unit == type) return &o;
    return nullptr;
  }

  friend bool operator==(const SpawnGroup&, const SpawnGroup&) = default;
};

}  // namespace game
