/*
 * Heals the statue once on cast, then tries on each update to shoot the opposing front unit.
 * Update keeps the statue's turret object active and calls TryShoot, which checks readiness,
 * target and range before it takes a beam from the pool. The turret object belongs to the statue,
 * so OnDestroy switches it off again when the spell goes.
 */
#include "game/spells/turret_power.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/spells/lazer_beam.h"

namespace game {

void TurretPower::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.ReadInRange("turretAttackSpeed", turretAttackSpeed, 0.f, 600.f);
  r.ReadInRange("turretAttackDamage", turretAttackDamage, 0.f, 100000.f);
  r.ReadInRange("attackRange", attackRange, 0.f, 1000.f);
  r.ReadInRange("healthIncrease", healthIncrease, 0.f, 1000000.f);
}

bool TurretPower::AiShouldCast(Team* side) { return FoeAttacksNearStatue(side, 10); }

void TurretPower::OnCast() {
  SoundManager::PlayAtCamera("StatueTurret", 1, false, 1, SoundManager::MixerGroup::UI);
  // The cap keeps the repair from overfilling: 4500 of 5000 health plus 1000 ends at 5000, not
  // 5500.
  if (Statue* s = Side()->statue.get()) s->health = std::min(s->health + healthIncrease, s->maxHealth);
}

void TurretPower::Update() {
  Spell::Update();
  Team* side = team.get();
  Statue* statue = side ? side->statue.get() : nullptr;
  if (!statue || !statue->towerPowerAnimator) return;
  statue->towerPowerAnimator->gameObject()->SetActive(true);
  TryShoot();
}

bool TurretPower::TryShoot() {
  Team* side = team.get();
  Statue* statue = side ? side->statue.get() : nullptr;
  if (!statue || !side->opposingTeam) return false;
  // The wait must be exceeded, so with 2 seconds a shot at 10.0 allows the next just after 12.0.
  if (eng::Time::time() - lastShotTime <= turretAttackSpeed) return false;
  Unit* front = side->opposingTeam->frontUnit.get();
  if (!front) return false;
  if (eng::Vector3::Distance(statue->transform()->position(), front->transform()->position()) >= attackRange)
    return false;
  if (statue->towerPowerAnimator) statue->towerPowerAnimator->SetTrigger("Fire");
  LazerBeam* beam = GamePool::GetEffectAs<LazerBeam>("LazerBeam", "the turret does not fire");
  if (!beam) return false;
  beam->Init(front, std::trunc(SideDamage(turretAttackDamage)), side);
  // Set only once a beam exists, so a failed pool request leaves the turret ready to try again.
  lastShotTime = eng::Time::time();
  return true;
}

void TurretPower::OnDestroy() {
  // Taken before the base teardown, so hiding the turret does not depend on what that leaves in
  // `team`.
  Team* side = team.get();
  Spell::OnDestroy();
  if (!GameController::instance || !side) return;
  Statue* statue = side->statue.get();
  if (statue && statue->towerPowerAnimator) statue->towerPowerAnimator->gameObject()->SetActive(false);
}

}  // namespace game
