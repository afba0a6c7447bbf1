#include "game/spells/spell.h"

#include "engine/core/field_reader.h"

namespace game {

void Spell::ReadFields(eng::FieldReader& r) { r.ReadEnum("item", item, ItemTypeNames()); }

}  // namespace game
