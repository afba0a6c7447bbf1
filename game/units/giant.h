#pragma once
// The heavy unit: slow, huge and never stunned. Its swing slams the ground in front of it and
// strikes the first few enemies there at once, pushing and stunning them. A giant of the
// player's side parries every third blow it receives and grows (health and size) with the
// giant upgrade. The giant boss is a giant whose body stays on the field when it dies.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/unit.h"

namespace game {

class Giant : public Unit {
 public:
  ENG_COMPONENT(Giant)

  static constexpr int STUN_COOLDOWN = 20;
  // Seconds a slammed unit lies stunned.
  static constexpr float SLAM_STUN_DURATION = 2;

  // ---- fields -------------------------------------------------------------------------------
  std::string stunAnimation;
  float scaleIncreasePerLevel = 0.1f;
  float baseMaxHealth = 1;
  int numberOfUnitsHitAtOnce = 3;
  int hitCounter = 0;
  std::vector<eng::Ref<Unit>> slamTargets;
  bool canAiCastStun = false;
  float lastStunCast = 0;
  // The skeleton's scale in the template, before any growth.
  eng::Vector3 baseOriginalScale{1, 1, 1};

  void ReadFields(eng::FieldReader& r) override;

  // ---- overridden operations ----------------------------------------------------------------
  void Init(Team* team) override;
  bool IsAttacking(bool early) override;
  void UpdateHealthBar() override;
  using Unit::SetSlotsForSkinSelect;
  // Helmet and weapon of a skin at a level, on a preview graphic of the store.
  void SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& skin, int level);
  Unit* HitWithDamage(float damage) override;
  void SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) override;
  void Stun(float duration, bool fall) override;
  bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
  bool CanAttack() override;
  void Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind) override;

  // ---- added operations ---------------------------------------------------------------------
  bool CanCastStun() const;
  void CastStun();
  // 0 right after a stun, 1 once the cooldown has passed.
  float StunCooldown() const;
  void CastEarthQuake(float damage, eng::Vector3 p);
  void SlamArea(float damage);
  void SlamTarget(Unit* target, float damage);

  // How far ahead the slam lands, by kind: 1 for a giant, 1.7 for a leader, 1.9 for the boss;
  // 0 for any other kind (the undead giants slam without the effect).
  float SlamReach() const;
  // Where the slam of the current swing lands.
  eng::Vector3 SlamPoint() const;
  // Size and health growth of a friendly giant: 1 + scaleIncreasePerLevel x upgrade level.
  float Growth() const;
};

class GiantBoss : public Giant {
 public:
  ENG_COMPONENT(GiantBoss)

  void OnFrame() override;
  // Leaves its side and plays its death, but the body stays on the field.
  void Kill(bool headshot, int direction, bool bySpear) override;
};

}  // namespace game
