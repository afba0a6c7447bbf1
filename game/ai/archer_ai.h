#pragma once
// The bow unit's AI, for field archers marching with the army and castle archers on their
// side's wall. It replaces the whole base step: it aims with a ballistic angle, draws and
// releases only on a good aim, keeps its distance from its target instead of closing in, never
// raises a shield, and (as the computer's tournament unit) backs off from enemies that come
// too close. Castle archers shoot from a post one unit behind their wall and are ticked by
// their group.
#include "engine/core/math.h"
#include "game/ai/unit_ai.h"

namespace game {

class Archer;

class ArcherAi : public UnitAi {
 public:
  // The arrow speed the aim is computed for (a full draw).
  static constexpr float AIM_SPEED = 15;

  struct Aim {
    float angle = 0;  // degrees
    bool reachable = true;
  };
  // The low launch angle that carries a projectile of speed v over the distance x to a point
  // at its own height under the physics gravity: negative for positive x (gravity points down).
  // Out of reach, the angle is 0 and reachable false.
  static Aim BallisticAngle(float x, float v);

  explicit ArcherAi(Unit* unit);

  bool ShouldEngage(Unit* target, Unit* unit) override;
  bool InAttackRange(Unit* target, Unit* unit) override;
  float TargetScore(Unit* candidate, Unit* unit) override;
  eng::Vector2 AttackPosition(Unit* target, Unit* unit) override;
  void Tick() override;
  // The base movement without the turning delay.
  void MoveTowards(Unit* unit, eng::Vector2 point, bool steerVertically) override;

  bool ShouldAim(Unit* target);
  bool ShouldBackOff();
  // Like MoveTowards, but the facing the archer wants is kept.
  void MoveWithoutTurning(eng::Vector2 point, bool steerVertically);
  // castleArcherRange for a castle archer, else range.
  float Range() const;
  // One unit behind the wall.
  float CastlePost() const;

  bool aiming = false;
  float aimStartTime = 0;

 private:
  Archer* Bow() const;
  bool IsCastle() const;
  // A field archer under GARRISON or held behind the defend line.
  bool FieldHeld();
  void Move(Unit* unit, eng::Vector2 point, bool steerVertically, bool setFacing);
};

}  // namespace game
