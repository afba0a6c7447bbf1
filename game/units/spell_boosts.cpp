#include "game/units/spell_boosts.h"

namespace game {

RageBoost RageBoostOf(const Spell*) { return {}; }

MadnessBoost MadnessBoostOf(const Spell*) { return {}; }

GoldRushBoost GoldRushBoostOf(const Spell*) { return {}; }

}  // namespace game
