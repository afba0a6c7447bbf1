#pragma once
// The barricade's AI: the barricade belongs to no side and takes no decision of its own.
#include "game/ai/unit_ai.h"

namespace game {

class BarricadeAi : public UnitAi {
 public:
  explicit BarricadeAi(Unit* unit);

  void Tick() override;
};

}  // namespace game
