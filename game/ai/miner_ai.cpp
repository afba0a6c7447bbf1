/*
 * Each Tick settles the mine first, then picks one of three courses from the bag, the distance to
 * the wall and the army command: mine, fight from the formation slot, or run home. ChooseMine and
 * Assign share assignedMine, and the mines keep a matching list of reserved spots, so both have to
 * change together. Worker supplies the mining interface of the unit, and a unit without it gets no
 * orders here.
 */
#include "game/ai/miner_ai.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/mine.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

namespace {
eng::Vector2 PlanePosition(const eng::Component* c) {
  const eng::Vector3 p = c->transform()->position();
  return {p.x, p.y};
}
}  // namespace

MinerAi::MinerAi(Unit* u) : UnitAi(u) {}

MiningUnit* MinerAi::Worker() const {
  // The lambda must yield a MiningUnit pointer, since the void pointer is cast back to exactly
  // that type; returning the Unit pointer could give a wrong address.
  return static_cast<MiningUnit*>(UnitAs([](Unit* u) -> void* { return dynamic_cast<MiningUnit*>(u); }));
}

void MinerAi::Assign(Mine* mine) {
  // Keeps the mines' lists to the miners that still mean to work there.
  if (Mine* previous = assignedMine.get(); previous && previous != mine) previous->RelinquishSpotForMiner(unit.get());
  assignedMine = mine;
}

void MinerAi::ChooseMine() {
  Unit* me = unit.get();
  MiningUnit* worker = Worker();
  if (!me || !worker) return;
  if (assignedMine && assignedMine->gold <= 0) Assign(nullptr);

  Mine* candidate = nullptr;
  if (!assignedMine || !worker->CanMine(assignedMine.get())) {
    float candidateDistance = 0;
    if (GameController* gc = GameController::instance) {
      const eng::Vector2 at = PlanePosition(me);
      for (const auto& ref : gc->mines) {
        Mine* m = ref.get();
        if (!m || m->gold <= 0) continue;
        // Each comparison is with the last winner, so the margin adds up: mines at 10, 11 and 13
        // with free spots end at 13, because 11 < 12 and 13 < 13.2.
        const float dist = eng::Vector2::Distance(PlanePosition(m), at);
        // In list order; a later mine up to 20 % farther still wins.
        if ((!candidate || dist < 1.2f * candidateDistance) && m->HasSpaceForMiner(me)) {
          candidate = m;
          candidateDistance = dist;
        }
      }
    }
  }
  // The new spot is taken before Assign gives the old one back.
  if (candidate && !candidate->MinerAlreadyHasSpot(me)) {
    candidate->ReserveSpotForMiner(me);
    Assign(candidate);
  }
}

void MinerAi::Tick() {
  Unit* me = unit.get();
  MiningUnit* worker = Worker();
  Team* side = me ? me->GetTeam() : nullptr;
  if (!me || !worker || !side) return;
  ChooseMine();

  const auto dir = static_cast<float>(side->direction);
  const float wallX = side->wall ? side->wall->transform()->position().x : me->x();
  const bool nearWall = std::fabs(me->x() - wallX) < 4;
  // Half a bag is added to at 10 from the wall but carried home at 3. A side without a wall counts
  // as distance 0, so there any gold sends the miner home.
  if (!worker->IsBagFull() && (worker->GoldInBag() <= 0 || !nearWall)) {
    if (autoMine && assignedMine && side->command != Team::ArmyCommand::GARRISON) {
      ChooseMine();
      if (Mine* mine = assignedMine.get()) {
        const eng::Vector3 s = mine->GetMiningSpotForMiner(me);
        const eng::Vector2 spot{s.x, s.y};
        if (eng::Vector2::Distance(PlanePosition(me), spot) < 0.1f)
          worker->MineGold(mine);
        else
          MoveTowards(me, spot, false);
      }
    } else {
      // Fight near the formation slot, with the base tests.
      ChooseTarget();
      Unit* t = target.get();
      if (InAttackRange(t, me)) {
        me->Attack();
      } else if (ShouldEngage(t, me)) {
        MoveTowards(me, AttackPosition(t, me), false);
      } else if (!formationPositionReached) {
        MoveTowards(me, formationPosition, false);
        if (IsAtPoint(me, formationPosition)) formationPositionReached = true;
      }
    }
    return;
  }
  // Bag full, or gold to bank close to the wall: straight home. The miner banks it.
  me->Run(me->runPower * -dir, 0, true);
}

void MinerAi::MoveTowards(Unit* u, eng::Vector2 point, bool steerVertically) {
  if (!u) return;
  const float dx = point.x - u->x();
  const float vy = steerVertically || std::fabs(dx) < 7 ? u->runPower * (point.y - u->y()) : 0.f;
  // Over the last half unit the speed follows the distance left: at dx 0.2 it is 0.2 of runPower.
  const float vx = std::fabs(dx) > 0.5f ? eng::Mathf::Sign(dx) * u->runPower : u->runPower * dx;
  u->Run(vx, vy, true);
}

}  // namespace game
