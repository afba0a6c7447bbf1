/*
 * Runs a fighter that throws its spear and then goes on with a sword. ThrowSpear only starts the
 * animation; Hit, called during it, launches the projectile, empties the weapon slot and schedules
 * the sword. While spearThrown is set no further throw is possible, until OnPhysicsStep gives the
 * spear back behind the wall or after SPEAR_RETURN_TIME. Init clears this state for a pooled unit
 * and applies the upgrades of the player's side.
 */
#include "game/units/spearman.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/slot.h"
#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/ai/spear_ai.h"
#include "game/core/achievement_services.h"
#include "game/core/campaign_progress.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/units/arrow.h"
#include "game/units/skin_attachment.h"
#include "game/units/spear_upgrade_picker.h"
#include "game/units/spell_boosts.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }
}  // namespace

void Spearman::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.Read("shieldUpgradePercentagePerLevel", shieldUpgradePercentagePerLevel);
  r.Read("helmetUpgradePercentagePerLevel", helmetUpgradePercentagePerLevel);
  r.Read("spearDamageUpgradePercentagePerLevel", spearDamageUpgradePercentagePerLevel);
  r.Read("blockChanceUpgradePercentagePerLevel", blockChanceUpgradePercentagePerLevel);
  r.Read("sword", sword);
  r.Read("spearThrowAnimation", spearThrowAnimation);
  r.Read("spearmanBlockChance", spearmanBlockChance);
  r.ReadRef("madnessEffect", madnessEffect);
  r.Read("spearDamage", spearDamage);
}

// ---- life cycle -----------------------------------------------------------------------------

void Spearman::Init(Team* t) {
  // The first Init saves the template's values, later ones restore them. A pooled unit that last
  // fought upgraded for the player's side thus returns to plain values when another side gets it.
  if (!initialised) {
    baseAttackDamage = attackDamage;
    baseMaxHealth = maxHealth;
    baseBlockChance = spearmanBlockChance;
  } else {
    attackDamage = baseAttackDamage;
    maxHealth = baseMaxHealth;
    spearmanBlockChance = baseBlockChance;
  }

  Unit::Init(t);

  if (IsFriendlyTeam(t)) {
    const CampaignProgress& progress = CampaignProgress::Current();
    const auto p = static_cast<float>(progress.GetUpgradeLevel(UpgradeKind::SPEARMAN_SPEAR));
    const auto s = static_cast<float>(progress.GetUpgradeLevel(UpgradeKind::SPEARMAN_SHIELD));
    const auto h = static_cast<float>(progress.GetUpgradeLevel(UpgradeKind::SPEARMAN_HELMET));
    // Rounded down: a base of 15 with 0.1 per level is 19.5 at level 3 and becomes 19.
    attackDamage = std::floor(baseAttackDamage + baseAttackDamage * spearDamageUpgradePercentagePerLevel * p);
    // Shield and helmet each add a share of the base health and do not multiply each other: base
    // 100 with 0.1 per level and both at level 2 gives 20 + 100 + 20 = 140.
    maxHealth = baseMaxHealth * shieldUpgradePercentagePerLevel * s + baseMaxHealth +
                baseMaxHealth * helmetUpgradePercentagePerLevel * h;
    // The shield level counts a second time here, as a higher chance to parry.
    spearmanBlockChance = baseBlockChance + blockChanceUpgradePercentagePerLevel * s;
  }

  // Set after the upgrades, which raised maxHealth only once Unit::Init was done, so the unit
  // starts with full health.
  health = maxHealth;
  eng::Skeleton* sk = GetSkeleton();
  // Looked up once per life: DrawSword puts this attachment into the slot, and OnPhysicsStep
  // recognises the drawn sword by comparing the pointer.
  swordAttachment = sk && !sword.empty() ? sk->GetAttachment(SLOT_WEAPON, sword) : nullptr;
  if (sk && !sword.empty() && !swordAttachment)
    eng::LogError("spear unit {} ({}): its rig has no attachment '{}' for the slot '{}' (member sword)",
                  gameObject()->name(), templateFile, sword, SLOT_WEAPON);
  // A unit that died after its throw would otherwise start its next life with the spear counted as
  // gone and the short sword range.
  spearThrown = false;
  spearToReattach = nullptr;
  attackRangeMultiplier = 1;
  // A sword still due from the previous life never lands in this one's hand.
  CancelInvoke("DrawSword");
  ai.reset(new SpearAi(this));
}

void Spearman::Kill(bool headshot, int direction, bool bySpear) {
  Unit::Kill(headshot, direction, bySpear);
  if (madnessEffect) madnessEffect->SetActive(false);
}

