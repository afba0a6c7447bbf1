#pragma once

namespace game {

// Registers the dispatcher, the loading overlay and the fader by type name for the data files.
void RegisterShellComponents();

}  // namespace game
