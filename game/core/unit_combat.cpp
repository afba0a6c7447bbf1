// Unit combat: starting an attack, the hit its "Hit" event delivers, the target search, the
// damage formula, blocking, healing and the price of a unit.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/text_mesh.h"
#include "game/ai/unit_ai.h"
#include "game/core/barricade.h"
#include "game/core/battle_events.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/core/achievement_services.h"
#include "game/core/campaign_progress.h"
#include "game/spells/battlefield_effects.h"
#include "game/units/arrow.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }

// How far a unit may have moved since the side's x index was built within the same step (a
// step's run, a hold at a barricade); candidates are checked at their actual positions.
constexpr float kNearSlack = 2.f;

bool IsSpearmanType(UnitType t) {
  return t == UnitType::SPEARMAN || t == UnitType::SPEARMAN_GOLD || t == UnitType::SPEARMAN_ELITE;
}

// There is no default case, so a compiler can warn when a new damage kind is left out; a kind with
// no number style of its own is shown as NORMAL.
Unit::HealthTickKind TickKindOf(DamageKind k) {
  switch (k) {
    case DamageKind::FIRE: return Unit::HealthTickKind::FIRE;
    case DamageKind::CRIT: return Unit::HealthTickKind::CRIT;
    case DamageKind::POISON: return Unit::HealthTickKind::POISON;
    case DamageKind::NORMAL: break;
  }
  return Unit::HealthTickKind::NORMAL;
}

// The inner x of a screen edge's box collider, or the given fallback without one.
float EdgeInnerX(const eng::GameObject* edge, bool leftEdge, float fallback) {
  const auto* box = edge ? edge->GetComponent<eng::BoxCollider2D>() : nullptr;
  if (!box) return fallback;
  // The side facing the battlefield is the right side of the left edge's box and the left side of
  // the right edge's box.
  return leftEdge ? box->bounds().max().x : box->bounds().min().x;
}
}  // namespace

// ---- attacking ------------------------------------------------------------------------------

float Unit::AttackSpeed() {
  // This fixed speed replaces the modifiers below instead of being multiplied with them.
  if (IsUserControlled() && GetCurrentSkin().hasUserControlledSpeedAndAttackSpeed) return USER_CONTROLLED_ATTACK_SPEED;
  return attackSpeedModifier * runOverrideModifier * customAttackSpeedModifier;
}

bool Unit::CanAttack() {
  Team* t = GetTeam();
  // Garrisoned units hold their blows, except for giants, units under the player's control and
  // units being reaped.
  if (!IsUserControlled() && t && t->command == Team::ArmyCommand::GARRISON && formationGroup != GroupKind::GIANTS &&
      !beingReaped)
    return false;
  // The early test opens the next attack from 85% of the current swing, which is what gives Attack
  // time to queue one.
  if (IsAttacking(true)) return false;
  return !IsStunned();
}

void Unit::Attack() {
  if (!CanAttack()) return;
  // Arms the new swing: Hit lands nothing until this flag is cleared.
  hasHit = false;
  DropStuckArrows();
  const float speed = AttackSpeed();
  // Drawn before the branches, so a random number is used up here even when another attack list is
  // played in the end.
  const std::string a = RandomOf(attackAnimations);
  const bool controlled = IsUserControlled();

  if (ai && !ai->frontOfRow && !attackAnimationsSecondLine.empty() && !controlled) {
    // Second-line units strike over the front line.
    PlayAnimation(RandomOf(attackAnimationsSecondLine), false, speed);
  } else if (IsBlocking() && !attackWhileBlockingAnimations.empty()) {
    // The blocking layer lies over the body track and would otherwise cover the arms of the
    // attack.
    if (eng::AnimationState* st = GetAnimationState()) st->ClearTrack(1);
    PlayAnimation(RandomOf(attackWhileBlockingAnimations), false, speed);
  } else if (!a.empty()) {
    PlayAnimation(a, false, speed);
    // Late in a swing: the next one follows straight after it.
    if (IsAttacking(false) && !IsAttacking(true)) PlayAnimation(a, false, speed, 0, true);
  }

  // Turns the unit towards its target before the blow lands, since FindTargetHit accepts only what
  // lies on the facing side. A unit under the player's control keeps the facing it was given.
  if (ai && ai->target && !controlled) directionFacing = eng::Mathf::Sign(ai->target->x() - x());
}

