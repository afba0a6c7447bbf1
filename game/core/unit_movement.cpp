// Unit movement: the per-frame update (blocking layer, facing, body animation), the
// per-physics-step update (status effects, walls, barricades, healing), running, drag and the
// battlefield bounds.
#include <cmath>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/ai/unit_ai.h"
#include "game/core/barricade.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/core/level_script.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }
// Without a team or wall this is 0, so callers that have not checked for a wall compare against x
// = 0.
float WallX(const Team* t) { return t && t->wall ? t->wall->transform()->position().x : 0.f; }
}  // namespace

// ---- every frame ----------------------------------------------------------------------------

void Unit::OnFrame() {
  // The forced behaviour is tried before the death check, and when it returns true it has already
  // set animation and drag, so the rest of the frame must not override them.
  if (!UserInterface::instance || UpdateForcedBehaviour() || IsDead()) return;
  if (eng::Time::timeScale() == 0) {
    ClampToBattlefield();
    return;
  }
  UpdateHealthBar();
  if (hasBeenFrozen) return;

  eng::AnimationState* st = GetAnimationState();
  const bool blocking = IsBlocking();
  const bool attacking = IsAttacking(false);

  // Blocking layer on track 1.
  if (st) {
    // Leaving a block takes several frames: the block animation gives way to the neutral one, and
    // once that has run past 0.98 the track fades to empty. Without a neutral animation the track
    // is cleared at once.
    if (!blocking || IsStunned()) {
      eng::TrackEntry* layer = st->GetCurrent(1);
      if (neutralAnimationAfterBlocking.empty()) {
        st->ClearTrack(1);
      } else if (IsInBlockAnimation() && !attacking) {
        PlayAnimation(neutralAnimationAfterBlocking, false, 1, 1);
      } else if (layer && layer->trackTime() > 0.98f && layer->animation().name() == neutralAnimationAfterBlocking) {
        st->SetEmptyAnimation(1, 0.2f);
      } else if (attacking) {
        st->ClearTrack(1);
      }
    } else if (!attacking && !blockAnimations.empty()) {
      int index = 0;
      if (!IsUserControlled()) {
        const int line = ai ? ai->line : 0;
        index = std::min(static_cast<int>(blockAnimations.size()) - 1, std::max(line, 0));
      }
      // An empty track gets the neutral animation first; the block animation follows on a later
      // frame that finds the track occupied.
      if (st->GetCurrent(1))
        PlayAnimation(blockAnimations[static_cast<size_t>(index)], true, 1, 1);
      else
        PlayAnimation(neutralAnimationAfterBlocking, false, 1, 1);
    } else if (attacking) {
      st->SetEmptyAnimation(1, 0.4f);
    } else {
      PlayAnimation(neutralAnimationAfterBlocking, false, 1, 1);
    }
  }

  // Facing follows movement once the unit really moves.
  if (!attacking && BodySpeed() > 0.2f && Now() - lastRunTime < 0.5f) directionFacing = intendedFacing;

  if (eng::Skeleton* sk = GetSkeleton()) sk->scaleX = directionFacing == -1 ? -1.f : 1.f;
  if (skeletonRenderer)
    skeletonRenderer->transform()->set_localScale(originalScale * GameController::BattlefieldScale(y()));
  SetRendererDepth();

  if (CanRun()) {
    const float s = BodySpeed();
    if (IsRunning()) {
      if (s < 0.1f)
        LoopStandAnimation();
      else
        StartRunAnimation();
    } else if (s > 0.3f && Now() - lastRunTime < 0.5f) {
      StartRunAnimation();
      // The random start time keeps units that set off together from stepping in unison.
      if (eng::TrackEntry* e = CurrentEntry(0)) e->set_trackTime(eng::Random::value());
    } else if (!IsInUnitSelectAnimation()) {
      Team* t = GetTeam();
      Team* foe = t ? t->opposingTeam : nullptr;
      Unit* front = foe ? foe->frontUnit.get() : nullptr;
      // The chance is rolled on each frame that passes the gap test, and only while an enemy front
      // unit exists more than 12 away in x.
      if (!idleAnimations.empty() && front && Now() - lastIdleTime > idleAnimationGapTime &&
          eng::Random::value() < idleAnimationChance && std::fabs(front->x() - x()) > 12) {
        PlayAnimation(RandomOf(idleAnimations), idleAnimationGapTime == 0);
        lastIdleTime = Now();
      }
      if (!IsInIdleAnimation() || IsBlocking()) {
        // An entry with a follower queued is left to run into it; only one with nothing behind it
        // is replaced by the stand loop.
        eng::TrackEntry* body = CurrentEntry(0);
        if (body && !body->next()) LoopStandAnimation();
      }
    }
  }
  if (st && !st->GetCurrent(0)) LoopStandAnimation();

  ClampToBattlefield();
  // Paused, frozen and dead frames return earlier, so a pending heal waits through them.
  if (pendingHeal > 0) {
    Heal(pendingHeal, false);
    pendingHeal = 0;
  }
}

