#pragma once
// A spell whose whole effect is one unit brought onto the field for the casting side, dressed
// with the template's overrides. Its time counts from when it starts, like every spell's.
#include "game/core/unit_overrides.h"
#include "game/core/unit_type.h"
#include "game/spells/spell.h"

namespace game {

class SpawnUnit : public Spell {
 public:
  ENG_COMPONENT(SpawnUnit)
  UnitType unitToSpawn = UnitType::SWORDSMAN;
  bool isSelectable = true;  // whether the player may take control of the unit
  UnitOverrides overrides;

  void ReadFields(eng::FieldReader& r) override;

 protected:
  void OnCast() override;
};

}  // namespace game