void Unit::Hit() {
  if (hasHit) return;
  HitWithDamage(attackDamage);
  // Set even when no target was found, so a swing that misses is spent too.
  hasHit = true;
}

Unit* Unit::HitWithDamage(float damage) {
  Unit* t = FindTargetHit();
  if (!t) return nullptr;
  // The attacker's facing serves as the blow's direction; Damage compares it with the victim's
  // facing to tell a blow from behind.
  t->Damage(damage, directionFacing, this, false, true, DamageKind::NORMAL);
  if (t->rigidbody2d && PushesOnHit())
    t->rigidbody2d->AddForce({attackPushPower * 10 * eng::Mathf::Sign(t->x() - x()), 0});
  // The splash is centred on the victim, which is left out of it because it has already taken the
  // full blow.
  if (GetCurrentSkin().hasUserControlledSplash && IsUserControlled())
    SplashDamage(t->transform()->position(), damage * USER_CONTROLLED_SPLASH_MODIFIER, t);
  return t;
}

// Picks the AI's own target if it is within reach, otherwise the nearest candidate on the facing
// side. Enemies are searched first, then barricades, and a barricade wins over an enemy only when
// it is strictly nearer or is the AI's target.
Unit* Unit::FindTargetHit() {
  const float base = ai && ai->line == 1 ? attackRangeSecondLine : attackRange;
  const float r = base * attackRangeMultiplier;
  Unit* aiTarget = ai ? ai->target.get() : nullptr;
  Unit* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const float ux = x(), uy = y();

  Team* t = GetTeam();
  if (Team* foe = t ? t->opposingTeam : nullptr) {
    // Only enemies near the swing can qualify; they are visited in list order, as a walk of the
    // whole side would meet them, so ties go the same way.
    static std::vector<uint32_t> near;
    // The index merely narrows the search and may be slightly out of date, hence the slack here
    // and the exact test in the loop. The static list is reused between calls and holds indices
    // into the enemy's units, valid for this walk only.
    foe->units.EntriesNearX(ux - 1.5f * r, ux + 1.5f * r, kNearSlack, eng::Time::timeAsDouble(), near);
    for (const uint32_t i : near) {
      Unit* u = foe->units[i].get();
      if (!u) continue;
      const float dx = std::fabs(u->x() - ux);
      // With a reach of 2 an enemy must be less than 3 away in x, on the facing side, and less
      // than 3 away in y whatever the reach.
      if (!(dx < 1.5f * r) || eng::Mathf::Sign(u->x() - ux) != directionFacing || !(std::fabs(u->y() - uy) < 3))
        continue;
      if (u == aiTarget) return u;
      // The strict comparison keeps the earlier unit in the list when two are equally far away.
      if (!best || dx < bestDistance) {
        best = u;
        bestDistance = dx;
      }
    }
  }
  if (GameController* gc = GameController::instance) {
    for (const auto& ref : gc->barricades) {
      Unit* b = ref.get();
      if (!b || b == this) continue;
      const float dx = std::fabs(ux - b->x());
      // Barricades are reached from further off, 5 units for a reach of 2, and their height is not
      // compared.
      if (!(dx < 2.5f * r) || eng::Mathf::Sign(b->x() - ux) != directionFacing) continue;
      if (b == aiTarget) return b;
      if (!best || dx < bestDistance) {
        best = b;
        bestDistance = dx;
      }
    }
  }
  return best;
}

