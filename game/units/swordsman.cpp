/*
 * Runs a melee unit that swings, leaps and gains from its side's rage. Attack and JumpAttack start
 * an animation; Hit then deals the damage, taking the leap's or the swing's number by the
 * animation playing at that moment, and hasHit stops a second blow. The rage is asked of the team
 * at each use instead of being stored here, and it touches damage, swing speed, drag and
 * particles. Init restores the template's numbers before the friendly side's upgrades are worked
 * out from them.
 */
#include "game/units/swordsman.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/ai/sword_ai.h"
#include "game/core/achievement_services.h"
#include "game/core/campaign_progress.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/units/skin_attachment.h"
#include "game/units/spell_boosts.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }
}  // namespace

void Swordsman::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.Read("jumpAttackDamage", jumpAttackDamage);
  r.Read("jumpAttackAnimations", jumpAttackAnimations);
  r.Read("swordsmanDamagePercentagePerLevel", swordsmanDamagePercentagePerLevel);
  r.Read("swordsmanSpeedPercentagePerLevel", swordsmanSpeedPercentagePerLevel);
  r.Read("swordsmanHealthPercentagePerLevel", swordsmanHealthPercentagePerLevel);
  r.ReadRef("rageParticleEffect", rageParticleEffect);
  r.Read("rageRunningDragDecrease", rageRunningDragDecrease);
}

// ---- life cycle -----------------------------------------------------------------------------

void Swordsman::Init(Team* t) {
  // The first life saves the template's numbers and later lives put them back. This comes before
  // Unit::Init so that the base class starts from values without upgrades.
  if (!initialised) {
    baseRunningDrag = runningDrag;
    baseAttackDamage = attackDamage;
    baseJumpAttackDamage = jumpAttackDamage;
    baseMaxHealth = maxHealth;
  } else {
    runningDrag = baseRunningDrag;
    attackDamage = baseAttackDamage;
    jumpAttackDamage = baseJumpAttackDamage;
    maxHealth = baseMaxHealth;
  }

  Unit::Init(t);

  if (IsFriendlyTeam(t)) {
    const auto s = static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::SWORDSMAN_SPEED));
    const auto w = static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::SWORDSMAN_SWORD));
    maxHealth = baseMaxHealth + baseMaxHealth * swordsmanHealthPercentagePerLevel * s;
    // Less drag is a faster unit for the same run force.
    runningDrag = baseRunningDrag - baseRunningDrag * swordsmanSpeedPercentagePerLevel * s;
    // The sword level raises both damages, rounded down to whole numbers. With the defaults, a
    // leap of 70 at level 2 gives 70 + 70 * 0.3 * 2 = 112.
    attackDamage = std::floor(baseAttackDamage + baseAttackDamage * swordsmanDamagePercentagePerLevel * w);
    jumpAttackDamage = std::floor(baseJumpAttackDamage + baseJumpAttackDamage * swordsmanDamagePercentagePerLevel * w);
    // Unit::Init ran while maxHealth was still the template's, so health has to be brought up to
    // the raised maximum here.
    health = maxHealth;
  }

  ai.reset(new SwordAi(this));
}

void Swordsman::Kill(bool headshot, int direction, bool bySpear) {
  Unit::Kill(headshot, direction, bySpear);
  if (rageParticleEffect) rageParticleEffect->SetActive(false);
}

// ---- the leap -------------------------------------------------------------------------------

void Swordsman::JumpAttack() {
  if (!CanAttack()) return;
  const bool controlled = IsUserControlled();
  // The comparison is strict: exactly 10 seconds after the last leap is still too early.
  if (!controlled && !(Now() - lastJumpAttackTime > JUMP_ATTACK_COOLDOWN)) return;
  if (controlled) AchievementServices::Unlock(AchievementKind::SWORD_JUMP);
  jumpHitLanded = false;
  if (!jumpAttackAnimations.empty()) {
    const int i = eng::Random::Range(0, static_cast<int>(jumpAttackAnimations.size()));
    PlayAnimation(jumpAttackAnimations[static_cast<size_t>(i)], false);
  }
  lastJumpAttackTime = Now();
  hasHit = false;  // the leap may deal one hit
}

// Read from the track and not from a flag, so a leap replaced by another animation stops counting
// at once. A leap lasting 1 second counts until 0.8.
bool Swordsman::IsInJumpAttack() {
  eng::TrackEntry* e = CurrentEntry(0);
  return e && IsOneOf(jumpAttackAnimations, e->animation().name()) && e->animationTime() < 0.8f * e->animationEnd();
}

// ---- combat ---------------------------------------------------------------------------------

bool Swordsman::TeamHasRage() const {
  const Team* t = GetTeam();
  return t && t->HasSpell(ItemType::SWORDSMAN_RAGE);
}