// Returns true when the level drives the unit this frame. Running home wins over cheering, and
// cheering over standing still; a stunned unit gets none of them.
bool Unit::UpdateForcedBehaviour() {
  if (IsStunned()) {
    ClampToBattlefield();
    return false;
  }
  GameController* gc = GameController::instance;
  LevelScript* level = gc ? gc->Level() : nullptr;
  if (!level) return false;
  Team* t = GetTeam();
  if (t && level->ShouldRunHome(this)) {
    SetDrag(runningDrag);
    // Pushes against the team's direction, towards home. This bypasses BaseRun, so neither
    // intendedFacing nor lastRunTime changes and the skeleton has to be flipped by hand below.
    if (rigidbody2d) rigidbody2d->AddForce({runPower * -static_cast<float>(t->direction), 0});
    if (eng::Skeleton* sk = GetSkeleton()) sk->scaleX = t->direction == 1 ? -1.f : 1.f;
    if (runAnimations.empty()) return true;
    eng::TrackEntry* body = CurrentEntry(0);
    // Already in the run animation: playing it again would restart it every frame.
    if (body && body->animation().name() == runAnimations.front()) return true;
    if (eng::AnimationState* st = GetAnimationState()) st->ClearTrack(1);
    if (eng::TrackEntry* e = PlayAnimation(runAnimations.front(), true)) e->set_trackTime(eng::Random::value());
    return true;
  }
  if (level->ShouldUnitCheer(this)) {
    eng::TrackEntry* body = CurrentEntry(0);
    if (!body || body->animation().name() != "Cheering")
      if (eng::TrackEntry* e = PlayAnimation("Cheering", true)) e->set_trackTime(eng::Random::value());
    SetDrag(staticDrag);
    return true;
  }
  if (level->ShouldUnitStandStill(this)) {
    if (!standAnimations.empty()) PlayAnimation(standAnimations.front(), true);
    SetDrag(staticDrag);
    return true;
  }
  return false;
}

// Limits y only, then refreshes the drag, so each path through OnFrame that should keep its drag
// current has to come through here.
void Unit::ClampToBattlefield() {
  if (eng::Rigidbody2D* rb = rigidbody2d.get()) {
    const eng::Vector2 p = rb->position();
    float edge = 0;
    bool outside = false;
    if (p.y > GameController::BATTLEFIELD_TOP) {
      edge = GameController::BATTLEFIELD_TOP;
      outside = true;
    } else if (y() < GameController::BATTLEFIELD_BOTTOM) {
      edge = GameController::BATTLEFIELD_BOTTOM;
      outside = true;
    }
    if (outside) {
      const eng::Vector2 v = rb->velocity();
      // The speed is kept but turned along the edge: a velocity of (-3, 4) becomes (-5, 0).
      rb->set_velocity({v.magnitude() * eng::Mathf::Sign(v.x), 0});
      rb->set_position({p.x, edge});
      const float z = transform()->position().z;
      const eng::Vector2 moved = rb->position();
      transform()->set_position({moved.x, moved.y, z});
    }
  }
  // The main collider is on only between Init and the first frame update.
  if (collider2d) collider2d->set_enabled(false);
  UpdateDrag();
}

// Drag depends on the time since the last run force: under 0.1 s the unit counts as running, over
// 1 s as standing, and in between as stopping. Falling and stun take precedence over these.
void Unit::UpdateDrag() {
  const float now = Now();
  float drag;
  if (IsFalling()) {
    SetAnimationSpeed(1);
    eng::TrackEntry* body = CurrentEntry(0);
    drag = body && body->animationTime() < 0.8f ? 0.f : 4.f;
  } else if (IsStunned()) {
    drag = runningDrag;
  } else if (now - lastRunTime < 0.1f) {
    drag = IsBlocking() && blockingDrag != 0 ? blockingDrag : runningDrag;
  } else if (now - lastRunTime > 1) {
    drag = staticDrag;
  } else {
    drag = stoppingDrag;
  }
  // A slowed or frozen unit also moves less.
  drag /= eng::Mathf::Clamp(AnimationSpeed(), 0.00001f, 1.f);
  // At animation speed 0.5 the drag doubles. The lower clamp prevents a division by zero at speed
  // 0, and the upper one keeps a sped-up unit from losing drag.
  SetDrag(drag);
}

// ---- every physics step ---------------------------------------------------------------------