void Unit::SplashDamage(eng::Vector3 centre, float damage, Unit* excluded) {
  splashTargets.clear();
  Team* t = GetTeam();
  const eng::Vector2 c{centre.x, centre.y};
  if (Team* foe = t ? t->opposingTeam : nullptr) {
    for (const auto& ref : foe->units) {
      Unit* u = ref.get();
      if (!u || u == excluded) continue;
      if (eng::Vector2::Distance({u->x(), u->y()}, c) < USER_CONTROLLED_SPLASH_RANGE) splashTargets.emplace_back(u);
    }
  }
  // Barricades are measured from the attacker in x alone, not from the centre of the splash.
  if (GameController* gc = GameController::instance)
    for (const auto& ref : gc->barricades)
      if (Unit* b = ref.get(); b && std::fabs(b->x() - x()) < 2) splashTargets.emplace_back(b);

  const float direction = t ? static_cast<float>(t->direction) : directionFacing;
  // Copy: a victim's death may change what the list points at.
  std::vector<eng::Ref<Unit>> hit = splashTargets;
  // The limit counts places in the list, and enemies were added before barricades, so a crowd can
  // use up the limit before any barricade is struck.
  for (size_t i = 0; i < hit.size() && i < static_cast<size_t>(USER_CONTROLLED_SPLASH_HIT_LIMIT); ++i)
    if (Unit* u = hit[i].get()) u->Damage(damage, direction, this, false, true, DamageKind::NORMAL);
  splashTargets.clear();
}

// ---- damage ---------------------------------------------------------------------------------

