/*
 * Reads the boost numbers off a spell with dynamic_cast, which yields null both for a null pointer
 * and for a spell of another class, so one test covers both. Values are copied out, so a boost
 * holds no pointer to its spell.
 */
#include "game/units/spell_boosts.h"

#include "game/spells/miner_gold_rush.h"
#include "game/spells/spearman_madness.h"
#include "game/spells/swordsman_rage.h"

namespace game {

RageBoost RageBoostOf(const Spell* spell) {
  const auto* s = dynamic_cast<const SwordsmanRage*>(spell);
  return s ? RageBoost{s->swordsmanDamageIncrease, s->swordsmanAttackSpeedIncrease} : RageBoost{};
}

MadnessBoost MadnessBoostOf(const Spell* spell) {
  const auto* s = dynamic_cast<const SpearmanMadness*>(spell);
  return s ? MadnessBoost{s->spearmanDamageIncrease, s->spearmanAttackSpeedIncrease} : MadnessBoost{};
}

GoldRushBoost GoldRushBoostOf(const Spell* spell) {
  const auto* s = dynamic_cast<const MinerGoldRush*>(spell);
  return s ? GoldRushBoost{s->miningSpeedIncrease, s->miningBagCapacityIncrease} : GoldRushBoost{};
}

}  // namespace game
