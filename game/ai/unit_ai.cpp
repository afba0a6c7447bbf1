/*
 * Turns the state of one unit and its team into orders such as Run, Attack and Block. Tick
 * refreshes the target, then tries strike, chase, follow and hold in that order. The strike and
 * chase tests go through IsHeldBack, which also updates the heldBack flag, so calling them has a
 * side effect. Positions along x are multiplied by the team's direction, which lets one comparison
 * serve both sides. The started flag links units: followers accept only a leader that has
 * completed a step.
 */
#include "game/ai/unit_ai.h"

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/barricade.h"
#include "game/core/formation_group.h"
#include "game/core/game_controller.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/core/level_script.h"

namespace game {

namespace {

float Now() { return eng::Time::time(); }

float Dir(const Team* side) { return static_cast<float>(side->direction); }

eng::Vector2 PlaneOf(const Unit* u) { return {u->x(), u->y()}; }

// With a controller present its level counts even when null; the static instance is used only
// without one, so callers test the result.
LevelScript* CurrentLevel() {
  GameController* gc = GameController::instance;
  return gc ? gc->Level() : LevelScript::instance;
}


// The unit's x velocity when its body moves away from `from` (sign of the velocity equals the
// side of the unit); nothing otherwise.
bool MovingAwayFrom(const Unit* u, float fromX, float& vx) {
  // Without a body vx stays as the caller set it, so callers start it at 0. With a body it is
  // written even when the answer is false.
  const eng::Rigidbody2D* rb = u->rigidbody2d.get();
  if (!rb) return false;
  vx = rb->velocity().x;
  return eng::Mathf::Sign(vx) == eng::Mathf::Sign(u->x() - fromX);
}

}  // namespace

bool UnitAi::IsBehindWall(float x, const Team* side) {
  if (!side || !side->wall) return false;
  const float d = Dir(side);
  // With direction -1 and the wall at 10, x = 12 gives -10 > -12, so 12 is behind the wall.
  return side->WallX() * d > x * d;
}

UnitAi::UnitAi(Unit* u) : unit(u), alertMargin(eng::Random::value() * 3) {}

Team* UnitAi::Side() const {
  const Unit* me = unit.get();
  return me ? me->GetTeam() : nullptr;
}

void* UnitAi::UnitAs(void* (*cast)(Unit*)) const {
  Unit* u = unit.get();
  // The instance id tells a new unit made where a destroyed one was.
  const int id = u ? u->GetInstanceID() : 0;
  // There is one entry, and a failed cast is stored as null too. Asking with two different casts
  // in turn would run both each time.
  if (u != cast_.unit || id != cast_.id || cast != cast_.cast) cast_ = {u, id, cast, u ? cast(u) : nullptr};
  return cast_.as;
}

void UnitAi::SetFormationPosition(eng::Vector2 point) {
  formationPosition = point;
  formationPositionReached = false;
}

// ---- the decision step --------------------------------------------------------------------------

void UnitAi::Tick() {
  Unit* me = unit.get();
  Team* side = Side();
  if (!me || !side || me->hasBeenFrozen) return;

  ChooseTarget();
  Unit* t = target.get();

  bool complete = true;
  if (InAttackRange(t, me)) {
    me->Attack();
    me->ReleaseAttack();
  } else if (!Chase(me, side, t)) {
    if (Unit* leader = Leader(side))
      complete = Follow(me, side, leader);
    else
      complete = HoldSlot(me, side);
  }
  // An unfinished walk leaves started as it was and skips the shield test, so units behind do not
  // begin to follow one that has yet to catch up for the first time.
  if (!complete) return;
  started = true;
  UpdateBlock();
}

bool UnitAi::Chase(Unit* me, Team* side, Unit* t) {
  if (!ShouldEngage(t, me)) return false;
  // Only the front of a row goes for ordinary targets; statues draw everyone and giants draw
  // the second line as well.
  if (!frontOfRow && t->type != UnitType::STATUE && !(t->type == UnitType::GIANT && line == 1)) return false;
  const float d = Dir(side);
  eng::Vector2 p = AttackPosition(t, me);
  if (IsBehindWall(p.x, side)) p.x = side->WallX() + 0.1f * d;  // never chase behind its own wall
  MoveTowards(me, p, false);
  if (eng::Vector2::Distance(PlaneOf(me), p) < 1) FaceWithDelay(p.x - me->x() <= 0 ? -1.f : 1.f);
  return true;
}

Unit* UnitAi::Leader(const Team* side) const {
  if (side->command == Team::ArmyCommand::GARRISON) return nullptr;
  const Unit* controlled = UserInterface::Selected();
  auto isStarted = [](const Unit* u) { return u->ai && u->ai->started; };
  // The selected unit is passed over, as is one that has not started; when both candidates are
  // refused, Tick falls back to HoldSlot.
  if (Unit* ahead = unitAhead.get(); ahead && ahead != controlled && !ahead->IsBeingReaped() && isStarted(ahead))
    return ahead;
  if (Unit* prev = precedingGroupUnit.get(); prev && prev != controlled && isStarted(prev)) return prev;
  return nullptr;
}

bool UnitAi::Follow(Unit* me, Team* side, Unit* leader) {
  const float d = Dir(side);
  const eng::Vector3 lp = leader->transform()->position();
  const float lvx = leader->rigidbody2d ? leader->rigidbody2d->velocity().x : 0.f;
  const float fy = Team::RowY(row, rowCount > 0 ? rowCount : 1);
  // Half the leader's velocity is added: behind a leader at 20 running at 4 with direction 1, the
  // place is 22 minus the group spacing.
  float fx = lp.x - FormationGroup::GROUP_SPACING * d + lvx / 2;
  // Undo the formation's slant at the leader's depth and apply it at this row's depth.
  fx = fx - side->DepthOffsetX(lp.x, lp.y) + side->DepthOffsetX(fx, fy);

  const eng::Vector3 mp = me->transform()->position();
  if (Unit* t = target.get(); t && eng::Vector3::Distance(mp, {fx, fy, lp.z}) < 0.1f)
    FaceWithDelay(me->type == UnitType::RURUZ ? d : eng::Mathf::Sign(t->x() - mp.x));

  const float gap = std::fabs(fx - mp.x);
  const float now = Now();
  // From 4 upward the step counts as unfinished. Below that it is complete, and the unit still
  // moves, provided the leader is not stunned, when the gap exceeds 0.7, the leader is not being
  // damaged, or 5 seconds have passed since the last move.
  if (gap >= 4) {
    MoveTowards(me, {fx, fy}, false);
    lastFollowMoveTime = now;
    return false;
  }
  // Close behind: keep still while the unit ahead stands fighting, but not for ever.
  if (!leader->IsStunned() && (gap > 0.7f || !leader->IsBeingDamaged() || now - lastFollowMoveTime > 5)) {
    MoveTowards(me, {fx, fy}, false);
    lastFollowMoveTime = now;
  }
  return true;
}

bool UnitAi::HoldSlot(Unit* me, Team* side) {
  if (IsAtPoint(me, formationPosition)) {
    FaceWithDelay(Dir(side));
    return true;
  }
  // The tournament hero marches on the enemy statue instead (its slot when there is none).
  GameController* gc = GameController::instance;
  const Team* foe = side->opposingTeam;
  const Statue* foeStatue = foe ? foe->statue.get() : nullptr;
  if (IsTournamentHero() && (!gc || gc->barricades.empty()) && foeStatue) {
    const float now = Now();
    // roamY holds until nextRoamTime has passed, so the hero does not steer for a new depth at
    // every step.
    if (now > nextRoamTime) {
      roamY = GameController::BATTLEFIELD_TOP +
              (GameController::BATTLEFIELD_BOTTOM - GameController::BATTLEFIELD_TOP) * eng::Random::value();
      nextRoamTime = now + eng::Random::value() * 7;
    }
    MoveTowards(me, {foeStatue->x(), roamY}, true);
  } else {
    MoveTowards(me, formationPosition, true);
  }
  return false;
}

// ---- targets ------------------------------------------------------------------------------------

void UnitAi::ChooseTarget() {
  Unit* me = unit.get();
  Team* side = Side();
  if (!me || !side) return;
  Team* foe = side->opposingTeam;

  // Runs before the scoring, because a dead or garrisoned target could otherwise keep its place
  // with a good score.
  if (Unit* t = target.get(); t && (t->IsDead() || t->IsGarrisoned() || !foe || !foe->IsMember(t))) target = nullptr;

  // A target within reach stays until a candidate scores at least 20 % better.
  const float current = target ? TargetScore(target.get(), me) : std::numeric_limits<float>::max();
  // Lower scores win: against an engaged target scoring 10, a candidate at 8 gives 9.6 and
  // replaces it, while one at 9 gives 10.8 and does not. A target out of reach has factor 1 and
  // loses to any better score.
  const float factor = !target || ShouldEngage(target.get(), me) ? 1.2f : 1.f;
  if (foe && !foe->units.empty()) {
    const int k = eng::Random::Range(0, static_cast<int>(foe->units.size()));
    Unit* candidate = foe->units[static_cast<size_t>(k)].get();
    if (candidate && !candidate->IsDead() && !candidate->IsGarrisoned() &&
        current > factor * TargetScore(candidate, me))
      target = candidate;
  }

  GameController* gc = GameController::instance;
  if (!gc || gc->barricades.empty() || side->command != Team::ArmyCommand::ATTACK) return;
  const float mx = me->x();
  // The target is read again for each barricade, so the loop narrows down to the nearest one on
  // the target's side. Without a target the first barricade is taken, whichever side it stands on.
  for (const auto& ref : gc->barricades) {
    Unit* b = ref.get();
    if (!b) continue;
    Unit* t = target.get();
    if (!t || (std::fabs(b->x() - mx) < std::fabs(t->x() - mx) &&
               eng::Mathf::Sign(b->x() - mx) == eng::Mathf::Sign(t->x() - mx)))
      target = b;
  }
}

float UnitAi::TargetScore(Unit* candidate, Unit* me) {
  if (!candidate || !me) return std::numeric_limits<float>::max();
  // Depth differences count ten times; statues are the last resort and workers are worth a
  // third of a soldier at the same distance.
  const float dx = candidate->x() - me->x();
  // Measured from the assigned row, not from where the unit stands, so a unit pushed aside still
  // prefers enemies near its row.
  const float dy = candidate->y() - rowY;
  // At 6 away in the row a soldier scores 6, a worker 18 and a statue 90; a soldier 6 away and 1
  // off in depth scores about 11.7.
  const float w = candidate->type == UnitType::STATUE ? 15.f : candidate->IsMilitaryUnit() ? 1.f : 3.f;
  return std::sqrt((10 * dy) * (10 * dy) + (w * dx) * (w * dx));
}

// ---- tests --------------------------------------------------------------------------------------

bool UnitAi::ShouldEngage(Unit* t, Unit* me) {
  if (!t || !me || IsHeldBack()) return false;
  const Team* side = me->GetTeam();
  if (!side) return false;
  const float d = Dir(side);
  return (me->x() + ENGAGE_DISTANCE * d) * d > t->x() * d;
}

bool UnitAi::InAttackRange(Unit* t, Unit* me) {
  if (!t || !me || IsHeldBack()) return false;
  const Team* side = me->GetTeam();
  if (!side) return false;
  // The second line has its own range, which the multiplier does not touch.
  float range = line == 1 ? me->attackRangeSecondLine : me->attackRange * me->attackRangeMultiplier;
  if (IsBehindWall(me->x(), side)) return false;

  if (IsTournamentHero()) {
    const eng::Vector2 p = AttackPosition(t, me);
    return std::fabs(p.x - me->x()) < range * 0.15f && std::fabs(p.y - me->y()) < 0.1f;
  }

  const bool barricade = t->type == UnitType::BARRICADE;
  const float tx = barricade ? t->x() - 1.5f * Dir(side) : t->x();
  // A range of 4 becomes 3.2, or 1 against a target fleeing faster than 1. Barricades are measured
  // from a point 1.5 before them, and their depth is ignored.
  float vx = 0;
  // A target running away is only struck from close in.
  range *= MovingAwayFrom(t, me->x(), vx) && std::fabs(vx) > 1 ? 0.25f : 0.8f;
  return std::fabs(tx - me->x()) < range && (std::fabs(t->y() - me->y()) < 0.2f || barricade);
}

eng::Vector2 UnitAi::AttackPosition(Unit* t, Unit* me) {
  if (!t || !me) return formationPosition;
  eng::Vector2 q = PlaneOf(t);
  if (float vx = 0; MovingAwayFrom(t, me->x(), vx)) q.x += vx * 0.8f;  // lead a target running away
  const float s = eng::Mathf::Sign(me->x() - q.x);
  const float y = t->type == UnitType::BARRICADE ? me->y() : q.y;
  // For a unit at 6, a still target at 10, range 2 and multiplier 1, the spot is 10 - 1.4 = 8.6.
  // Its 70 % lies inside the 80 % that InAttackRange allows, so a front-line unit arriving there
  // is within reach.
  return {q.x + me->attackRangeMultiplier * s * me->attackRange * 0.7f, y};
}

bool UnitAi::IsHeldBack() {
  Unit* me = unit.get();
  const Team* side = Side();
  if (!me || !side || me == UserInterface::Selected()) return false;
  // Units of the GIANTS group go on to the defend test, which does not apply under GARRISON, so
  // they are not held.
  if (side->command == Team::ArmyCommand::GARRISON && me->formationGroup != GroupKind::GIANTS) return true;

  float limit = 21;
  if (const LevelScript* level = CurrentLevel(); level && level->goldDistrubtionType == GoldDistributionType::GOLD_RUSH)
    limit = std::fabs(side->HomeX() - side->DefendLineX()) + 7;
  const float d = Dir(side);
  // Hysteresis: once past the line the unit is held until it is back 4 inside it.
  const float l = heldBack ? limit - 4 : limit;
  // With home at 0, direction 1 and limit 21, a unit at 22 is held, stays held at 18 and is free
  // again at 17.
  if (side->command == Team::ArmyCommand::DEFEND && !me->IsTeamSelected() && me->x() * d > (side->HomeX() + l * d) * d) {
    heldBack = true;
    return true;
  }
  heldBack = false;
  return false;
}

bool UnitAi::IsTournamentHero() const {
  const Unit* me = unit.get();
  if (!me || !me->IsTeamSelected()) return false;
  LevelScript* level = CurrentLevel();
  return level && level->GetGameType() == GameType::TOURNAMENT;
}

bool UnitAi::IsAtPoint(const Unit* u, eng::Vector2 point) {
  return u && eng::Vector2::Distance(PlaneOf(u), point) < 0.1f;
}

// ---- movement and shield ------------------------------------------------------------------------

void UnitAi::MoveTowards(Unit* u, eng::Vector2 point, bool steerVertically) {
  if (!u) return;
  // The turn timer belongs to the unit being moved, which need not be this AI's own; this AI's
  // timer serves only for a unit without an AI.
  UnitAi* owner = u->ai ? u->ai.get() : this;
  const float dx = point.x - u->x();
  const float want = eng::Mathf::Sign(dx);
  const float vy = steerVertically || std::fabs(dx) < 7 ? u->runPower * (point.y - u->y()) : 0.f;
  const float now = Now();
  // Turning round: only steer in depth until a second has passed since the last turn, unless
  // the unit is behind its wall.
  if (u->directionFacing != want && now - owner->lastTurnTime <= 1 && !IsBehindWall(u->x(), u->GetTeam())) {
    u->Run(0, vy, false);
    return;
  }
  const float vx = std::fabs(dx) > 0.5f ? want * u->runPower : u->runPower * dx;  // slow down over the last half unit
  u->Run(vx, vy, true);
  if (u->directionFacing != want) owner->lastTurnTime = now;
}

void UnitAi::FaceWithDelay(float direction) {
  Unit* me = unit.get();
  const float now = Now();
  // Shares lastTurnTime with MoveTowards, so a turn in one delays the next in the other. The timer
  // restarts even if the unit already faces that way.
  if (!me || now - lastTurnTime <= 1) return;
  me->FaceDirection(direction);
  lastTurnTime = now;
}

void UnitAi::UpdateBlock() {
  Unit* me = unit.get();
  if (me && !me->IsRunning() && ShouldRaiseShield() && !IsHeldBack()) me->Block();
}

bool UnitAi::ShouldRaiseShield() const {
  const Unit* me = unit.get();
  const Team* side = Side();
  const Team* foe = side ? side->opposingTeam : nullptr;
  if (!me || !foe) return false;
  // For a defending side a recent ranged attack by the enemy is enough, whatever the distance.
  if (side->command == Team::ArmyCommand::DEFEND && Now() - foe->lastRangedAttackTime < 5) return true;
  const Unit* front = foe->frontUnit.get();
  // The distance counts on both sides of the unit: with a margin of 2, an enemy front unit nearer
  // than 15 raises the shield.
  return front && std::fabs(front->x() - me->x()) < alertMargin + 13;
}

}  // namespace game
