/*
 * Adds summoning to the base step and replaces its range tests with ones on horizontal distance
 * alone.
 */
#include "game/ai/mage_ai.h"

#include <cmath>

#include "game/core/unit.h"

namespace game {

MageAi::MageAi(Unit* u) : UnitAi(u) {}

void MageAi::Tick() {
  UnitAi::Tick();
  Unit* me = unit.get();
  if (!me || !me->GetTeam() || me->hasBeenFrozen) return;  // the base step took no decision either
  auto* summoner =
      static_cast<SummonerUnit*>(UnitAs([](Unit* u) -> void* { return dynamic_cast<SummonerUnit*>(u); }));
  if (summoner && summoner->CanSummon()) summoner->CastSummon();
}

bool MageAi::InAttackRange(Unit* t, Unit* me) {
  if (!t || !me || IsHeldBack()) return false;
  const float range = line == 1 ? me->attackRangeSecondLine : me->attackRange;
  // Example for the first line with range 5: it strikes below 4 and is drawn out beyond 5; in
  // between neither test holds.
  return std::fabs(t->x() - me->x()) < range * 0.8f;
}

bool MageAi::ShouldEngage(Unit* t, Unit* me) {
  if (!t || !me || IsHeldBack()) return false;
  return std::fabs(t->x() - me->x()) > me->attackRange;
}

}  // namespace game
