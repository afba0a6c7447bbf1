/*
 * Loads the two rage figures from data and, on cast, makes the side's sword infantry shout;
 * nothing here changes a unit's own stats.
 */
#include "game/spells/swordsman_rage.h"

#include "engine/core/field_reader.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void SwordsmanRage::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.Read("swordsmanDamageIncrease", swordsmanDamageIncrease);
  r.Read("swordsmanAttackSpeedIncrease", swordsmanAttackSpeedIncrease);
}

bool SwordsmanRage::AiShouldCast(Team* side) { return FrontIsEngaged(side, UnitType::SWORDSMAN); }

void SwordsmanRage::OnCast() {
  for (const auto& ref : Side()->units) {
    Unit* u = ref.get();
    // Generals shout as well, while the computer's casting test names SWORDSMAN alone.
    if (u && (u->type == UnitType::SWORDSMAN || u->type == UnitType::SWORDSMAN_GENERAL))
      SoundManager::PlayRandomSound("Rage", u->transform()->position(), 0.7f, true, 10,
                                    SoundManager::MixerGroup::DEFAULT);
  }
}

}  // namespace game
