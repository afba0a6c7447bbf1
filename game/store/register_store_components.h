#pragma once

namespace game {

// Registers the store's components by type name and installs the skins and the inventory
// behind the battle's store hooks.
void RegisterStoreComponents();

}  // namespace game
