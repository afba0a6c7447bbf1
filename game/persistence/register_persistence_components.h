#pragma once

namespace game {

// Registers the achievement popup and list by type name, installs the achievement store behind
// the battle's achievement hook and shows each first unlock in the popup.
void RegisterPersistenceComponents();

}  // namespace game
