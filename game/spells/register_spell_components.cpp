/*
 * Ties the base spell and its kinds to the names that spell templates use. The visual effects have
 * their own registration function, so calling this one does not cover them.
 */
#include "game/spells/register_spell_components.h"

#include "engine/core/component_registry.h"
#include "game/spells/arrow_rain.h"
#include "game/spells/lightning_storm.h"
#include "game/spells/marker_spells.h"
#include "game/spells/miner_gold_rush.h"
#include "game/spells/raise_gold.h"
#include "game/spells/spawn_unit.h"
#include "game/spells/spearman_madness.h"
#include "game/spells/spell.h"
#include "game/spells/summon_spells.h"
#include "game/spells/swordsman_rage.h"

namespace game {

void RegisterSpellComponents() {
  using eng::ComponentRegistry;
  // The base class can be used as it is: its OnCast is empty, so such a spell just sits in its
  // side's spells until its time is over.
  ComponentRegistry::Register<Spell>("Spell");
  ComponentRegistry::Register<MinerGoldRush>("MinerGoldRush");
  ComponentRegistry::Register<SwordsmanRage>("SwordsmanRage");
  ComponentRegistry::Register<SpearmanMadness>("SpearmanMadness");
  ComponentRegistry::Register<SummonGoldenSpearman>("SummonGoldenSpearman");
  ComponentRegistry::Register<SummonElite>("SummonElite");
  ComponentRegistry::Register<SummonGiant>("SummonGiant");
  ComponentRegistry::Register<TrainingHaste>("TrainingHaste");
  // This class and HealSpell add no behaviour to the base; the item read from the template is what
  // keys them in the side's spells.
  ComponentRegistry::Register<LightningStorm>("LightningStorm");
  ComponentRegistry::Register<HealSpell>("HealSpell");
  ComponentRegistry::Register<ArrowRain>("ArrowRain");
  ComponentRegistry::Register<RaiseGold>("RaiseGold");
  ComponentRegistry::Register<SpawnUnit>("SpawnUnit");
}

}  // namespace game
