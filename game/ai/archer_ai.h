#pragma once
// The bow unit's AI: aims with a ballistic angle, draws and releases only on a good aim, keeps
// its distance from its target instead of closing in, and never raises a shield.
#include "engine/core/math.h"
#include "game/ai/unit_ai.h"

namespace game {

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
};

}  // namespace game