// ---- the throw ------------------------------------------------------------------------------

bool Spearman::ThrowSpear() {
  // True means that the throwing animation has started, not that the spear has left the hand.
  if (!CanAttack() || spearThrown) return false;
  // Cleared so that the hit of this animation gets through; Hit sets it again.
  hasHit = false;
  if (IsUserControlled()) AchievementServices::Unlock(AchievementKind::THROW_SPEAR);
  PlayAnimation(spearThrowAnimation, false);
  return true;
}

// Hit uses this to tell a throw from a thrust, so the spear only flies if the hit comes within the
// first 95 percent of the animation.
bool Spearman::IsThrowingSpear() {
  eng::TrackEntry* e = CurrentEntry(0);
  return e && !spearThrowAnimation.empty() && e->animation().name() == spearThrowAnimation &&
         e->animationTime() < 0.95f * e->animationEnd();
}

void Spearman::SpawnSpear() {
  // If the pool has no projectile to give, the rest still happens and the unit goes over to its
  // sword.
  LaunchSpearProjectile();
  if (Team* t = GetTeam()) t->lastRangedAttackTime = Now();

  if (eng::Skeleton* sk = GetSkeleton()) {
    if (eng::Slot* weapon = sk->FindSlot(SLOT_WEAPON)) {
      // Saved before the slot is cleared, because ReattachSpear puts this same attachment back,
      // with the look it had.
      spearToReattach = weapon->ownAttachment();
      weapon->set_attachment(nullptr);
    }
  }
  spearThrown = true;
  spearThrowTime = Now();
  attackRangeMultiplier = SWORD_RANGE_MULTIPLIER;
  // The name is what Init uses to cancel a call that is still pending.
  Invoke([this] { DrawSword(); }, DRAW_SWORD_DELAY, "DrawSword");
}

void Spearman::LaunchSpearProjectile() {
  Arrow* spear = GamePool::GetEffectAs<Arrow>("Spear", fmt::format("the spear of {} ({}) does not fly",
                                                                    gameObject()->name(), templateFile));
  if (!spear) return;
  eng::GameObject* go = spear->gameObject();
  // The selected unit's bonus is in the spear's damage, so the hit does not add it again.
  const bool selected = IsTeamSelected();
  spear->Prepare(selected ? spearDamage * userControlledDamageMultiplier : spearDamage, GetTeam(), y());
  spear->selectedBonusApplied = selected;
  go->transform()->set_position(transform()->position() + LaunchOffset(THROWING_BONE));
  const float angle = THROW_ANGLE_DEGREES * eng::Mathf::Deg2Rad;
  // Reduced to 1 or -1, with 0 counting as 1, so facing only flips the horizontal part and leaves
  // the length of the throw direction at 1.
  const float facing = directionFacing < 0 ? -1.f : 1.f;
  spear->Init({facing * std::cos(angle), std::sin(angle)}, 1, this);
  // Index 1 is the second model of the list. A projectile without a picker keeps its look.
  if (auto* picker = go->GetComponent<SpearUpgradePicker>()) picker->SetSpear(1);
}

void Spearman::DrawSword() {
  eng::Skeleton* sk = GetSkeleton();
  eng::Slot* weapon = sk ? sk->FindSlot(SLOT_WEAPON) : nullptr;
  // Only an empty slot takes the sword; if the spear is back by then, it stays.
  if (weapon && !weapon->ownAttachment()) weapon->set_attachment(swordAttachment);
}

// Undoes SpawnSpear in one go: the look, the range and the right to throw return together.
void Spearman::ReattachSpear() {
  if (eng::Skeleton* sk = GetSkeleton())
    if (eng::Slot* weapon = sk->FindSlot(SLOT_WEAPON)) weapon->set_attachment(spearToReattach);
  attackRangeMultiplier = 1;
  spearThrown = false;
}

// ---- combat ---------------------------------------------------------------------------------

bool Spearman::TeamHasMadness() const {
  const Team* t = GetTeam();
  // As the side is checked here, callers may use GetTeam without a null test after a true result.
  return t && t->HasSpell(ItemType::SPEARMAN_MADNESS);
}

void Spearman::Hit() {
  // Further hits of the same swing are ignored until hasHit is cleared.
  if (hasHit) return;
  if (IsThrowingSpear()) {
    SpawnSpear();
  } else {
    float factor = 1;
    // The damage boost is the player's; an enemy side with the madness only thrusts faster.
    if (IsFriendlyTeam(GetTeam()) && TeamHasMadness())
      factor = MadnessBoostOf(GetTeam()->GetSpell(ItemType::SPEARMAN_MADNESS)).spearmanDamageIncrease;
    HitWithDamage(factor * attackDamage);
  }
  hasHit = true;
}

