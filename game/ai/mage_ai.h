#pragma once
// The mage's AI: the base behaviour, except that the mage strikes from further out, chases
// only a target beyond its reach, and summons whenever it may.
#include "game/ai/unit_ai.h"

namespace game {

// What the AI (and the player's mage panel) asks of a unit that summons. The mage implements
// it; the AI reaches it through the vtable, as the sword AI reaches the leap.
class SummonerUnit {
 public:
  virtual bool CanSummon() = 0;
  virtual void CastSummon() = 0;

 protected:
  ~SummonerUnit() = default;
};

class MageAi : public UnitAi {
 public:
  explicit MageAi(Unit* unit);

  // The base step, then a summon when the unit may summon.
  void Tick() override;
  // Within 80 % of the range in x (the second line's range in the second line); depth is not
  // compared.
  bool InAttackRange(Unit* target, Unit* unit) override;
  // Only a target beyond the range in x draws the mage out of its formation.
  bool ShouldEngage(Unit* target, Unit* unit) override;
};

}  // namespace game
