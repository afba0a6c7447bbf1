#pragma once
// Spear infantry: a sturdy melee unit with a shield that parries a share of direct hits, a
// spear it may throw once (it fights on with a drawn sword until the spear is back in its
// hand), the boosts of its side's madness spell and the friendly side's armory upgrades of
// spear, shield and helmet.
#include <string>

#include "engine/core/object.h"
#include "game/ai/spear_ai.h"
#include "game/core/unit.h"

namespace eng {
struct Attachment;
}

namespace game {

class Spearman : public Unit, public SpearThrowingUnit {
 public:
  ENG_COMPONENT(Spearman)

  // After the spear leaves, the sword is in the hand this much later.
  static constexpr float DRAW_SWORD_DELAY = 0.36666667f;
  // The spear is back in the hand at the latest this long after the throw.
  static constexpr float SPEAR_RETURN_TIME = 10;
  // The sword reaches less far than the spear.
  static constexpr float SWORD_RANGE_MULTIPLIER = 0.85f;
  // The thrown spear leaves this far above the horizontal toward the facing side.
  static constexpr float THROW_ANGLE_DEGREES = 5;
  // The spear leaves from the throwing arm.
  static inline const std::string THROWING_BONE = "minerarm4";

  // ---- fields -------------------------------------------------------------------------------
  float shieldUpgradePercentagePerLevel = 0.2f;
  float helmetUpgradePercentagePerLevel = 0.2f;
  float spearDamageUpgradePercentagePerLevel = 0.2f;
  float blockChanceUpgradePercentagePerLevel = 0.1f;
  std::string sword;  // the sword attachment of the "weapon" slot
  std::string spearThrowAnimation;
  float spearmanBlockChance = 0;  // chance to parry a direct hit
  eng::Ref<eng::GameObject> madnessEffect;  // shown while the side owns the madness
  float spearDamage = 0;                    // damage of the thrown spear
  const eng::Attachment* spearToReattach = nullptr;
  const eng::Attachment* swordAttachment = nullptr;
  // The template's values, so that upgrades never compound across pooled lives.
  float baseAttackDamage = 0, baseMaxHealth = 0, baseBlockChance = 0;
  bool spearThrown = false;
  float spearThrowTime = 0;

  void ReadFields(eng::FieldReader& r) override;

  // ---- overridden operations ----------------------------------------------------------------
  void Init(Team* team) override;
  bool IsAttacking(bool early) override;
  using Unit::SetSlotsForSkinSelect;
  // Spear, helmet and shield of a skin at a level, on a preview graphic of the store.
  void SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& skin, int level);
  void Hit() override;
  void SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) override;
  void OnPhysicsStep() override;
  void Attack() override;
  void Kill(bool headshot, int direction, bool bySpear) override;
  void Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind) override;

  // ---- added operations ---------------------------------------------------------------------
  // Starts a throw when the unit may attack and holds its spear; true when it started.
  bool ThrowSpear() override;
  // In the first 95 % of the throw animation.
  bool IsThrowingSpear();
  // Launches the spear (from the throw's "Hit" event) and empties the hand.
  void SpawnSpear();
  // Puts the sword into the empty hand.
  void DrawSword();

 private:
  bool TeamHasMadness() const;
  // Shows the parry over the unit.
  void Parry();
  // The spear back in the hand, the full reach again.
  void ReattachSpear();
  // Takes the pooled "Spear" and sends it off from the throwing arm.
  void LaunchSpearProjectile();
};

}  // namespace game
