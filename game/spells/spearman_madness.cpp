/*
 * Loads the two boost numbers and, on cast, plays a camera sound followed by a random one at the
 * position of each living handle to a spearman; no unit's stats change here.
 */
#include "game/spells/spearman_madness.h"

#include "engine/core/field_reader.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void SpearmanMadness::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.Read("spearmanDamageIncrease", spearmanDamageIncrease);
  r.Read("spearmanAttackSpeedIncrease", spearmanAttackSpeedIncrease);
}

bool SpearmanMadness::AiShouldCast(Team* side) { return FrontIsEngaged(side, UnitType::SPEARMAN); }

void SpearmanMadness::OnCast() {
  SoundManager::PlayAtCamera("SpearmanMadness", 1, true, 1, SoundManager::MixerGroup::UI);
  for (const auto& ref : Side()->units) {
    Unit* u = ref.get();
    // The type must match exactly, so SPEARMAN_GOLD and SPEARMAN_ELITE stay silent.
    if (u && u->type == UnitType::SPEARMAN)
      SoundManager::PlayRandomSound("Rage", u->transform()->position(), 0.5f, true, 1,
                                    SoundManager::MixerGroup::DEFAULT);
  }
}

}  // namespace game
