#pragma once
// A statue's AI: statues never target, move or block on their own, even though their team
// ticks them like every unit.
#include "game/ai/unit_ai.h"

namespace game {

class StatueAi : public UnitAi {
 public:
  explicit StatueAi(Unit* unit);

  void Tick() override;
};

}  // namespace game
