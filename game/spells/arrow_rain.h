#pragma once
// Arrow rain: for the spell's duration arrows fall across the whole field from behind the
// casting side, each a pooled arrow that strikes whatever enemy it lands on; about a third of
// them burn. The first 12 % of the duration pass without arrows.
#include "game/spells/spell.h"

namespace game {

class Arrow;

class ArrowRain : public Spell {
 public:
  ENG_COMPONENT(ArrowRain)
  // Share of the duration that passes before the first arrow.
  static constexpr float QUIET_START = 0.12f;
  // How far back toward the caster the arrows start, for the way they fly forward.
  static constexpr float BACK_OFFSET = 40;
  static constexpr float LAUNCH_HEIGHT = 10;

  float arrowSpawnChancePerFixedUpdate = 0.1f;  // chance per physics step to launch one
  float arrowEffectChance = 0.33f;              // chance that a launched arrow burns
  float damage = 10;                            // of each arrow (six tenths for the enemy side)

  void ReadFields(eng::FieldReader& r) override;
  void FixedUpdate() override;
  // Against an attacking army whose centre has come within 30 of the caster's statue.
  bool AiShouldCast(Team* side) override;

  // One arrow from the pooled "ArrowRain" effect; none (logged) without the effect.
  Arrow* LaunchArrow();

 protected:
  void OnCast() override;
};

}  // namespace game
