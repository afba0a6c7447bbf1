/*
 * Gives the giants their growth, their ground slam, their stomp and the boss its own death. Init
 * and SetSlotsFromCampaignData both scale from the ungrown base values by the health upgrade
 * level. A blow runs from HitWithDamage, which places the effects, to SlamArea, which gathers
 * targets ahead in slamTargets, and on to SlamTarget, which damages, pushes and stuns each one.
 * CastStun only starts the stomp animation; its damage comes through the same slam.
 */
#include "game/units/giant.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/barricade.h"
#include "game/core/campaign_progress.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/health_bar.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/user_interface.h"
#include "game/spells/earthquake_effect.h"
#include "game/units/skin_attachment.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }

int GiantHealthLevel() { return CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::GIANT_HEALTH); }

using G = SoundManager::MixerGroup;
}  // namespace

void Giant::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.Read("stunAnimation", stunAnimation);
  r.Read("scaleIncreasePerLevel", scaleIncreasePerLevel);
  r.Read("numberOfUnitsHitAtOnce", numberOfUnitsHitAtOnce);
  r.Read("canAiCastStun", canAiCastStun);
}

// ---- life cycle -----------------------------------------------------------------------------

float Giant::Growth() const { return 1 + scaleIncreasePerLevel * static_cast<float>(GiantHealthLevel()); }

// A unit can be initialised more than once, so growth starts from the stored base each time. With
// growth 1.2 and a base health of 1000, every Init gives 1200, where growing the current value
// would give 1440 the second time. firstInit is taken before Unit::Init so that both halves of the
// method agree.
void Giant::Init(Team* t) {
  const bool firstInit = !initialised;
  if (!firstInit) {
    maxHealth = health = baseMaxHealth;
    originalScale = baseOriginalScale;
  } else {
    baseMaxHealth = maxHealth;
  }
  hitCounter = 0;

  Unit::Init(t);

  // The base scale is taken after Unit::Init but before the growth below, so it stays ungrown.
  if (firstInit) baseOriginalScale = originalScale;
  if (IsFriendlyTeam(t)) {
    const float g = Growth();
    maxHealth = health = baseMaxHealth * g;
    // The battle scales the skeleton from originalScale every frame, so the grown size is
    // kept there and shows on the field as well as in the armory.
    originalScale = baseOriginalScale * g;
  }
}

// ---- state tests ----------------------------------------------------------------------------

bool Giant::CanAttack() { return !IsDead() && !IsAttacking(true) && !IsStunned() && !IsBeingReaped(); }

// Stun requests on a giant do nothing, so the one in SlamTarget leaves a struck giant with only
// the damage and the push.
void Giant::Stun(float, bool) {}

// The tail of an animation no longer counts, so the next action may cut it short. For an animation
// ending at 1 s, a swing counts until 0.8 s and the stomp until 0.9 s. The argument makes no
// difference.
bool Giant::IsAttacking(bool /*early*/) {
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  const std::string& name = e->animation().name();
  const float t = e->animationTime(), end = e->animationEnd();
  if (IsOneOf(attackAnimations, name) && t < 0.8f * end) return true;
  return !stunAnimation.empty() && name == stunAnimation && t < 0.9f * end;
}

bool Giant::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  const std::string& name = e->animation().name();
  const bool swing = IsAnyAttack(name);
  // A swinging giant cannot turn from the first moment of the swing.
  return swing && e->animationTime() > 0 && e->animationTime() < 0.8f * e->animationEnd();
}

// ---- the stun -------------------------------------------------------------------------------

bool Giant::CanCastStun() const { return canAiCastStun || IsUserControlled(); }

void Giant::CastStun() {
  // The cooldown starts only when the stomp is really cast; a call refused here leaves
  // lastStunCast as it was.
  if (!(Now() - lastStunCast > STUN_COOLDOWN) || !CanAttack()) return;
  // The stomp is a blow of its own: its "Hit" slams like a swing's.
  hasHit = false;
  PlayAnimation(stunAnimation, false);
  lastStunCast = Now();
}

// Tells how far the stomp has recharged: 0 right after a cast, 0.5 halfway through the cooldown, 1
// when it is over.
float Giant::StunCooldown() const {
  return std::clamp((Now() - lastStunCast) / static_cast<float>(STUN_COOLDOWN), 0.f, 1.f);
}

// ---- the slam -------------------------------------------------------------------------------

float Giant::SlamReach() const {
  // Scales only how far ahead the slam effect appears; who is struck depends on attackRange. A
  // result of 0 makes HitWithDamage skip the sound and effects and deal the damage alone.
  switch (type) {
    case Type::GIANT: return 1;
    case Type::GIANT_LEADER: return 1.7f;
    case Type::GIANT_BOSS: return 1.9f;
    default: return 0;
  }
}

