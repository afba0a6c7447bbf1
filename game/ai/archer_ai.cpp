#include "game/ai/archer_ai.h"

#include <cmath>

#include "engine/physics/physics2d.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

ArcherAi::ArcherAi(Unit* u) : UnitAi(u) {}

ArcherAi::Aim ArcherAi::BallisticAngle(float x, float v) {
  const float g = eng::Physics2D::gravity().y;
  Aim out;
  if (x == 0) return out;
  const float disc = v * v * v * v - g * (g * x * x);
  if (disc < 0) {
    out.reachable = false;
    return out;
  }
  out.angle = std::atan2(g * x, v * v + std::sqrt(disc)) * kRadToDeg;
  return out;
}

}  // namespace game
