#pragma once
// Madness: the spear infantry's rage. While it lasts the side's spearmen hit harder and strike
// faster (the spearmen read the numbers here).
#include "game/spells/spell.h"

namespace game {

class SpearmanMadness : public Spell {
 public:
  ENG_COMPONENT(SpearmanMadness)
  float spearmanDamageIncrease = 1.2f;
  float spearmanAttackSpeedIncrease = 1.5f;

  void ReadFields(eng::FieldReader& r) override;
  bool AiShouldCast(Team* side) override;

 protected:
  void OnCast() override;
};

}  // namespace game
