/*
 * Fills the engine's component registry with the classes a battle is built from. Most are
 * registered directly, one call per class, while the HUD, effect and spell groups are delegated to
 * functions of their own. The registry is shared by the program, so nothing is returned or kept
 * here.
 */
#include "game/core/register_components.h"

#include "engine/core/component_registry.h"
#include "game/core/barricade.h"
#include "game/core/depth_sorting.h"
#include "game/core/enemy_pointer.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/health_bar.h"
#include "game/core/archer_controls.h"
#include "game/core/controls.h"
#include "game/core/effect_button.h"
#include "game/core/hud_controller.h"
#include "game/core/hud_inventory.h"
#include "game/core/mine.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/statue_death.h"
#include "game/core/timed_hide.h"
#include "game/core/unit.h"
#include "game/core/unit_queue_button.h"
#include "game/core/user_interface.h"
#include "game/spells/register_effect_components.h"
#include "game/spells/register_spell_components.h"

namespace game {

// Each call ties a class to the text that data uses for it. The text is written by hand beside the
// class: renaming the class leaves data files working as long as the text stays, while changing
// the text cuts off the files that still use the old one.
void RegisterCoreComponents() {
  using eng::ComponentRegistry;
  // Match, teams and battlefield structures.
  ComponentRegistry::Register<GameController>("GameController");
  ComponentRegistry::Register<GamePool>("GamePool");
  ComponentRegistry::Register<SoundManager>("SoundManager");
  ComponentRegistry::Register<Statue>("Statue");
  // Registered apart from Statue, so data chooses between the two by name.
  ComponentRegistry::Register<MainStatue>("MainStatue");
  ComponentRegistry::Register<CorrectDepth>("CorrectDepth");
  ComponentRegistry::Register<SortingOrder>("SortingOrder");
  ComponentRegistry::Register<Barricade>("Barricade");
  ComponentRegistry::Register<Mine>("Mine");
  ComponentRegistry::Register<HudController>("HudController");
  ComponentRegistry::Register<Controls>("Controls");
  ComponentRegistry::Register<ArcherControls>("ArcherControls");
  ComponentRegistry::Register<EffectButton>("EffectButton");
  ComponentRegistry::Register<HudAddUnit>("HudAddUnit");
  ComponentRegistry::Register<HudInventory>("HudInventory");
  // Further HUD classes are added by this function, so one that is not in this list may be
  // registered there.
  RegisterHudComponents();
  ComponentRegistry::Register<StatueDeath>("StatueDeath");
  ComponentRegistry::Register<EnemyPointer>("EnemyPointer");
  // This name and the next differ by their ending alone and stand for two separate classes.
  ComponentRegistry::Register<SetInActiveAfterTimeOnDemand>("SetInActiveAfterTimeOnDemand");
  ComponentRegistry::Register<SetInActiveAfterTime>("SetInActiveAfterTime");

  // Units, health bars and player control.
  ComponentRegistry::Register<Unit>("Unit");
  ComponentRegistry::Register<HealthBar>("HealthBar");
  ComponentRegistry::Register<UserInterface>("UserInterface");

  // Battlefield effects.
  RegisterEffectComponents();

  // The spell templates' classes.
  RegisterSpellComponents();
}

}  // namespace game
