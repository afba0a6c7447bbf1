/*
 * Replaces the base AI step with one that does nothing.
 */
#include "game/ai/barricade_ai.h"

namespace game {

BarricadeAi::BarricadeAi(Unit* u) : UnitAi(u) {}

void BarricadeAi::Tick() {}

}  // namespace game
