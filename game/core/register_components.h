#pragma once

namespace game {

// Registers the battle core's components by type name, so data files can name them.
void RegisterCoreComponents();

}  // namespace game
