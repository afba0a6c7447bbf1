#include "app/siegeline/setup.h"

#include "engine/core/world.h"
#include "engine/render/sorting_layers.h"
#include "engine/runtime/engine_services.h"
#include "game/ads/register_ad_components.h"
#include "game/core/register_components.h"
#include "game/levels/register_level_components.h"
#include "game/persistence/register_persistence_components.h"
#include "game/shell/loom.h"
#include "game/shell/register_shell_components.h"
#include "game/store/register_store_components.h"
#include "game/units/register_unit_components.h"
#include "tools/sim_phone/simulated_ad_sdk.h"

void InitEngine(uint64_t seed) {
  eng::ResetEngine(seed, 0);
  static bool registered = false;
  if (!registered) {
    registered = true;
    game::RegisterCoreComponents();
    game::RegisterUnitComponents();
    game::RegisterLevelComponents();
    game::RegisterStoreComponents();
    game::RegisterPersistenceComponents();
    game::RegisterAdComponents();
    game::RegisterShellComponents();
    // The phone side the game talks to on this machine.
    eng::SimulatedAdSdk::Install();
  }
  // Back to front; the loading overlay covers everything.
  eng::SortingLayers::Set({"Background", "Default", "Stage", "Effects", "UI", "Loading"});
  // The main-thread dispatcher exists before any other thread can reach for it.
  game::Loom::Initialize();
}

void ShutdownEngine() { eng::World::Get().Clear(); }