void Unit::Damage(float amount, float direction, Unit* attacker, bool headshot, bool /*blockable*/, DamageKind kind) {
  // Keeps later blows of the same frame from sounding, showing numbers or reaching Kill again on a
  // unit that is already dead.
  if (IsDead()) return;
  Unit* a = attacker;
  const eng::Vector3 at = transform()->position();
  const bool structure = type == Type::STATUE || type == Type::BARRICADE;

  // Fire damage is silent, which also covers damage thrown back by a reflecting skin, since that
  // is dealt as fire.
  if (kind != DamageKind::FIRE) {
    using G = SoundManager::MixerGroup;
    SoundManager::PlayRandomSound(painSound, at, 1.5f, false, 200, G::DUCK2);
    if (structure)
      impactSound = "ImpactStone";
    else
      SoundManager::PlayRandomSound("ImpactFlesh", at, 0.3f, false, 255, G::DUCK2);
    if (a) {
      std::string strike = a->strikeSound;
      eng::TrackEntry* body = a->CurrentEntry(0);
      if (IsSpearmanType(a->type) && body && body->animation().name() == "Spearman-Block-Attack2") strike = "StrikeShield";
      SoundManager::PlayRandomSound(strike, at, 0.3f, false, 254, G::DUCK2);
    }
    SoundManager::PlayRandomSound(impactSound, at, 0.4f, false, 253, G::DUCK2);
  }

  GameController* gc = GameController::instance;
  Team* t = GetTeam();
  // Difficulty scales what the player's side receives here; for the enemy side it acts through the
  // health divisor further down.
  if (t && t->IsFriendly() && gc) amount *= gc->difficultyModifers.damage;
  if (a) amount *= a->damageMultiplier;
  // A block lets 30% through, whatever the direction or kind of the damage.
  if (CanBlockAttack()) {
    lastBlockedAttackTime = Now();
    amount *= 0.3f;
  }
  // Equal directions mean the blow travels the way the victim faces, so it came from behind. The
  // factors multiply: 20 damage, blocked and from behind, becomes 20 * 0.3 * 2 = 12. Damage
  // without an attacker, such as poison, is not doubled.
  if (a && direction == directionFacing && type != Type::STATUE) {
    amount *= 2;
    if (a->IsUserControlled()) AchievementServices::Unlock(AchievementKind::DAMAGE_FROM_BEHIND);
  }
  // The flag marks a launcher that has already applied this bonus, so that it is not counted
  // twice.
  if (type != Type::BARRICADE && a && a->IsTeamSelected() && !a->launcherAppliedSelectedBonus)
    amount *= a->userControlledDamageMultiplier;

  // A unit without a side (the barricade) leaves team state alone.
  if (t) t->lastDamagedTime = Now();
  lastDamagedTime = Now();

  if (kind == DamageKind::NORMAL && a && a->GetCurrentSkin().hasBonusToZombie && zombie) {
    amount *= BONUS_TO_ZOMBIE_RATIO;
    // Changing the kind makes the number below appear as a critical hit.
    kind = DamageKind::CRIT;
  }

  // The number shows the amount before the health divisor.
  {
    HealthTickRequest req;
    req.direction = static_cast<int>(direction);
    const eng::Bounds b = skeletonRenderer ? skeletonRenderer->bounds() : eng::Bounds(at, {});
    if (type == Type::BARRICADE && a) {
      const eng::Vector3 ap = a->transform()->position();
      // A barricade's number appears at the height of the attacker, not at the top of the
      // barricade.
      req.position = {b.center.x, ap.y, ap.z};
    } else {
      req.position = b.center + eng::Vector3{0, b.extents.y / 1.8f, 0};
    }
    // The fraction is cut off, so 12.7 is shown as 12 although the full amount is taken from
    // health.
    req.text = std::to_string(static_cast<int>(amount));
    req.kind = TickKindOf(kind);
    req.sizeFraction = maxHealth != 0 ? amount / maxHealth : 0;
    ShowHealthTick(std::move(req));
  }

  if (a) {
    if (!structure) {
      if (eng::GameObject* blood = GamePool::TryGetEffect("Blood")) blood->transform()->set_position(at);
    }
    // Stone chips off statues and barricades, where the stone's own picture stands.
    if (structure && StoneParticleSystem::instance) {
      const eng::Vector3 p = transform()->position();
      const eng::Renderer* own = nullptr;
      if (const auto* st = dynamic_cast<const Statue*>(this)) own = st->statusRenderer.get();
      if (const auto* bar = dynamic_cast<const Barricade*>(this)) own = bar->barricadeRender.get();
      StoneParticleSystem::instance->Chip({p.x, p.y, own ? own->transform()->position().z : p.z});
    }
  }

  const bool enemySide = t && !t->IsFriendly();
  // A larger divisor makes a tougher unit: 30 damage with a divisor of 1.5 costs 20 health. Units
  // without a team use their own value, and a zero divisor is skipped.
  const float divisor = enemySide && gc ? gc->difficultyModifers.health : healthMutliplier;
  if (divisor != 0) amount /= divisor;

  // Passing no attacker ends the chain here: two units with reflecting skins would otherwise throw
  // damage back and forth.
  if (hasCurrentSkin && currentSkin.hasDamageReflect && a && a->CanReceiveReflectDamage())
    a->Damage(amount * SKIN_DAMAGE_REFLECT, direction, nullptr, false, false, DamageKind::FIRE);

  // The attacker's skin acts on this unit under three different conditions: burning needs the
  // attacker's team selected, freezing needs the attacker itself under the player's control, and
  // slowing needs neither.
  if (a && a->hasCurrentSkin) {
    const Skin& s = a->currentSkin;
    if (s.hasUserControlledBurn && a->IsTeamSelected()) Burn();
    if (s.hasSlowWhenDamageEnemy) Slow();
    if (s.hasUserControlledFreeze && a->IsUserControlled()) Freeze();
  }

  health -= amount;
  // Listeners see the reduced health, which may already be zero or less, before Kill has run.
  if (BattleEvents::unitDamaged) BattleEvents::unitDamaged(*this, a);

  // Stolen life is saved up for ApplyPendingHeal instead of being healed at once. Each share is
  // cut to a whole number, so a share below 1 adds nothing.
  if (a && a->GetCurrentSkin().hasLifeSteal && a->health < a->maxHealth)
    a->pendingHeal += static_cast<int>(amount * LIFESTEAL_RATIO);

  lastHealthChangeTime = Now();

  if (health <= 0) {
    if (a && a->IsUserControlled()) UpdateAchievementsForUnitControlledKills(a, this);
    Kill(headshot, static_cast<int>(direction), headshot && a && a->type == Type::SPEARMAN);
  }
}

