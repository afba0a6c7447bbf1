#pragma once

namespace game {

// Installs the ad manager behind the battle's ad and analytics hooks.
void RegisterAdComponents();

}  // namespace game