void Unit::OnPhysicsStep() {
  Team* t = GetTeam();
  if (!t) return;
  UpdateBurn();
  UpdateSlow();
  UpdateFreeze();
  if (IsDeadOrFalling()) SetAnimationSpeed(1);
  // Tested after the status updates, so a change they make to the flag counts in this same step.
  if (hasBeenFrozen) return;

  GameController* gc = GameController::instance;
  // Calls BaseRun because Run refuses a unit that is being reaped. The 1000 is cut down to the
  // unit's force limit there.
  if (beingReaped && !(gc && gc->winningTeam)) BaseRun(static_cast<float>(t->direction) * 1000, 0, true);
  if (!UserInterface::instance) return;

  // Multiplying by d turns "further forward" into "greater" for either side. The 0.6 below is
  // multiplied too: with d = 1 and a wall at -10 the unit is pushed until x reaches -9.4, with d =
  // -1 and a wall at 10 only while x is above 10.6.
  const float d = static_cast<float>(t->direction);
  const bool controlled = IsUserControlled();
  // Out in front of the own wall unless garrisoned. The test is deliberately not mirrored for
  // the two sides: it is the one the game has always used.
  if (t->wall && (!garrisoned || controlled) && x() * d < WallX(t) * d + 0.6f * d) {
    const float vx = rigidbody2d ? rigidbody2d->velocity().x : 0.f;
    if (eng::Mathf::Sign(vx) != d || controlled) Run(runPower * d, 0, true);
  }

  if (Team* foe = t->opposingTeam; foe && foe->wall) {
    // The limit lies 1.2 in front of the enemy wall: for a wall at 20 with direction -1 it is
    // 18.8.
    const float limit = WallX(foe) + 1.2f * static_cast<float>(foe->direction);
    if (x() * d > limit * d) HoldAtX(limit);
  }

  if (gc) {
    for (const auto& ref : gc->barricades) {
      Barricade* b = ref.get();
      if (!b || static_cast<Unit*>(b) == this) continue;
      const float bx = b->x();
      // Pushes the unit out on the side it is on: with a barricade at 5, a unit at 4.2 goes to
      // 3.5, and one exactly at 5 goes to 6.5.
      if (std::fabs(bx - x()) < 1.5f) HoldAtX(x() < bx ? bx - 1.5f : bx + 1.5f);
    }
  }

  UpdateHealing();
}

// Moves transform and body together so they agree on x, and stops the body so it does not carry on
// past the limit.
void Unit::HoldAtX(float nx) {
  const eng::Vector3 p = transform()->position();
  transform()->set_position({nx, p.y, p.z});
  if (eng::Rigidbody2D* rb = rigidbody2d.get()) {
    rb->set_position({nx, rb->position().y});
    rb->set_velocity({0, 0});
  }
}

// ---- running and facing ---------------------------------------------------------------------

void Unit::Run(float forceX, float forceY, bool setFacing) {
  if (beingReaped) return;
  BaseRun(forceX, forceY, setFacing);
}

void Unit::BaseRun(float fx, float fy, bool setFacing) {
  // A zero force returns before lastRunTime is stamped, so it does not count as running for drag,
  // facing or animation.
  if (!CanRun() || (fx == 0 && fy == 0)) return;
  float limit = runPower;
  if (IsUserControlled() && GetCurrentSkin().hasUserControlledExtraSpeed) limit *= USER_CONTROLLED_EXTRA_SPEED;
  fx = eng::Mathf::Clamp(fx, -limit, limit);
  fy = eng::Mathf::Clamp(fy, -limit, limit);
  if (setFacing) intendedFacing = eng::Mathf::Sign(fx);
  // Sideways movement is weaker: at a limit of 300, fy contributes at most 200.
  if (rigidbody2d) rigidbody2d->AddForce({fx, fy / 1.5f});
  lastRunTime = Now();
}

bool Unit::CanRun() {
  if (IsStunned() || hasBeenFrozen || IsDead()) return false;
  // With no skeleton or body animation there is no attack to interrupt, so running is allowed.
  if (!GetSkeleton() || !CurrentEntry(0)) return true;
  return !IsAttacking(false);
}

void Unit::FaceDirection(float direction) {
  if (IsAtEndOfAttackAnimationAndSoCanNotChangeDirections()) return;
  // Both are set; otherwise OnFrame could turn the unit back to an older intendedFacing.
  directionFacing = intendedFacing = direction;
}

// The flag alone is not enough: the unit must also be behind its wall, such as x = 12 for a wall
// at 10 with direction -1.
bool Unit::IsGarrisoned() {
  if (IsUserControlled() || !garrisoned) return false;
  Team* t = GetTeam();
  if (!t) return false;
  const float d = static_cast<float>(t->direction);
  return x() * d < WallX(t) * d;
}

}  // namespace game
