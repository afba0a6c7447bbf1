// The statue destruction effect's editor fields.
#include "game/core/statue_death.h"

#include "engine/core/field_reader.h"
#include "engine/core/transform.h"

namespace game {

void StatueDeath::ReadFields(eng::FieldReader& r) { r.ReadRef("statueParent", statueParent); }

}  // namespace game
