/*
 * Loads the two boost shares after the base spell's fields and plays one sound on cast; no miner
 * is touched here.
 */
#include "game/spells/miner_gold_rush.h"

#include "engine/core/field_reader.h"
#include "game/core/team.h"

namespace game {

void MinerGoldRush::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.Read("miningSpeedIncrease", miningSpeedIncrease);
  r.Read("miningBagCapacityIncrease", miningBagCapacityIncrease);
}

bool MinerGoldRush::AiShouldCast(Team* side) {
  // A null side answers false before anything is read from it.
  return side && side->command != Team::ArmyCommand::GARRISON && side->CountAlive(UnitType::MINER) > 0;
}

void MinerGoldRush::OnCast() {
  SoundManager::PlayAtCamera("MinerGoldRush", 0.7f, false, 1, SoundManager::MixerGroup::UI);
}

}  // namespace game
