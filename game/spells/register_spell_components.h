#pragma once
// Registers the component classes of the spell templates.
namespace game {

void RegisterSpellComponents();

}  // namespace game
