/*
 * Runs one decision step for a bow unit. The step first turns the bow towards the current target
 * and notes whether a draw makes sense, then lets the target change, and then takes the first
 * course that applies: shoot or back off, walk to a shooting spot, or hold the formation slot.
 * Castle and field archers share this path but differ in range, in where they may stand and in
 * whether army orders can hold them back.
 */
#include "game/ai/archer_ai.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/team.h"
#include "game/units/archer.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
float Now() { return eng::Time::time(); }
}  // namespace

ArcherAi::ArcherAi(Unit* u) : UnitAi(u), aimStartTime(Now()) {}

ArcherAi::Aim ArcherAi::BallisticAngle(float x, float v) {
  const float g = eng::Physics2D::gravity().y;
  Aim out;
  if (x == 0) return out;
  // A negative value means no angle reaches x. With g = -10, v = 15 and x = 20 it is 50625 - 40000
  // = 10625, and the angle comes out near -31.4 degrees; at x = 23 it is negative.
  const float disc = v * v * v * v - g * (g * x * x);
  if (disc < 0) {
    out.reachable = false;
    return out;
  }
  out.angle = std::atan2(g * x, v * v + std::sqrt(disc)) * kRadToDeg;
  return out;
}

Archer* ArcherAi::Bow() const {
  return static_cast<Archer*>(UnitAs([](Unit* u) -> void* { return dynamic_cast<Archer*>(u); }));
}

bool ArcherAi::IsCastle() const {
  const Archer* a = Bow();
  return a && a->isCastleArcher;
}

float ArcherAi::Range() const {
  const Archer* a = Bow();
  if (!a) return 0;
  return a->isCastleArcher ? a->castleArcherRange : a->range;
}

float ArcherAi::CastlePost() const {
  const Team* side = Side();
  // Subtracting the direction steps back towards home: a wall at 10 gives 9 for direction 1 and 11
  // for direction -1.
  return side ? side->WallX() - static_cast<float>(side->direction) : 0.f;
}

bool ArcherAi::FieldHeld() {
  // Castle archers are exempt, so they go on shooting while the army is garrisoned.
  if (IsCastle()) return false;
  const Team* side = Side();
  return (side && side->command == Team::ArmyCommand::GARRISON) || IsHeldBack();
}

// ---- tests ----------------------------------------------------------------------------------

bool ArcherAi::ShouldAim(Unit* t) {
  Unit* me = unit.get();
  if (!t || !me) return false;
  // Tick moves aimStartTime forward while the archer is not aiming, so the two seconds run from
  // the last idle step. During them neither an army order nor a target leaving the range stops the
  // aim.
  if (aiming && Now() - aimStartTime < 2) return true;  // once started, aiming lasts 2 s
  if (FieldHeld()) return false;
  return std::fabs(t->x() - me->x()) < Range() + 2;
}

bool ArcherAi::ShouldEngage(Unit* t, Unit* me) {
  if (!t || !me || FieldHeld()) return false;
  return std::fabs(t->x() - me->x()) < Range();
}

bool ArcherAi::InAttackRange(Unit* t, Unit* me) {
  if (!t || !me || FieldHeld()) return false;
  const Archer* a = Bow();
  if (a && a->isCastleArcher) {
    // A castle archer shoots only once activated and within 0.2 of its post.
    if (!a->isCastleArcherActivated || std::fabs(me->x() - CastlePost()) > 0.2f) return false;
  } else if (IsBehindWall(me->x(), Side())) {
    return false;
  }
  const float dx = std::fabs(me->x() - t->x());
  if (dx < 0.8f) return false;  // too close to shoot
  const eng::Rigidbody2D* rb = t->rigidbody2d.get();
  // A target moving quickly in depth seldom lines up exactly, so it gets a wider tolerance.
  const float tolerance = rb && std::fabs(rb->velocity().y) > 1 ? 0.6f : 0.1f;
  if (t->type != UnitType::BARRICADE && !(std::fabs(t->y() - me->y()) < tolerance)) return false;
  return dx < Range();
}

bool ArcherAi::ShouldBackOff() {
  Unit* me = unit.get();
  Unit* t = target.get();
  if (!IsTournamentHero() || !me || !t) return false;
  const Team* side = Side();
  // Near its own wall the unit has no room left to retreat and stands its ground.
  if (side && std::fabs(me->x() - side->WallX()) < 3) return false;
  const float dx = std::fabs(me->x() - t->x());
  if (dx < 4) return true;
  Archer* a = Bow();
  // While reloading it retreats sooner: with range 10, from any enemy closer than 9.
  return a && a->IsReloading() && dx < a->range * 0.9f;
}

eng::Vector2 ArcherAi::AttackPosition(Unit* t, Unit* me) {
  if (!t || !me) return formationPosition;
  if (IsCastle()) return {CastlePost(), t->y()};
  const float s = eng::Mathf::Sign(me->x() - t->x());
  const float dx = std::fabs(me->x() - t->x());
  // By default it stops 3 units from the target, on its own side of it. With the target at 20, the
  // archer at 12 and range 10, it stays at 12; when backing off it goes to 11.
  float x = t->x() + s * 3;
  if (ShouldBackOff())
    x = t->x() + s * Range() * 0.9f;
  else if (Range() > dx && dx > 0.9f && !IsBehindWall(me->x(), Side()))
    x = me->x();  // within reach: stay where it is
  return {x, t->type == UnitType::BARRICADE ? me->y() : t->y()};
}

