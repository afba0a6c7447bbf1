// Timed status effects on a unit: burn, slow, freeze, stun and poison. All of them end by
// the game clock except poison, which only garrison healing or death ends.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/time.h"
#include "engine/persist/player_prefs.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/level_script.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }
}  // namespace

bool Unit::IsStunned() const { return Now() < stunEndTime; }
// A new Burn() moves the start time, so burning again restarts the full period instead of adding
// to it.
bool Unit::IsBurnt() const { return Now() - burnStartTime < BURN_PERIOD; }
bool Unit::IsBeingDamaged() const { return Now() - lastDamagedTime < 2; }

// ---- burn -----------------------------------------------------------------------------------

void Unit::Burn() { burnStartTime = Now(); }

void Unit::UpdateBurn() {
  const float now = Now();
  // Two separate clocks: burnStartTime ends the burn, burnLastBurn spaces the hits. Burn() leaves
  // burnLastBurn alone, so burning a unit again lengthens the burn without bringing the next hit
  // forward.
  if (now - burnStartTime >= BURN_PERIOD || now - burnLastBurn <= 1 / BURN_TIMES_PER_SECOND) return;
  Team* t = GetTeam();
  // The hit points against the way the unit's team advances; without a team it has no direction.
  const float direction = t ? -static_cast<float>(t->direction) : 0.f;
  Damage(BURN_AMOUNT_PER_SECOND / BURN_TIMES_PER_SECOND, direction, nullptr, false, false, DamageKind::FIRE);
  burnLastBurn = now;
}

// ---- slow -----------------------------------------------------------------------------------

void Unit::Slow() {
  slowStartTime = Now();
  slowed = true;
  if (eng::GameObject* fx = GamePool::TryGetEffect("SnowFlake")) fx->transform()->set_position(transform()->position() + eng::Vector3{0, 1, 0});
}

void Unit::UpdateSlow() {
  if (!slowed) return;
  if (Now() - slowStartTime > SLOW_TIME_PERIOD) {
    // Normal speed is restored once, as the flag drops here. Later calls return early and leave
    // the speed to other effects.
    SetAnimationSpeed(1);
    slowed = false;
  } else if (!IsFalling()) {
    SetAnimationSpeed(GetSlowTimeScale());
  }
}

// ---- freeze ---------------------------------------------------------------------------------

void Unit::Freeze() {
  if (isBoss) return;
  freezeStartTime = Now();
  hasBeenFrozen = true;
  // The easing in UpdateFreeze starts from this value, so a repeated freeze begins again at full
  // speed.
  freezeTimeScale = 1;
}

void Unit::UpdateFreeze() {
  if (!hasBeenFrozen) return;
  if (Now() - freezeStartTime > FREEZE_TIME_PERIOD) {
    SetAnimationSpeed(1);
    hasBeenFrozen = false;
    return;
  }
  // The expiry test comes first, so a freeze can still end during a fall. Until then a falling
  // unit keeps its animation speed.
  if (IsFalling()) return;
  if (AnimationSpeed() < 0.1f) {
    if (rigidbody2d) rigidbody2d->set_velocity({0, 0});
    SetAnimationSpeed(FREEZE_TIMESCALE);
  } else {
    // Eases to a standstill rather than stopping dead.
    freezeTimeScale += (0 - freezeTimeScale) * eng::Mathf::Clamp01(4 * eng::Time::deltaTime());
    // With frames of 0.05 s the factor is 0.2, so the scale runs 1, 0.8, 0.64 and so on. The clamp
    // stops a long frame from pushing it below zero.
    SetAnimationSpeed(freezeTimeScale);
  }
}

// ---- stun -----------------------------------------------------------------------------------

void Unit::Stun(float duration, bool fall) {
  // A running stun is neither extended nor replaced.
  if (isBoss || IsStunned()) return;
  // The skin's value multiplies the duration; it is not subtracted from it.
  stunEndTime = Now() + (GetCurrentSkin().hasStunReduction ? SKIN_STUN_REDUCTION * duration : duration);
  SetDrag(runningDrag);
  if (fall && !IsDead() && !fallAnimations.empty()) PlayAnimation(RandomOf(fallAnimations), false);
}

// ---- poison ---------------------------------------------------------------------------------

eng::GameObject* Unit::ShowBlockTick() {
  eng::GameObject* fx = GamePool::TryGetEffect("BlockTick");
  if (!fx) return nullptr;
  GameController* gc = GameController::instance;
  if (gc && gc->screenSpaceCanvas) fx->transform()->SetParent(gc->screenSpaceCanvas->transform(), false);
  const eng::Bounds b = skeletonRenderer ? skeletonRenderer->bounds() : eng::Bounds(transform()->position(), {});
  // The world position is set after the parenting, which would otherwise shift it. The mark sits a
  // little over half the upper extent above the body's centre.
  fx->transform()->set_position(b.center + eng::Vector3{0, b.extents.y / 1.8f, 0});
  return fx;
}

void Unit::Poison(int amount) {
  GameController* gc = GameController::instance;
  if (GetCurrentSkin().isResistantToPoison) {
    if (eng::GameObject* fx = ShowBlockTick())
      if (eng::Text* text = fx->GetComponentInChildren<eng::Text>(true)) text->set_text("Resist");
    return;
  }
  if (eng::PlayerPrefs::GetInt("hasSeenPoison", 0) == 0) {
    eng::PlayerPrefs::SetInt("hasSeenPoison", 1);
    if (LevelScript* level = gc ? gc->Level() : nullptr) {
      level->ShowTutorialMessage("tip_poison");
      level->DelayedHideTutorialMessage();
    }
  }
  // A new dose replaces the old one: 3 after 5 leaves 3, not 8.
  poisonDamage = amount;
}

}  // namespace game
