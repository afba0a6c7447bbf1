/*
 * Ties component names to their C++ types. The strings are keys shared with the unit templates, so
 * renaming a class must leave its string alone.
 */
#include "game/units/register_unit_components.h"

#include "engine/core/component_registry.h"
#include "game/units/giant.h"
#include "game/units/archer.h"
#include "game/units/arrow.h"
#include "game/units/miner.h"
#include "game/units/minion.h"
#include "game/units/ruruz.h"
#include "game/units/spear_upgrade_picker.h"
#include "game/units/spearman.h"
#include "game/units/swordsman.h"
#include "game/units/wizard.h"

namespace game {

// A template can only name a component that is registered, so a new type needs its own line here.
void RegisterUnitComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<Swordsman>("Swordsman");
  ComponentRegistry::Register<Miner>("Miner");
  ComponentRegistry::Register<Wizard>("Wizard");
  ComponentRegistry::Register<Minion>("Minion");
  ComponentRegistry::Register<Ruruz>("Ruruz");
  ComponentRegistry::Register<Giant>("Giant");
  ComponentRegistry::Register<GiantBoss>("GiantBoss");
  ComponentRegistry::Register<Spearman>("Spearman");
  // This one sits on the spear projectile, not on a unit.
  ComponentRegistry::Register<SpearUpgradePicker>("SpearUpgradePicker");
  ComponentRegistry::Register<Arrow>("Arrow");
  ComponentRegistry::Register<Archer>("Archer");
}

}  // namespace game
