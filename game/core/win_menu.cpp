/*
 * Fills the object references of the win screen and the statue effect from scene data by field
 * name, and registers both component types under the names that data uses. A field added to either
 * class needs its own line here to be filled.
 */
#include "game/core/win_menu.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_reader.h"
#include "engine/ui/text.h"

namespace game {

void WinMenu::ReadFields(eng::FieldReader& r) {
  r.ReadRef("gemsText", gemsText);
  r.ReadRef("winMessageText", winMessageText);
  r.ReadRef("timeText", timeText);
  r.ReadRef("gemsEndlessText", gemsEndlessText);
  r.ReadRef("tournamentModeProfiles", tournamentModeProfiles);
  r.ReadRef("endlessBackground", endlessBackground);
  r.ReadRef("standardBackground", standardBackground);
}

void StatueDeath::ReadFields(eng::FieldReader& r) { r.ReadRef("statueParent", statueParent); }

void RegisterMatchEndComponents() {
  eng::ComponentRegistry::Register<WinMenu>("WinMenu");
  eng::ComponentRegistry::Register<StatueDeath>("StatueDeath");
}

}  // namespace game
