#pragma once
// Rage: while it lasts the side's sword infantry hit harder and swing faster (the swordsmen
// read the numbers here). A computer side casts it when its attacking front is engaged.
#include "game/spells/spell.h"

namespace game {

class SwordsmanRage : public Spell {
 public:
  ENG_COMPONENT(SwordsmanRage)
  float swordsmanDamageIncrease = 1.2f;
  float swordsmanAttackSpeedIncrease = 1.5f;

  void ReadFields(eng::FieldReader& r) override;
  bool AiShouldCast(Team* side) override;

 protected:
  void OnCast() override;
};

}  // namespace game
