#pragma once
// The healer: its swing heals the wounded ally its AI has chosen instead of striking an enemy,
// shows a healing glow in front of it, and on death it vanishes behind a puff instead of
// leaving a body.
#include <string>

#include "game/core/unit.h"

namespace game {

class Ruruz : public Unit {
 public:
  ENG_COMPONENT(Ruruz)

  // Seconds after Init during which a swing shows no glow and makes no sound.
  static constexpr float QUIET_TIME_AFTER_SPAWN = 1;
  static constexpr float USER_CONTROLLED_HEAL_MULTIPLIER = 1.5f;

  // ---- fields -------------------------------------------------------------------------------
  float healAmount = 40;
  // Read from the data file; the healer paces itself by its swing.
  float healCooldown = 1;
  std::string healingAnimation;
  float spawnTime = 0;

  void ReadFields(eng::FieldReader& r) override;

  // ---- overridden operations ----------------------------------------------------------------
  void Init(Team* team) override;
  bool IsAttacking(bool early) override;
  // Every "Hit" of the swing heals the AI's patient, when it is still a living unit of the
  // healer's side; the healer never damages anyone.
  void Hit() override;
  void OnFrame() override;
  void Attack() override;
  void Kill(bool headshot, int direction, bool bySpear) override;

  // ---- added operations ---------------------------------------------------------------------
  bool IsCastingHeal();
  // What one heal restores now: healAmount, half as much again under player control.
  int HealAmountNow() const;
};

}  // namespace game
