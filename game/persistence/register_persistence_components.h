#pragma once

namespace game {

// Installs the achievement store behind the battle's achievement hook.
void RegisterPersistenceComponents();

}  // namespace game
