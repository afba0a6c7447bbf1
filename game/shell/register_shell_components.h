#pragma once

namespace game {

// Registers the dispatcher, the loading overlay, the fader and the battle menus by type name for
// the data files, and installs the loading overlay and the fader behind the match end.
void RegisterShellComponents();

}  // namespace game
