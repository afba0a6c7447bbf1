#include "game/spells/register_effect_components.h"

#include "engine/core/component_registry.h"
#include "game/spells/earthquake_effect.h"
#include "game/spells/lightning.h"

namespace game {

void RegisterEffectComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<Lightning>("Lightning");
  ComponentRegistry::Register<LineSubLightning>("LineSubLightning");
  ComponentRegistry::Register<EarthquakeEffect>("EarthquakeEffect");
}

}  // namespace game
