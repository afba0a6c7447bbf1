#pragma once
// Spells whose whole effect is being registered on their side for their duration: the battle
// asks the side whether it holds the kind.
#include "game/spells/spell.h"

namespace game {

// Training haste, with the gold rush's sound.
class TrainingHaste : public Spell {
 public:
  ENG_COMPONENT(TrainingHaste)

 protected:
  void OnCast() override;
};

class HealSpell : public Spell {
 public:
  ENG_COMPONENT(HealSpell)
};

}  // namespace game