float ArcherAi::TargetScore(Unit* c, Unit* me) {
  if (!c || !me) return 1e30f;
  // The nearest enemy at the archer's depth, whatever its kind.
  const float dx = c->x() - me->x();
  // Depth is measured from the archer's assigned row, not from where it stands, and weighs
  // tenfold: an enemy 8 ahead in the row scores 8, one 3 ahead but 1 off scores about 10.4.
  const float dy = c->y() - Team::RowY(row, rowCount > 0 ? rowCount : 1);
  return std::sqrt(dx * dx + (10 * dy) * (10 * dy));
}

// ---- movement -------------------------------------------------------------------------------

void ArcherAi::Move(Unit* u, eng::Vector2 point, bool steerVertically, bool setFacing) {
  if (!u) return;
  const float dx = point.x - u->x();
  // Unless asked to steer vertically at once, the unit changes depth only within 7 units of the
  // point.
  const float vy = steerVertically || std::fabs(dx) < 7 ? u->runPower * (point.y - u->y()) : 0.f;
  // Close to the point the speed shrinks with the distance, so the unit settles instead of
  // overshooting.
  const float vx = std::fabs(dx) > 0.5f ? eng::Mathf::Sign(dx) * u->runPower : u->runPower * dx;
  u->Run(vx, vy, setFacing);
}

void ArcherAi::MoveTowards(Unit* u, eng::Vector2 point, bool steerVertically) { Move(u, point, steerVertically, true); }

void ArcherAi::MoveWithoutTurning(eng::Vector2 point, bool steerVertically) {
  Move(unit.get(), point, steerVertically, false);
}

// ---- the step -------------------------------------------------------------------------------

void ArcherAi::Tick() {
  Unit* me = unit.get();
  Archer* a = Bow();
  Team* side = Side();
  if (!me || !a || !side || me->hasBeenFrozen) return;
  const float dir = static_cast<float>(side->direction);

  // 1. Aim at the current target.
  bool drawOk = false;
  if (Unit* t = target.get(); ShouldAim(t)) {
    aiming = true;
    const float dx = t->x() - me->x();
    const float s = eng::Mathf::Sign(dx);
    // Lead is the target's drift during a rough flight time: 15 away and closing at 2, it moves
    // -2, so the aim is for 13.
    const float lead = t->rigidbody2d ? std::fabs(dx) / AIM_SPEED * t->rigidbody2d->velocity().x : 0.f;
    const Aim aim = BallisticAngle(std::fabs(lead + dx), AIM_SPEED);
    // The ballistic angle is negative for a positive distance, so the sign flip raises the bow to
    // the right and mirrors it to the left.
    a->Aim(-(s * aim.angle));
    me->directionFacing = s;
    drawOk = aim.reachable && std::fabs(t->y() - me->y()) < 1;
    if (drawOk)
      a->DrawBowGradually(1);
    else
      a->UnDrawBow();
  } else {
    aiming = false;
    aimStartTime = Now();
    a->Aim(0);
    a->UnDrawBow();
  }

  // 2. Keep, drop or replace the target.
  ChooseTarget();
  // Read again, since choosing may have replaced or cleared the target; the range tests below
  // accept null.
  Unit* t = target.get();

  // 3. Shoot from where it stands, or back off.
  if (InAttackRange(t, me)) {
    const bool backOff = ShouldBackOff();
    if (drawOk && a->IsAttacking(false) && a->IsBowDrawn() && a->IsAimed() && !backOff) {
      a->ReleaseAttack();
      return;
    }
    if (!backOff) return;
    MoveTowards(me, AttackPosition(t, me), false);
    return;
  }

  // 4. Walk to where it can shoot.
  if (ShouldEngage(t, me) && (!a->isCastleArcher || a->isCastleArcherActivated)) {
    eng::Vector2 p = AttackPosition(t, me);
    if (a->isCastleArcher) {
      MoveWithoutTurning(p, false);
      FaceWithDelay(dir);
    } else {
      // Multiplying by the direction makes one test serve both sides: with direction -1 and the
      // wall at 10, a point at 12 becomes 9.9, just outside.
      if (p.x * dir < side->WallX() * dir) p.x = side->WallX() + 0.1f * dir;
      MoveTowards(me, p, false);
    }
    if (std::fabs(p.x - me->x()) < 0.2f) me->FaceDirection(t->x() - me->x() <= 0 ? -1.f : 1.f);
    return;
  }

  // 5. Stand on the formation slot, facing the target.
  if (IsAtPoint(me, formationPosition)) {
    if (t) FaceWithDelay(t->x() - me->x() <= 0 ? -1.f : 1.f);
    started = true;
    return;
  }
  MoveTowards(me, formationPosition, true);
}

}  // namespace game