eng::Vector3 Giant::SlamPoint() const {
  const eng::Vector3 at = transform()->position();
  eng::TrackEntry* e = CurrentEntry(0);
  const std::string name = e ? e->animation().name() : std::string();
  const float a = SlamReach();
  if (name == "Giant-Attack") return at + eng::Vector3{directionFacing * a * 1.8f, 0, 0};
  if (name == "Giant-Attack2") return at + eng::Vector3{directionFacing * a * 2.2f, 0, 0};
  if (name == "Giant-Stomp") return at + eng::Vector3{directionFacing * 0.7f, 0, 0};
  return at;
}

// Returns null in every case, as a slam has no single victim to report.
Unit* Giant::HitWithDamage(float damage) {
  if (SlamReach() == 0) {
    SlamArea(damage);
    return nullptr;
  }
  const eng::Vector3 at = transform()->position();
  SoundManager::PlayRandomSound("GiantThump", at, 0.6f, false, 100, G::DUCK1);
  eng::GameObject* slam = GamePool::TryGetEffect("GroundSlam");
  const eng::Vector3 p = SlamPoint();
  eng::TrackEntry* e = CurrentEntry(0);
  if (e && e->animation().name() == "Giant-Stomp") CastEarthQuake(damage, p);
  // The lane is repeated as z, so the effect's depth follows its y.
  if (slam) slam->transform()->set_position({p.x, p.y, p.y});
  SlamArea(damage);
  return nullptr;
}

void Giant::SlamArea(float damage) {
  const float r = attackRange;
  const float gx = x(), gy = y();
  Team* t = GetTeam();
  if (Team* foe = t ? t->opposingTeam : nullptr) {
    for (const auto& ref : foe->units) {
      Unit* u = ref.get();
      if (!u) continue;
      // Units need to be within a full circle and on the faced side. With attackRange 2, one that
      // is 1.5 away in both x and y is at 2.12 and is missed, while the barricade test below looks
      // at x alone and reaches to 4.
      if (eng::Vector2::Distance({u->x(), u->y()}, {gx, gy}) < r && eng::Mathf::Sign(u->x() - gx) == directionFacing)
        slamTargets.emplace_back(u);
    }
  }
  if (GameController* gc = GameController::instance)
    for (const auto& ref : gc->barricades)
      if (Unit* b = ref.get(); b && std::fabs(b->x() - gx) < 2 * r && eng::Mathf::Sign(b->x() - gx) == directionFacing)
        slamTargets.emplace_back(b);

  // Copy: a victim's death changes its side's list, and a struck unit may strike back.
  const std::vector<eng::Ref<Unit>> struck = slamTargets;
  // Emptied before any blow lands, so a slam set off by one of these blows would start with its
  // own empty list.
  slamTargets.clear();
  // The limit takes targets in list order, not by distance, and units come before barricades. A
  // negative count becomes 0 here; cast directly to size_t it would turn into a huge limit.
  const size_t n = static_cast<size_t>(std::max(numberOfUnitsHitAtOnce, 0));
  for (size_t i = 0; i < struck.size() && i < n; ++i) SlamTarget(struck[i].get(), damage);
}

void Giant::SlamTarget(Unit* t, float damage) {
  if (!t) return;
  // A blow of 20 deals 50 to a GIANT and 80 to a statue; the leader and boss types take the plain
  // 20.
  float amount = damage;
  if (t->type == Type::GIANT)
    amount = damage * 2.5f;
  else if (t->type == Type::STATUE)
    amount = damage * 4;
  t->Damage(amount, directionFacing, this, false, true, DamageKind::NORMAL);
  eng::Rigidbody2D* rb = t->rigidbody2d.get();
  if (!rb) return;  // a barricade is neither pushed nor stunned
  // A falling unit is not pushed again but is still stunned.
  if (!t->IsFalling()) {
    const float r = eng::Random::value();
    // The factor runs from 4 to 9 as r goes from 0 to 1, so attackPushPower 10 gives a force of 40
    // to 90, directed away from the giant.
    rb->AddForce({attackPushPower * 2 * (2 + 2.5f * r) * eng::Mathf::Sign(t->x() - x()), 0});
  }
  t->Stun(SLAM_STUN_DURATION, true);
}

// Adds the sound and the crack only. The damage argument is unused, as SlamArea deals the blow.
void Giant::CastEarthQuake(float /*damage*/, eng::Vector3 p) {
  SoundManager::PlayRandomSound("giant-earthquake", transform()->position(), 1, false, 128, G::DUCK1);
  eng::GameObject* crack = GamePool::TryGetEffect("GroundCrack");
  if (!crack) return;
  const eng::Vector3 from{p.x, p.y, p.y};
  crack->transform()->set_position(from);
  if (auto* quake = crack->GetComponent<EarthquakeEffect>()) quake->Setup(from, {p.x + 7, p.y, p.y}, 0.8f);
}

