#pragma once
// Registers every game library's components and installs their hooks into the battle, as the
// app does at start-up.
#include "game/ads/register_ad_components.h"
#include "game/core/register_components.h"
#include "game/levels/register_level_components.h"
#include "game/persistence/register_persistence_components.h"
#include "game/shell/register_shell_components.h"
#include "game/store/register_store_components.h"
#include "game/units/register_unit_components.h"

namespace game {

// The libraries on top of the battle.
inline void RegisterModeLibraries() {
  RegisterLevelComponents();
  RegisterStoreComponents();
  RegisterPersistenceComponents();
  RegisterAdComponents();
  RegisterShellComponents();
}

inline void RegisterGameLibraries() {
  RegisterCoreComponents();
  RegisterUnitComponents();
  RegisterModeLibraries();
}

}  // namespace game
