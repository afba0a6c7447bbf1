/*
 * Switches a projectile between its spear models by activating one and deactivating the others.
 */
#include "game/units/spear_upgrade_picker.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void SpearUpgradePicker::ReadFields(eng::FieldReader& r) { r.ReadRefs("spears", spears); }

void SpearUpgradePicker::SetSpear(int index) {
  // An empty reference counts as missing too. Returning before the loop keeps a bad index from
  // hiding every model.
  if (index < 0 || static_cast<size_t>(index) >= spears.size() || !spears[static_cast<size_t>(index)]) {
    if (!reportedShortList_)
      eng::LogError("{}: SpearUpgradePicker has no spear model {} (member spears holds {})", gameObject()->name(),
                    index, spears.size());
    reportedShortList_ = true;
    return;
  }
  for (size_t i = 0; i < spears.size(); ++i)
    if (eng::GameObject* s = spears[i].get()) s->SetActive(i == static_cast<size_t>(index));
}

}  // namespace game