// ---- damage ---------------------------------------------------------------------------------

void Giant::Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind) {
  // The count runs 1, 2, 0, so blows 3, 6 and 9 after an Init are the parried ones. A parry
  // returns before Unit::Damage, so none of the blow gets through.
  hitCounter = (hitCounter + 1) % 3;
  Team* side = GetTeam();
  // Every third blow on the player's giant is parried. The perk is the player's: a side the
  // computer commands (the player's own side in a headless battle) takes every blow, so a
  // mirrored battle stays fair.
  if (hitCounter == 0 && IsFriendlyTeam(side) && !side->commandedByComputer) {
    ShowBlockTick();
    SoundManager::PlayRandomSound("ImpactShield", transform()->position(), 0.4f, true, 253, G::DUCK3);
    return;
  }
  Unit::Damage(amount, direction, attacker, headshot, blockable, kind);
}

void Giant::UpdateHealthBar() {
  if (!UserInterface::instance || !healthBar) return;
  healthBar->UpdateStatus(this);
  // A wounded giant's bar stays up.
  if (health == maxHealth) {
    healthBar->Hide();
    return;
  }
  const float fraction = maxHealth > 0 ? health / maxHealth : 0;
  // A bar that was hidden jumps straight to the current fill; one already showing slides there
  // from its old value.
  if (!healthBar->IsShown()) {
    healthBar->Show();
    healthBar->SetFill(fraction);
  }
  healthBar->MoveFillTo(fraction, 0.1f);
  GameController::SetRenderLayer(healthBar->gameObject(), gameObject());
}

// ---- skins ----------------------------------------------------------------------------------

void Giant::SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& s, int level) {
  SetSlot(graphic, GIANT_SLOT_HELMET, SkinAttachment(Skin::SkinUnit::GIANT, s.name, GIANT_SLOT_HELMET, level).value_or(""));
  SetSlot(graphic, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::GIANT, s.name, SLOT_WEAPON, level).value_or(""));
}

void Giant::SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) {
  if (!renderer) return;
  // Once initialised, originalScale may already hold the growth, so the base is used to avoid
  // applying it twice. Before that, originalScale is still ungrown.
  const float s = (initialised ? baseOriginalScale.x : originalScale.x) * Growth();
  eng::Transform* tr = renderer->transform();
  // Keeping the sign of x preserves the way the skeleton is mirrored. This runs before the skin
  // test, so a giant without a skin still shows its growth.
  tr->set_localScale({s * eng::Mathf::Sign(tr->localScale().x), s, s});
  const Skin skin = GetCurrentSkin();
  if (skin.IsNone()) return;
  const int level = GiantHealthLevel();
  SetSlot(renderer, GIANT_SLOT_HELMET, SkinAttachment(Skin::SkinUnit::GIANT, skin.name, GIANT_SLOT_HELMET, level).value_or(""));
  SetSlot(renderer, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::GIANT, skin.name, SLOT_WEAPON, level).value_or(""));
}

// ---- the boss -------------------------------------------------------------------------------

void GiantBoss::OnFrame() {
  if (skeletonRenderer) skeletonRenderer->transform()->set_localScale(originalScale);
  Giant::OnFrame();
}

// Does the whole death itself without calling the base Kill. The boss leaves its side's list
// first, which is one reason SlamArea walks a copy.
void GiantBoss::Kill(bool headshot, int direction, bool /*bySpear*/) {
  if (Team* t = GetTeam()) t->RemoveUnit(this);
  set_enabled(false);
  if (healthBar) healthBar->Hide();
  if (collider2d) collider2d->set_enabled(false);
  // Track 1 is cleared and the speed reset before the death animation starts, so neither carries
  // over into it.
  if (eng::AnimationState* st = GetAnimationState()) st->ClearTrack(1);
  SetAnimationSpeed(1);
  if (rigidbody2d) rigidbody2d->set_drag(staticDrag);
  SoundManager::PlayRandomSound(deathSound, transform()->position(), 1.5f, false, 128, G::DEFAULT);

  std::string death;
  if (headshot && !headShotDeathAnimations.empty()) {
    eng::Skeleton* sk = GetSkeleton();
    // A random entry is used when the skeleton's scaleX equals the blow's direction, such as 1 and
    // 1. With 1 and -1, or with no skeleton, the single front animation plays.
    death = sk && sk->scaleX == static_cast<float>(direction) ? RandomOf(headShotDeathAnimations) : headShotFrontDeathAnimation;
  } else {
    death = RandomOf(deathAnimations);
  }
  // The body stays where it fell: no removal is scheduled.
  if (!death.empty()) PlayAnimation(death, false);
}

}  // namespace game
