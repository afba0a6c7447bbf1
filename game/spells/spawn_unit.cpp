#include "game/spells/spawn_unit.h"

#include "engine/core/field_reader.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void SpawnUnit::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.ReadEnum("unitToSpawn", unitToSpawn, UnitTypeNames());
  r.Read("isSelectable", isSelectable);
  r.ReadRecord("overrides", overrides, [](const eng::FieldReader& o) { return ReadUnitOverrides(o, true); });
  // The record dresses the unit this spell brings, whatever type it names.
  overrides.unit = unitToSpawn;
}

void SpawnUnit::OnCast() {
  if (Unit* u = Side()->Spawn(unitToSpawn, true, &overrides)) u->isSelectable = isSelectable;
}

}  // namespace game
