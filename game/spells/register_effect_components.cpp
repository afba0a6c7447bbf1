#include "game/spells/register_effect_components.h"

#include "engine/core/component_registry.h"
#include "game/spells/earthquake_effect.h"
#include "game/spells/lazer_beam.h"
#include "game/spells/lightning.h"
#include "game/spells/turret_power.h"

namespace game {

void RegisterEffectComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<Lightning>("Lightning");
  ComponentRegistry::Register<LineSubLightning>("LineSubLightning");
  ComponentRegistry::Register<EarthquakeEffect>("EarthquakeEffect");
  ComponentRegistry::Register<LazerBeam>("LazerBeam");
  // The turret spell drives the beam and the statue's turret.
  ComponentRegistry::Register<TurretPower>("TurretPower");
}

}  // namespace game
