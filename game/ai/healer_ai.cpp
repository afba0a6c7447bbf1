/*
 * Points the base behaviour at wounded allies: each step drops a patient that no longer qualifies,
 * then compares one random ally's health share with the current patient's.
 */
#include "game/ai/healer_ai.h"

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

namespace {
// A unit without maximum health counts as whole, which avoids a division by zero.
float HealthShare(const Unit* u) { return u->maxHealth > 0 ? u->health / u->maxHealth : 1.f; }
}  // namespace

HealerAi::HealerAi(Unit* u) : UnitAi(u) {}

bool HealerAi::IsPatient(Unit* c) const {
  const Unit* me = unit.get();
  const Team* side = Side();
  if (!c || !me || !side || !side->IsMember(c)) return false;
  if (c->IsDead() || c->IsGarrisoned() || c->type == UnitType::STATUE || !(c->health < c->maxHealth)) return false;
  return std::fabs(c->x() - me->x()) < HEAL_SEARCH_DISTANCE;
}

void HealerAi::ChooseTarget() {
  Unit* me = unit.get();
  Team* side = Side();
  if (!me || !side) return;

  if (Unit* t = target.get(); t && !IsPatient(t)) target = nullptr;

  // A patient within reach stays until an ally is 20 % worse off.
  const float current = target ? HealthShare(target.get()) : std::numeric_limits<float>::max();
  // A reachable patient at 0.6 health gives way only to an ally below 0.5. Without a patient,
  // current is the largest float, so whichever patient is drawn gets accepted.
  const float factor = !target || ShouldEngage(target.get(), me) ? 1.2f : 1.f;
  if (side->units.empty()) return;
  const int k = eng::Random::Range(0, static_cast<int>(side->units.size()));
  Unit* candidate = side->units[static_cast<size_t>(k)].get();
  if (IsPatient(candidate) && current > factor * HealthShare(candidate)) target = candidate;
}

bool HealerAi::InAttackRange(Unit* t, Unit* me) {
  if (!t || !me || IsHeldBack()) return false;
  const Team* side = me->GetTeam();
  // Checked again because the patient may have been healed since it was chosen.
  if (!side || !side->IsMember(t) || !(t->health < t->maxHealth)) return false;
  return std::fabs(t->x() - me->x()) < me->attackRange;
}

}  // namespace game
