#pragma once
// The statue turret: repairs the casting side's statue and, while it lasts, turns the statue
// into a turret that fires a laser beam at the opposing side's front unit whenever it comes
// within range.
#include "game/spells/spell.h"

namespace game {

class TurretPower : public Spell {
 public:
  ENG_COMPONENT(TurretPower)
  float turretAttackSpeed = 2;     // seconds between shots
  float turretAttackDamage = 100;  // damage per second of a beam
  float attackRange = 8;
  float healthIncrease = 1000;
  float lastShotTime = 0;

  void ReadFields(eng::FieldReader& r) override;
  // When the opposing army has come close to the casting side's statue.
  bool AiShouldCast(Team* side) override;

  void Update() override;
  void OnDestroy() override;

  // Fires when ready and the opposing front unit is in range; true when it fired.
  bool TryShoot();

 protected:
  // Plays the turret's sound and repairs the statue.
  void OnCast() override;
};

}  // namespace game
