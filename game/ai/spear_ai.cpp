/*
 * Adds two things to the base step: a shield test that can also pass on the move, and a spear
 * throw tried before UnitAi::Tick chooses a target, so the throw goes at the target of the
 * previous step.
 */
#include "game/ai/spear_ai.h"

#include <cmath>

#include "engine/core/math.h"
#include "game/core/unit.h"

namespace game {

SpearAi::SpearAi(Unit* u) : UnitAi(u) {}

void SpearAi::UpdateBlock() {
  Unit* me = unit.get();
  if (!me) return;
  if (me->IsRunning()) {
    // Charging archers and giants goes shield down: their blows are not worth slowing for.
    const Unit* t = target.get();
    if (!t || t->type == UnitType::ARCHER || t->type == UnitType::GIANT || t->type == UnitType::GIANT_BOSS) return;
  }
  if (ShouldRaiseShield() && !IsHeldBack()) me->Block();
}

void SpearAi::Tick() {
  Unit* me = unit.get();
  Unit* t = target.get();
  // throwReady is spent only when ThrowSpear reports a start; a refused throw leaves it for a
  // later step.
  if (throwReady && me && t) {
    const float dx = t->x() - me->x();
    const bool facing = me->directionFacing == eng::Mathf::Sign(dx);
    if (facing && std::fabs(dx) > THROW_MIN_DISTANCE && std::fabs(dx) < THROW_MAX_DISTANCE &&
        std::fabs(t->y() - me->y()) < THROW_MAX_DEPTH_OFFSET)
      if (auto* thrower = dynamic_cast<SpearThrowingUnit*>(me); thrower && thrower->ThrowSpear()) throwReady = false;
  }
  UnitAi::Tick();
}

}  // namespace game