void Spearman::Attack() {
  // Checked here as well, so that a refused attack does not change the speed of whatever is
  // playing.
  if (!CanAttack()) return;
  Unit::Attack();
  // Has to follow Unit::Attack: the speed goes to the entry now on track 0, which before the call
  // would still be the old animation.
  if (TeamHasMadness())
    if (eng::TrackEntry* e = CurrentEntry(0))
      e->set_timeScale(MadnessBoostOf(GetTeam()->GetSpell(ItemType::SPEARMAN_MADNESS)).spearmanAttackSpeedIncrease);
}

bool Spearman::IsAttacking(bool /*early*/) {
  if (!GetSkeleton()) return false;
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  // A throw counts up to 95 percent of its animation, the other attacks below only up to 80.
  if (IsThrowingSpear()) return true;
  const std::string& name = e->animation().name();
  return IsAnyAttack(name) && e->animationTime() < 0.8f * e->animationEnd();
}

void Spearman::Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind) {
  // The parry is passive: whatever the unit is doing and wherever the blow comes from. Burns,
  // poison and reflected damage are never blockable.
  const float r = eng::Random::Value01Open();
  // A chance of 0.2 stops about one blockable blow in five, and a chance of 0 stops none. A
  // parried blow never reaches Unit::Damage.
  if (r < spearmanBlockChance && blockable) {
    Parry();
    return;
  }
  Unit::Damage(amount, direction, attacker, headshot, blockable, kind);
}

void Spearman::Parry() {
  ShowBlockTick();
  SoundManager::PlayRandomSound("ImpactShield", transform()->position(), 0.4f, true, 253,
                                SoundManager::MixerGroup::DUCK3);
}

// ---- movement -------------------------------------------------------------------------------

void Spearman::OnPhysicsStep() {
  Team* t = GetTeam();
  if (!t) return;
  if (eng::GameObject* fx = madnessEffect.get()) {
    const bool on = TeamHasMadness();
    if (fx->activeSelf() != on) fx->SetActive(on);
    if (on) GameController::SetRenderLayer(fx, gameObject());
  }
  if (spearThrown) {
    const float d = static_cast<float>(t->direction);
    eng::Skeleton* sk = GetSkeleton();
    const eng::Slot* weapon = sk ? sk->FindSlot(SLOT_WEAPON) : nullptr;
    const bool swordDrawn = weapon && weapon->ownAttachment() == swordAttachment;
    // Multiplying by the direction lets one test serve both sides: with direction -1 and the wall
    // at 50, a unit at 52 gives -52 < -50 and is behind it.
    const bool behindWall = x() * d < t->WallX() * d;
    // Behind the wall the spear returns only once the sword is out, so a throw made there still
    // waits for the draw. Elsewhere the time alone decides.
    if ((behindWall && swordDrawn) || Now() - spearThrowTime > SPEAR_RETURN_TIME) ReattachSpear();
  }
  // Runs last, so the base step already works with the restored range.
  Unit::OnPhysicsStep();
}

// ---- skins ----------------------------------------------------------------------------------

void Spearman::SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& s, int level) {
  // The preview dresses all three slots at the same level.
  for (const std::string* slot : {&SLOT_WEAPON, &SLOT_HELMET, &SLOT_ARROW})
    SetSlot(graphic, *slot, SkinAttachment(Skin::SkinUnit::SPEARMAN, s.name, *slot, level).value_or(""));
}

void Spearman::SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) {
  // The gold and elite spear units keep their template look.
  if (prefabType != Type::SPEARMAN) return;
  const Skin s = GetCurrentSkin();
  // Without a current skin the template's look stays.
  if (s.IsNone()) return;
  const CampaignProgress& progress = CampaignProgress::Current();
  // The spear shows the spear upgrade, the helmet the helmet's, the shield (slot "Arrow1") the shield's.
  const struct {
    const std::string& slot;
    UpgradeKind upgrade;
  } looks[] = {{SLOT_WEAPON, UpgradeKind::SPEARMAN_SPEAR},
               {SLOT_HELMET, UpgradeKind::SPEARMAN_HELMET},
               {SLOT_ARROW, UpgradeKind::SPEARMAN_SHIELD}};
  for (const auto& l : looks)
    SetSlot(renderer, l.slot,
            SkinAttachment(Skin::SkinUnit::SPEARMAN, s.name, l.slot, progress.GetUpgradeLevel(l.upgrade)).value_or(""));
}

}  // namespace game
