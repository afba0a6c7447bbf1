#pragma once
// What a unit does when nobody steers it. One plain object per unit initialisation; the unit
// types replace it with their own variant in their Init. The team ticks it every physics step:
// choose a target, strike it when in reach, chase it when it is near enough ahead, else follow
// the unit ahead in the formation or walk to the formation slot, and raise the shield when
// danger is close.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class Unit;
class Team;

class UnitAi {
 public:
  // How far ahead a target may stand for the unit to leave its slot and go for it.
  static constexpr float ENGAGE_DISTANCE = 5;

  explicit UnitAi(Unit* unit);
  virtual ~UnitAi() = default;
  UnitAi(const UnitAi&) = delete;
  UnitAi& operator=(const UnitAi&) = delete;

  // ---- virtual operations (the variants replace some of them) -------------------------------
  // The target is near enough ahead (less than ENGAGE_DISTANCE, or behind) to go for it.
  virtual bool ShouldEngage(Unit* target, Unit* unit);
  // The unit can strike the target from where it stands.
  virtual bool InAttackRange(Unit* target, Unit* unit);
  // Weighted distance from the unit's row to the candidate; lower is better.
  virtual float TargetScore(Unit* candidate, Unit* unit);
  // Where the unit should stand to strike: 70 % of its range in front of the target, on its side.
  virtual eng::Vector2 AttackPosition(Unit* target, Unit* unit);
  // Raises the shield when the situation calls for it.
  virtual void UpdateBlock();
  // One decision step.
  virtual void Tick();
  // One movement order toward a point; the unit turns round at most once a second.
  virtual void MoveTowards(Unit* unit, eng::Vector2 point, bool steerVertically);
  // Keeps, drops or replaces the target; examines one random enemy per step.
  virtual void ChooseTarget();
  // The unit must stay where it is: garrisoned, or beyond the defend line while defending.
  virtual bool IsHeldBack();

  // ---- shared operations ----------------------------------------------------------------------
  // Faces -1 or +1, but at most once per second.
  void FaceWithDelay(float direction);
  // The unit's (x, y) is within 0.1 of the point.
  static bool IsAtPoint(const Unit* unit, eng::Vector2 point);
  // The unit the computer opponent steers in a tournament battle.
  bool IsTournamentHero() const;
  // Danger test for blocking.
  bool ShouldRaiseShield() const;
  // A new formation slot: the unit walks there until it is reached.
  void SetFormationPosition(eng::Vector2 point);

  eng::Ref<Unit> unit;
  eng::Ref<Unit> target;
  eng::Vector2 formationPosition;
  bool formationPositionReached = true;
  eng::Ref<Unit> unitAhead;
  int row = 0;
  // Formation column counted from the front of the whole army: 0 front line, 1 second line.
  int line = 0;
  int rowCount = 0;
  eng::Ref<Unit> precedingGroupUnit;
  float rowY = 0;
  bool frontOfRow = false;
  // Added to the shield-raising distance so that a line does not raise its shields at once.
  float alertMargin = 0;
  bool started = false;
  bool heldBack = false;
  float lastTurnTime = 0;
  float lastFollowMoveTime = 0;
  float roamY = 0;
  float nextRoamTime = 0;

 protected:
  // Whether x lies behind the side's own wall; a side without a wall has no "behind".
  static bool IsBehindWall(float x, const Team* side);
  // The unit's side, or null (the barricade has none).
  Team* Side() const;
  // The moves of Tick after the target choice, in order. Chase returns whether the unit went
  // for its target; Follow and HoldSlot return whether the step is complete (false while the
  // unit walks on without marking itself started or testing its shield).
  bool Chase(Unit* me, Team* side, Unit* t);
  // The unit to follow: the one ahead in the row, else the last started unit of the group
  // laid out before this one; none under GARRISON.
  Unit* Leader(const Team* side) const;
  bool Follow(Unit* me, Team* side, Unit* leader);
  bool HoldSlot(Unit* me, Team* side);
  // The unit as a variant's own kind (a miner's MiningUnit, an archer's bow). `cast` runs
  // only when the unit driven changed: the variants ask on nearly every call, and the cast
  // cost more than the rest of their step.
  void* UnitAs(void* (*cast)(Unit*)) const;

 private:
  struct CastCache {
    const Unit* unit = nullptr;
    int id = 0;
    void* (*cast)(Unit*) = nullptr;
    void* as = nullptr;
  };
  mutable CastCache cast_;
};

}  // namespace game
