#pragma once
// The mage's summoned minion: a plain unit with the base behaviour and the base AI, differing
// only in its drag, which ignores the shield and the animation speed.
#include "engine/core/object.h"
#include "game/core/unit.h"

namespace game {

class Minion : public Unit {
 public:
  ENG_COMPONENT(Minion)

  void UpdateDrag() override;
};

}  // namespace game
