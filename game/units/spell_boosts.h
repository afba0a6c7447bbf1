#pragma once
// The numbers the rage, madness and gold-rush spells give the units of the side that owns them.
namespace game {

class Spell;

struct RageBoost {
  float damageIncrease = 1.2f;       // factor on the damage of a friendly sword unit's hit
  float attackSpeedIncrease = 1.5f;  // speed of a sword unit's swing
};

struct MadnessBoost {
  float spearmanDamageIncrease = 1.2f;       // factor on the damage of a friendly spear unit's melee hit
  float spearmanAttackSpeedIncrease = 1.5f;  // speed of a spear unit's thrust
};

struct GoldRushBoost {
  float miningSpeedIncrease = 1;        // added to the mining rate, as a share of it
  float miningBagCapacityIncrease = 1;  // added to the bag's capacity, as a share of it
};

// The boosts of a live spell object of the kind; a spell of another class (or none) gives the
// defaults above.
RageBoost RageBoostOf(const Spell* spell);
MadnessBoost MadnessBoostOf(const Spell* spell);
GoldRushBoost GoldRushBoostOf(const Spell* spell);

}  // namespace game
