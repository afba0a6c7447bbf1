/*
 * Turns one JSON record into a UnitOverrides value, starting from the struct's defaults and
 * reading member by member through the field reader. The unit type is read first because a skin
 * given only by name takes its kind from it. A skin of the wrong JSON kind is reported through the
 * reader.
 */
#include "game/core/unit_overrides.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"

namespace game {

UnitOverrides ReadUnitOverrides(const eng::FieldReader& r, bool warnUnknown) {
  UnitOverrides o;
  r.ReadEnum("unit", o.unit, UnitTypeNames());
  r.Read("slot_helm", o.slot_helm);
  r.Read("slot_weapon", o.slot_weapon);
  r.Read("slot_quiver", o.slot_quiver);
  r.Read("slot_bag", o.slot_bag);
  r.Read("slot_arrow", o.slot_arrow);
  r.Read("damageMultiplier", o.damageMultiplier);
  r.Read("healthMultiplier", o.healthMultiplier);
  r.Read("minerBagSizeMultiplier", o.minerBagSizeMultiplier);
  r.Read("minerMiningRateMultiplier", o.minerMiningRateMultiplier);
  if (r.Has("skin")) {
    // A skin asset by name (its kind follows the unit), a whole skin record, or null for none.
    const nlohmann::json& s = r.Raw("skin");
    if (s.is_string()) {
      Skin skin;
      skin.name = s.get<std::string>();
      // When the type has no matching skin kind, skin.unit keeps its default.
      if (auto unit = Skin::FromUnitType(o.unit)) skin.unit = *unit;
      o.skin = std::move(skin);
    } else if (s.is_object()) {
      o.skin = Skin::FromJson(s, r.file(), r.Where("skin"));
    } else if (!s.is_null()) {
      r.Fail("skin", "expected a skin name or a skin object, found " + eng::FieldReader::KindOf(s));
    }
  }
  r.Read("skinUpgradeLevel", o.skinUpgradeLevel);
  r.Read("isBoss", o.isBoss);
  r.Read("scaleModifier", o.scaleModifier);
  r.Read("runOverrideModifier", o.runOverrideModifier);
  r.Read("attackSpeedModifier", o.attackSpeedModifier);
  // Has to follow the last read, or members not yet read would be reported as unknown.
  if (warnUnknown) r.WarnUnread();
  return o;
}

}  // namespace game
