#pragma once
// A battle scene to look at the spells' and effects' pictures: on the player's side, an arrow
// rain (when its spell template exists), the statue turret beaming at an enemy in front of it
// and a lightning strike that keeps flickering. For the developer screenshot and the picture
// tests; a battle never calls it by itself.
namespace game {

// Needs a running match. True when the turret and the lightning are set up.
bool StageEffectsShowcase();

}  // namespace game