// The leap's state is read before the blow, so the same call serves swing and leap. Both flags are
// set whether or not the blow finds a target; until hasHit is cleared, further calls do nothing.
void Swordsman::Hit() {
  if (hasHit) return;
  jumpHitLanded = true;
  float factor = 1;
  // The damage boost is the player's; an enemy side with the rage only swings faster.
  if (IsFriendlyTeam(GetTeam()) && TeamHasRage())
    factor = RageBoostOf(GetTeam()->GetSpell(ItemType::SWORDSMAN_RAGE)).damageIncrease;
  HitWithDamage(factor * (IsInJumpAttack() ? jumpAttackDamage : attackDamage));
  hasHit = true;
}

void Swordsman::Attack() {
  if (!CanAttack()) return;
  Unit::Attack();
  // The speed belongs to the track entry, so it must be set after Unit::Attack has started the
  // swing. Both sides get this boost.
  if (TeamHasRage())
    if (eng::TrackEntry* e = CurrentEntry(0))
      e->set_timeScale(RageBoostOf(GetTeam()->GetSpell(ItemType::SWORDSMAN_RAGE)).attackSpeedIncrease);
}

// The early argument plays no part. A leap counts as an attack too.
bool Swordsman::IsAttacking(bool /*early*/) {
  if (!GetSkeleton()) return false;
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  const std::string& name = e->animation().name();
  if (IsAnyAttack(name) && e->animationTime() < 0.8f * e->animationEnd())
    return true;
  return IsInJumpAttack();
}

bool Swordsman::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  if (!GetSkeleton() || !CurrentEntry(0)) return false;
  // A leaping unit cannot turn.
  if (IsInJumpAttack()) return true;
  return Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
}

// ---- movement -------------------------------------------------------------------------------

void Swordsman::OnPhysicsStep() {
  if (!GetTeam()) return;
  if (eng::GameObject* fx = rageParticleEffect.get()) {
    const bool on = TeamHasRage();
    // Compared first so that SetActive is called only when the rage starts or ends.
    if (fx->activeSelf() != on) fx->SetActive(on);
    if (on) GameController::SetRenderLayer(fx, gameObject());
  }
  // The leap is a lunge, pushed every physics step of the first 80 % of its animation.
  if (IsInJumpAttack()) {
    if (eng::Rigidbody2D* rb = rigidbody2d.get()) {
      // Until the leap's Hit, each step sets the running drag; afterwards the push goes on but the
      // drag is no longer set here.
      if (!jumpHitLanded) rb->set_drag(runningDrag);
      rb->AddForce({eng::Mathf::Sign(directionFacing) * runPower, 0});
    }
  }
  Unit::OnPhysicsStep();
}

// The first matching case wins, so falling outranks a stun and a stun outranks running. The time
// since the last run tells running from stopping: 0.05 seconds ago is still running, 0.5 gives
// stoppingDrag and 1.5 gives staticDrag.
void Swordsman::UpdateDrag() {
  const float now = Now();
  float drag;
  if (IsFalling()) {
    eng::TrackEntry* body = CurrentEntry(0);
    // No drag until the fall's animation time reaches 0.8, then 4 to slow the slide. With no track
    // entry the drag is 4 at once.
    drag = body && body->animationTime() < 0.8f ? 0.f : 4.f;
  } else if (IsStunned()) {
    drag = runningDrag;
  } else if (now - lastRunTime >= 0.1f) {
    drag = now - lastRunTime > 1 ? staticDrag : stoppingDrag;
  } else if (IsBlocking() && blockingDrag != 0) {
    drag = runningDrag;
  } else {
    drag = TeamHasRage() ? runningDrag - rageRunningDragDecrease : runningDrag;
  }
  if (rigidbody2d) rigidbody2d->set_drag(drag);
}

// ---- skins ----------------------------------------------------------------------------------

void Swordsman::SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& s, int level) {
  // The preview uses one level for both pieces, while SetSlotsFromCampaignData takes each piece's
  // level from its own upgrade.
  SetSlot(graphic, SLOT_HELMET, SkinAttachment(Skin::SkinUnit::SWORDSMAN, s.name, SLOT_HELMET, level).value_or(""));
  SetSlot(graphic, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::SWORDSMAN, s.name, SLOT_WEAPON, level).value_or(""));
}

void Swordsman::SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) {
  const Skin s = GetCurrentSkin();
  // Without a skin the slots stay as they are.
  if (s.IsNone()) return;
  // The helmet shows the speed upgrade, the sword the damage upgrade.
  const int speed = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::SWORDSMAN_SPEED);
  const int sword = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::SWORDSMAN_SWORD);
  SetSlot(renderer, SLOT_HELMET, SkinAttachment(Skin::SkinUnit::SWORDSMAN, s.name, SLOT_HELMET, speed).value_or(""));
  SetSlot(renderer, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::SWORDSMAN, s.name, SLOT_WEAPON, sword).value_or(""));
}

}  // namespace game
