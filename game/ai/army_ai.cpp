/*
 * Plays the commander of one side. Each step may place training orders, at most once per interval,
 * and then give at most one army command, chosen by the test that fits the current command. The
 * tests read populations, statue health, recent damage and distances from the two teams afresh,
 * and the only memory kept here is the time of the last training decision and of the last garrison
 * order. Without a team or level script nothing is ordered.
 */
#include "game/ai/army_ai.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/level_script.h"

namespace game {

namespace {

// Types missing from the buy order come first.
void SortIntoBuyOrder(std::vector<UnitType>& types) {
  std::sort(types.begin(), types.end(), [](UnitType a, UnitType b) { return BuyOrderIndex(a) < BuyOrderIndex(b); });
}

// Needs a non-null unit; callers rule out a missing enemy front first.
float XOf(const Unit* u) { return u->transform()->position().x; }

}  // namespace

ArmyAi::ArmyAi(Team* t, LevelScript* l) : team(t), level(l ? l : LevelScript::instance) {
  if (!t) {
    eng::LogWarning("army AI created without a team: it will give no orders");
    return;
  }
  if (!level) eng::LogWarning("army AI created without a level script: it will give no orders");
  t->commandedByComputer = true;
  SortIntoBuyOrder(t->teamVariables.unitTypes);
  // The team keeps its own copy of the side's variables; the level's list (the one the
  // training buttons are built from) takes the same order.
  if (LevelScript* lv = level.get())
    SortIntoBuyOrder(t->IsFriendly() ? lv->friendlyTeam.unitTypes : lv->enemyTeam.unitTypes);
}

void ArmyAi::Tick() {
  Team* t = team.get();
  LevelScript* lv = level.get();
  if (!t || !lv) return;
  if (lv->levelType != LevelType::STANDARD && lv->levelType != LevelType::ATTACK) return;
  const float now = eng::Time::time();
  UpdateTraining(now);
  if (t->opposingTeam) UpdateCommand(now);
}

void ArmyAi::UpdateTraining(float now) {
  Team* t = team.get();
  // Waits for an empty queue, so orders never pile up behind a unit still in training.
  if (!(now - lastTrainTime > TRAIN_INTERVAL) || !t->trainingQueue.empty()) return;
  bool ordered = false;
  bool targetUnmet = false;
  const std::vector<UnitType>& types = t->teamVariables.unitTypes;
  for (UnitType type : types) {
    // Types are tried in buy order. With 200 gold, a first type costing 300 is passed over and a
    // later one costing 150 is trained, if both are below target.
    if (t->CountAlive(type) >= LevelScript::GetTeamAiBuildTargetForUnit(t, type)) continue;
    const Unit* data = Unit::GetUnitData(type);
    if (!data) continue;  // a type without a template cannot be trained
    if (t->gold >= data->cost) {
      t->TrainUnit(type);
      ordered = true;
      break;
    }
    // Remembers that something is still being saved for, which keeps the gold from going to extras
    // below.
    targetUnmet = true;
  }
  if (!ordered && !targetUnmet) {
    // Every target met: one more of each fighting type, as far as gold and room allow.
    for (UnitType type : types)
      if (type != UnitType::MINER) t->TrainUnit(type);
  }
  // Set even when nothing was ordered, so the next look also waits the full interval.
  lastTrainTime = now;
}

void ArmyAi::UpdateCommand(float now) {
  Team* t = team.get();
  // Garrison is tested before attack and retreat, so hiding wins. Leaving it leads to DEFEND, and
  // an attack can follow only in a later step.
  if (t->command != Team::ArmyCommand::GARRISON) {
    if (ShouldGarrison()) {
      t->Garrison();
      lastGarrisonTime = now;
      return;
    }
    if (t->command == Team::ArmyCommand::DEFEND) {
      if (ShouldAttack()) t->Attack();
      return;
    }
    if (ShouldFallBack()) t->Defend();
    return;
  }
  if (ShouldLeaveGarrison()) t->Defend();
}

// ---- helpers ----------------------------------------------------------------------------------

float ArmyAi::Ratio() const {
  const Team* t = team.get();
  const Team* o = t ? t->opposingTeam : nullptr;
  // The early return also avoids dividing by zero; two empty armies count as equal.
  if (!t || !o || o->militaryPopulation == 0) return 1;
  return static_cast<float>(t->militaryPopulation) / static_cast<float>(o->militaryPopulation);
}

int ArmyAi::Lead() const {
  const Team* t = team.get();
  if (!t) return 0;
  return t->militaryPopulation - (t->opposingTeam ? t->opposingTeam->militaryPopulation : 0);
}

int ArmyAi::Giants() const {
  const Team* t = team.get();
  return t ? t->CountAlive(UnitType::GIANT_BOSS) + t->CountAlive(UnitType::GIANT) : 0;
}

bool ArmyAi::IsUnderFire() const {
  const Team* t = team.get();
  const LevelScript* lv = level.get();
  if (!t || !t->opposingTeam || !lv) return false;
  const float now = eng::Time::time();
  // At 50 s, an enemy shot at 42 s and a hit at 45 s count as under fire; had the hit come at 39
  // s, they would not.
  return lv->levelTime > UNDER_FIRE_WINDOW && now - t->opposingTeam->lastRangedAttackTime < UNDER_FIRE_WINDOW &&
         now - t->lastDamagedTime < UNDER_FIRE_WINDOW;
}

float ArmyAi::DistanceToWall(float x) const {
  const Team* t = team.get();
  return std::fabs(x - (t ? t->WallX() : 0.f));
}

bool ArmyAi::NoGoldAtHome() const {
  const LevelScript* lv = level.get();
  return lv && (lv->goldDistrubtionType == GoldDistributionType::NONE ||
                lv->goldDistrubtionType == GoldDistributionType::GOLD_RUSH);
}

bool ArmyAi::StatueTooWeakOrNoEnemyFront() const {
  // The team and its opponent are read unchecked here, so callers must test both first.
  const Team* t = team.get();
  // A side whose statue is gone has nothing left to hide behind the wall for.
  const Statue* s = t->statue.get();
  return !s || s->health < STATUE_HEALTH_TO_STAY_OUT || !t->opposingTeam->frontUnit;
}

// ---- the command tests ------------------------------------------------------------------------

bool ArmyAi::ShouldAttack() const {
  const Team* t = team.get();
  if (!t || !t->opposingTeam) return false;
  if (NoGoldAtHome()) return true;
  if (Giants() > 0) return true;
  if (IsUnderFire()) return Ratio() > 0.7f;
  // With a target of 20, the army attacks from 20 on if it has more than 0.8 of the enemy's
  // strength.
  return t->militaryPopulation >= t->teamVariables.aiAttackMilitaryPopulationTarget && Ratio() > 0.8f;
}

bool ArmyAi::ShouldFallBack() const {
  const Team* t = team.get();
  if (!t || !t->opposingTeam) return false;
  if (NoGoldAtHome()) return false;
  if (Giants() > 0) return false;
  if (IsUnderFire()) return Ratio() < 0.3f;
  // With the same target of 20 it falls back below 12, so between 12 and 20 the ratio alone
  // decides and small losses do not turn the army around.
  return static_cast<float>(t->teamVariables.aiAttackMilitaryPopulationTarget) * 0.6f >
             static_cast<float>(t->militaryPopulation) ||
         Ratio() < 0.8f;
}

bool ArmyAi::ShouldGarrison() const {
  const Team* t = team.get();
  if (!t || !t->opposingTeam) return false;
  const Team* o = t->opposingTeam;
  if (Giants() > 0) return false;
  // Must stay ahead of the gate test below, which reads the enemy's front unit without checking
  // it.
  if (StatueTooWeakOrNoEnemyFront()) return false;
  // Nobody left to hold the line and the enemy is at the gate: hide whatever the clock says.
  if (o->militaryPopulation > 0 && t->militaryPopulation == 0 && DistanceToWall(XOf(o->frontUnit.get())) < 16)
    return true;
  // Keeps the army from slipping straight back behind the wall after leaving it.
  if (eng::Time::time() - lastGarrisonTime < GARRISON_COOLDOWN) return false;
  const float enemyCentre = DistanceToWall(o->armyCenterX);
  if (IsUnderFire() && enemyCentre < 30 && Ratio() < 0.6f) return true;
  // Populations of 5 against 9 give -4 and order a garrison; 5 against 8 do not.
  if (enemyCentre < 16) return Lead() < -3;
  return false;
}

bool ArmyAi::ShouldLeaveGarrison() const {
  const Team* t = team.get();
  if (!t || !t->opposingTeam) return false;
  if (Giants() > 0) return true;
  if (StatueTooWeakOrNoEnemyFront()) return true;
  // Slightly above the 0.6 that sends the army in under fire, so a ratio hovering there does not
  // flip the order each step.
  if (IsUnderFire()) return Ratio() > 0.65f;
  // Lead is a whole number, so above -1 means at least as strong as the enemy. The distance of 20
  // likewise exceeds the 16 used for entering.
  return DistanceToWall(XOf(t->opposingTeam->frontUnit.get())) > 20 || (t->militaryPopulation != 0 && Lead() > -1);
}

}  // namespace game
