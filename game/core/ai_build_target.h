#pragma once
#include "game/core/unit_type.h"

namespace game {

// How many living units of a type the army AI of a side keeps.
struct AiBuildTarget {
  UnitType unitType = UnitType::MINION;
  int numberOfUnit = 0;

  friend bool operator==(const AiBuildTarget&, const AiBuildTarget&) = default;
};

}  // namespace game
