#pragma once
// Sword infantry: the base melee unit with a leaping jump attack, the boosts of its side's
// rage spell and the friendly side's armory upgrades of sword and helmet.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ai/sword_ai.h"
#include "game/core/unit.h"

namespace game {

class Swordsman : public Unit, public JumpAttackUnit {
 public:
  ENG_COMPONENT(Swordsman)

  static constexpr float JUMP_ATTACK_COOLDOWN = 10;

  // ---- fields -------------------------------------------------------------------------------
  float jumpAttackDamage = 70;  // before upgrades
  std::vector<std::string> jumpAttackAnimations;
  bool jumpHitLanded = false;  // a hit has landed since the current leap began
  float swordsmanDamagePercentagePerLevel = 0.3f;
  float swordsmanSpeedPercentagePerLevel = 0.05f;
  float swordsmanHealthPercentagePerLevel = 0.2f;
  float lastJumpAttackTime = 0;
  eng::Ref<eng::GameObject> rageParticleEffect;  // shown while the side owns the rage
  float rageRunningDragDecrease = 0;
  // The template's values, so that upgrades never compound across pooled lives.
  float baseRunningDrag = 0, baseAttackDamage = 0, baseJumpAttackDamage = 0, baseMaxHealth = 0;

  void ReadFields(eng::FieldReader& r) override;

  // ---- overridden operations ----------------------------------------------------------------
  void Init(Team* team) override;
  bool IsAttacking(bool early) override;
  using Unit::SetSlotsForSkinSelect;
  // Helmet and sword of a skin at a level, on a preview graphic of the store.
  void SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& skin, int level);
  void Hit() override;
  void UpdateDrag() override;
  void SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) override;
  bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
  void OnPhysicsStep() override;
  void Attack() override;
  void Kill(bool headshot, int direction, bool bySpear) override;

  // ---- added operations ---------------------------------------------------------------------
  // A leap at the enemy, when the unit may attack and the cooldown allows (the unit under
  // player control leaps whenever it may attack).
  void JumpAttack() override;
  // In the first 80 % of a leap animation.
  bool IsInJumpAttack() override;

 private:
  bool TeamHasRage() const;
};

}  // namespace game
