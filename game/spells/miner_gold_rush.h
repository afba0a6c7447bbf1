#pragma once
// Gold rush: while it lasts the side's miners dig faster and carry more (the miners read the
// numbers here). A computer side casts it while its army is out and it has a miner.
#include "game/spells/spell.h"

namespace game {

class MinerGoldRush : public Spell {
 public:
  ENG_COMPONENT(MinerGoldRush)
  float miningSpeedIncrease = 1;        // added to the mining rate, as a share of it
  float miningBagCapacityIncrease = 1;  // added to the bag's capacity, as a share of it

  void ReadFields(eng::FieldReader& r) override;
  bool AiShouldCast(Team* side) override;

 protected:
  void OnCast() override;
};

}  // namespace game
