#pragma once

namespace game {

// The battlefield effects' components (lightning, ground cracks, damage numbers, blood and the
// shared particle systems), by the names the effect templates give them.
void RegisterEffectComponents();

}  // namespace game
