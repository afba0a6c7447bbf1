/*
 * Turns each cast into fresh units through the base SpawnUnits, ignoring the unit it returns.
 */
#include "game/spells/summon_spells.h"

namespace game {

void SummonGoldenSpearman::OnCast() {
  SoundManager::PlayAtCamera("GoldenSpearman", 1, false, 1, SoundManager::MixerGroup::UI);
  SpawnUnits(UnitType::SPEARMAN_GOLD, 1);
}

void SummonElite::OnCast() {
  SoundManager::PlayAtCamera("SummonElite", 1, false, 1, SoundManager::MixerGroup::UI);
  // Up to eight units in all, spearmen before archers.
  SpawnUnits(UnitType::SPEARMAN_ELITE, 4);
  SpawnUnits(UnitType::ARCHER_ELITE, 4);
}

void SummonGiant::OnCast() { SpawnUnits(UnitType::GIANT_LEADER, 1); }

}  // namespace game
