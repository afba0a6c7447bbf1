/*
 * Replaces the base decision step with an empty one.
 */
#include "game/ai/statue_ai.h"

namespace game {

StatueAi::StatueAi(Unit* u) : UnitAi(u) {}

void StatueAi::Tick() {}

}  // namespace game
