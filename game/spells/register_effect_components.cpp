/*
 * Ties the effect components to the names that templates use for them, and connects units to the
 * damage and heal numbers. Both happen in one call, so running it also sets the hook on Unit.
 */
#include "game/spells/register_effect_components.h"

#include "engine/core/component_registry.h"
#include "game/core/unit.h"
#include "game/spells/battlefield_effects.h"
#include "game/spells/earthquake_effect.h"
#include "game/spells/health_tick.h"
#include "game/spells/lazer_beam.h"
#include "game/spells/lightning.h"
#include "game/spells/turret_power.h"

namespace game {

void RegisterEffectComponents() {
  using eng::ComponentRegistry;
  // The string is the lookup key, separate from the C++ class name: renaming a class must leave
  // its string alone, or templates naming it no longer match.
  ComponentRegistry::Register<Lightning>("Lightning");
  ComponentRegistry::Register<LineSubLightning>("LineSubLightning");
  ComponentRegistry::Register<EarthquakeEffect>("EarthquakeEffect");
  ComponentRegistry::Register<LazerBeam>("LazerBeam");
  // Damage and heal numbers.
  ComponentRegistry::Register<HealthTick>("HealthTick");
  // Units reach the numbers through this static hook; the assignment replaces whatever handler it
  // held before.
  Unit::onHealthTick = &HealthTick::Show;
  ComponentRegistry::Register<DirectionalBlood>("DirectionalBlood");
  ComponentRegistry::Register<StarEffect>("StarEffect");
  ComponentRegistry::Register<GutSpinner>("GutSpinner");
  ComponentRegistry::Register<StoneParticleSystem>("StoneParticleSystem");
  ComponentRegistry::Register<GroundSlam>("GroundSlam");
  ComponentRegistry::Register<ExplosionScorch>("ExplosionScorch");
  ComponentRegistry::Register<Blood>("Blood");
  ComponentRegistry::Register<Rain>("Rain");
  // The turret spell drives the beam and the statue's turret.
  ComponentRegistry::Register<TurretPower>("TurretPower");
}

}  // namespace game