// The callback runs even when the pool gives no effect, so a handler must accept a null object.
void Unit::ShowHealthTick(HealthTickRequest request) {
  eng::GameObject* fx = GamePool::TryGetEffect("HealthTick");
  if (fx) fx->transform()->set_position(request.position);
  if (onHealthTick) onHealthTick(fx, request);
}

void Unit::UpdateAchievementsForUnitControlledKills(Unit* attacker, Unit* /*target*/) {
  if (!attacker) return;
  switch (attacker->type) {
    case Type::SWORDSMAN:
      // Unlike the other types, a swordsman's kill counts only once its sword has been upgraded.
      if (CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::SWORDSMAN_SWORD) > 0)
        AchievementServices::Unlock(AchievementKind::FIRST_KILL_SWORDSMAN);
      break;
    case Type::ARCHER: AchievementServices::Unlock(AchievementKind::FIRST_KILL_ARCHER); break;
    case Type::SPEARMAN: AchievementServices::Unlock(AchievementKind::FIRST_KILL_SPEARMAN); break;
    case Type::WIZARD: AchievementServices::Unlock(AchievementKind::FIRST_KILL_WIZARD); break;
    case Type::GIANT: AchievementServices::Unlock(AchievementKind::FIRST_KILL_GIANT); break;
    default: break;
  }
}

void Unit::DropStuckArrows() {
  // Projectiles that stick in a unit hang under it until it strikes.
  std::vector<Arrow*> stuck;
  // The landed arrows are gathered first and deactivated afterwards, so SetInActive is free to
  // change the hierarchy.
  for (Arrow* a : gameObject()->GetComponentsInChildren<Arrow>(true))
    if (a->landed) stuck.push_back(a);
  for (Arrow* a : stuck) a->SetInActive();
}

// ---- blocking -------------------------------------------------------------------------------

bool Unit::IsBlocking() { return !IsAttacking(false) && Now() - lastBlockTime < BLOCK_COOLDOWN; }

void Unit::BlockAttack() { lastBlockedAttackTime = Now(); }

// Has to be called again and again to hold a block: each call renews lastBlockTime, and IsBlocking
// lapses BLOCK_COOLDOWN after the last one. The animations are started only when the unit is
// neither in its block animation nor attacking.
void Unit::Block() {
  if (IsStunned() || beingReaped || blockAnimations.empty()) return;
  if (!IsInBlockAnimation() && !IsAttacking(false)) {
    DropStuckArrows();
    eng::AnimationState* st = GetAnimationState();
    eng::TrackEntry* body = st ? st->GetCurrent(0) : nullptr;
    // An occupied track 1 is left alone, so the sound and the layer's start are not repeated while
    // it still plays.
    if (st && body && !st->GetCurrent(1)) {
      if (body->animation().name().find("Stand") != std::string::npos)
        SoundManager::PlayRandomSound(blockSound, transform()->position(), 0.3f, true, 255,
                                      SoundManager::MixerGroup::DUCK3);
      // The arms take over from the body pose at once, without a visible jump.
      auto layer = IsRunning() && runArmsAnimation ? runArmsAnimation : body->animationPtr();
      // Starting the layer at the body's time lines the arms up with the pose being shown.
      if (eng::TrackEntry* e = st->SetAnimation(1, layer, false)) e->set_trackTime(body->animationTime());
      if (eng::Skeleton* sk = GetSkeleton()) {
        st->Apply(*sk);
        sk->UpdateWorldTransform();
      }
    }
    if (IsRunning() && !runWhileBlockingAnimations.empty())
      PlayAnimation(RandomOf(runWhileBlockingAnimations), true, RunAnimationSpeed());
    else if (!standWhileBlockingAnimations.empty())
      PlayAnimation(RandomOf(standWhileBlockingAnimations), false);
  }
  lastBlockTime = Now();

  const float speed = BodySpeed();
  // Only a unit that is nearly still is turned, towards its target or else its team's direction;
  // one on the move, in mid-swing or led by the player keeps its facing.
  if (speed < 0.5f && !IsUserControlled() && !IsAtEndOfAttackAnimationAndSoCanNotChangeDirections()) {
    Team* t = GetTeam();
    float d = directionFacing;
    if (ai && ai->target)
      d = eng::Mathf::Sign(ai->target->x() - x());
    else if (t)
      d = static_cast<float>(t->direction);
    directionFacing = intendedFacing = d;
  }
}

