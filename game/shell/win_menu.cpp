/*
 * Reads the win screen's references from the data files by field name; each string has to match
 * the name stored there, while the behaviour comes from WinScreen.
 */
#include "game/shell/win_menu.h"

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

}  // namespace game
