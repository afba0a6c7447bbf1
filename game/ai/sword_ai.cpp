#include "game/ai/sword_ai.h"

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "game/core/unit.h"

namespace game {

SwordAi::SwordAi(Unit* u) : UnitAi(u), body(u ? u->rigidbody2d.get() : nullptr) {}

void SwordAi::Tick() {
  Unit* me = unit.get();
  Unit* t = target.get();
  // A front- or second-line unit running fast leaps when the point one second of running
  // ahead of it lands on its attack position.
  if (me && t && line <= 1 && body && std::fabs(body->velocity().x) > 2) {
    float a = UnitAi::AttackPosition(t, me).x;
    if (t->rigidbody2d) a += t->rigidbody2d->velocity().x * 0.8f;
    const float ahead = me->x() + body->velocity().x;
    if (std::fabs(a - ahead) < 0.05f && std::fabs(me->y() - t->y()) < 0.3f)
      if (auto* leaper = dynamic_cast<JumpAttackUnit*>(me)) leaper->JumpAttack();
  }
  UnitAi::Tick();
}

}  // namespace game
