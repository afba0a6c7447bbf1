/*
 * Lets arrows fall at random over the field while the spell is active. Once the spell is cast and
 * has a side, each fixed step may launch one arrow, which LaunchArrow takes from the pool,
 * prepares with damage, side and lane, places above the field and sends off.
 */
#include "game/spells/arrow_rain.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/units/arrow.h"

namespace game {

void ArrowRain::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.ReadInRange("arrowSpawnChancePerFixedUpdate", arrowSpawnChancePerFixedUpdate, 0.f, 1.f);
  r.ReadInRange("arrowEffectChance", arrowEffectChance, 0.f, 1.f);
  r.Read("damage", damage);
}

void ArrowRain::OnCast() {
  SoundManager::PlayAtCamera("ArrowVolley", 0.7f, false, 1, SoundManager::MixerGroup::UI);
}

void ArrowRain::FixedUpdate() {
  if (!WasCast() || !Side()) return;
  // No arrow falls until the remaining cooldown ratio drops below 1 - QUIET_START. After that, a
  // chance of 0.25 means one arrow in four fixed steps on average.
  if (GetCooldownRatioRemaining() < 1 - QUIET_START && eng::Random::value() < arrowSpawnChancePerFixedUpdate)
    LaunchArrow();
}

Arrow* ArrowRain::LaunchArrow() {
  Team* side = Side();
  if (!side || !side->opposingTeam) return nullptr;
  Arrow* arrow = GamePool::GetEffectAs<Arrow>("ArrowRain", "no arrow falls");
  if (!arrow) return nullptr;
  const auto dir = static_cast<float>(side->direction);

  const bool burns = eng::Random::value() < arrowEffectChance;
  // A depth in the middle 90 % of the field.
  constexpr float depth = GameController::BATTLEFIELD_TOP - GameController::BATTLEFIELD_BOTTOM;
  // A random value of 0 gives a lane 5 % above the bottom, a value of 1 one at 95 %.
  const float lane = GameController::BATTLEFIELD_BOTTOM + depth * 0.9f * eng::Random::value() + depth * 0.05f;
  arrow->Prepare(SideDamage(damage), side, lane);
  if (burns) arrow->AttachFlame(GamePool::GetEffect("ArrowFlame"));

  // Anywhere over the field, shifted back toward the caster.
  const float x0 = side->WallX() - BACK_OFFSET * dir;
  // Both ends shift against the flight direction, as the arrows drift forward while they fall.
  // With walls at 0 and 100, direction 1 and an offset of 5, they start between -5 and 95.
  const float x1 = side->opposingTeam->WallX() - BACK_OFFSET * dir;
  arrow->transform()->set_position({x0 + eng::Random::value() * (x1 - x0), LAUNCH_HEIGHT, 0});
  arrow->Init({dir, 1}, 1, nullptr);

  if (eng::Random::value() < 0.8f)
    SoundManager::PlayAtCamera("ShootBow", 1, false, 128, SoundManager::MixerGroup::DEFAULT);
  side->lastRangedAttackTime = eng::Time::time();
  return arrow;
}

bool ArrowRain::AiShouldCast(Team* side) { return FoeAttacksNearStatue(side, 30); }

}  // namespace game
