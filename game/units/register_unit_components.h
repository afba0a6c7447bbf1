#pragma once

namespace game {

// The unit types' components, by the names the unit templates give them.
void RegisterUnitComponents();

}  // namespace game
