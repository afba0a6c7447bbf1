#pragma once
// The lightning storm: registered on its side for its duration; the strikes themselves are
// the battle's to draw while the side holds the kind.
#include "game/spells/spell.h"

namespace game {

class LightningStorm : public Spell {
 public:
  ENG_COMPONENT(LightningStorm)
};

}  // namespace game
