#pragma once
// Per-unit changes a level applies when it spawns a unit of a type: equipment attachments,
// stat multipliers, a skin, boss status and size or speed modifiers.
#include <optional>
#include <string>

#include "game/core/unit_type.h"
#include "game/core/skin.h"

namespace eng {
class FieldReader;
}

namespace game {

struct UnitOverrides {
  UnitType unit = UnitType::MINION;  // the type the record applies to

  // Attachment names put into these skeleton slots; empty leaves the slot alone.
  std::string slot_helm, slot_weapon, slot_quiver, slot_bag, slot_arrow;

  float damageMultiplier = 1;
  float healthMultiplier = 1;
  // Only for MINER.
  float minerBagSizeMultiplier = 1;
  float minerMiningRateMultiplier = 1;

  std::optional<Skin> skin;  // none: the unit keeps its own look
  int skinUpgradeLevel = 0;

  bool isBoss = false;  // ignores stun and freeze

  // The setters these go to ignore 0.
  float scaleModifier = 0;
  float runOverrideModifier = 1;
  float attackSpeedModifier = 1;

  friend bool operator==(const UnitOverrides&, const UnitOverrides&) = default;
};

// A record as level data and spell templates write it: the unit type, slots, multipliers, a
// skin (a name, a whole skin record or null), boss status and modifiers. Members it does not
// know are warned of when asked.
UnitOverrides ReadUnitOverrides(const eng::FieldReader& r, bool warnUnknown);

}  // namespace game