// ---- healing --------------------------------------------------------------------------------

void Unit::Heal(int amount, bool curesPoison) {
  if (amount == 0 || IsDead()) return;
  // Never below the current health: a miner with extra health keeps what it has over the maximum.
  health = std::max(health, std::min(health + static_cast<float>(amount), maxHealth));

  HealthTickRequest req;
  req.direction = static_cast<int>(-directionFacing);
  const eng::Vector3 at = transform()->position();
  const eng::Bounds b = skeletonRenderer ? skeletonRenderer->bounds() : eng::Bounds(at, {});
  req.position = {b.center.x, b.max().y, b.center.z};
  if (GameController* gc = GameController::instance) {
    // A missing screen edge gives an infinite bound, which leaves that side unclamped.
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float lo = EdgeInnerX(gc->screenEdgeLeft.get(), true, -inf) + 0.4f;
    const float hi = EdgeInnerX(gc->screenEdgeRight.get(), false, inf);
    req.position.x = std::min(std::max(req.position.x, lo), hi);
  }
  // Shows the amount asked for, even if the maximum cut short what was gained.
  req.text = std::to_string(amount);
  req.kind = HealthTickKind::HEALING;
  req.sizeFraction = maxHealth != 0 ? static_cast<float>(amount) / maxHealth : 0;
  ShowHealthTick(std::move(req));

  lastHealthChangeTime = Now();
  if (curesPoison) poisonDamage = 0;
}

// Turns everything saved up by life steal into one heal with a single number, then empties the
// store even if the heal had no effect.
void Unit::ApplyPendingHeal() {
  if (pendingHeal > 0) Heal(pendingHeal, false);
  pendingHeal = 0;
}

void Unit::UpdateHealing() {
  const float now = Now();
  if (health < maxHealth && IsTeamSelected() && now - lastHealthRegenTime > healthRegenTimePeriod) {
    // The product is cut to a whole number: 1.5 per second over 3 s heals 4. A result of 0 heals
    // nothing, yet the timer still starts again.
    Heal(static_cast<int>(healthRegenPerSecondWhenUserControlled * healthRegenTimePeriod), false);
    lastHealthRegenTime = now;
    lastHealthChangeTime = now;
  }
  if (IsFriendly() && health < maxHealth && IsGarrisoned() && now - lastGarrisonHealTime > garrisonTimePeriod) {
    // Resting in the garrison also cures poison, and as this comes before the poison step, a cure
    // stops the damage that was due in the same call.
    Heal(static_cast<int>(garrisonTimePeriod * garrisonHealRate), true);
    lastGarrisonHealTime = now;
  }
  if (poisonDamage > 0 && now - lastPoisonTime > poisonInterval) {
    // Poison has neither direction nor attacker, so it draws no blood, earns no credit for a kill
    // and triggers no skin effects.
    Damage(static_cast<float>(poisonDamage), 0, nullptr, false, false, DamageKind::POISON);
    lastPoisonTime = now;
  }
}

// ---- price ----------------------------------------------------------------------------------

int Unit::GetCost(bool friendly) {
  // In double, so that a price ending in exactly .5 rounds to even as the rule says.
  double c = cost;
  if (friendly) {
    if (GetCurrentSkin().hasBuildCostDecrease) c *= 0.9;  // LEAF_BUILD_COST_DESCREASE
    // Tournament discount for giants when the player's avatar is a giant: the avatar choice
    // comes with the tournament data.
  }
  // In the default rounding mode halves go to the even number: a cost of 125 with the discount is
  // 112.5 and gives 112, while 135 is 121.5 and gives 122.
  return static_cast<int>(std::nearbyint(c));
}

}  // namespace game
