#pragma once

namespace game {

// Registers the level scripts' components by type name and installs the level script and the
// campaign data behind the battle's level and campaign seams.
void RegisterLevelComponents();

}  // namespace game
