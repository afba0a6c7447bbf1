#include "game/shell/register_shell_components.h"

#include "engine/core/component_registry.h"
#include "game/shell/fade_out_in.h"
#include "game/shell/loading_screen.h"
#include "game/shell/loom.h"

namespace game {

void RegisterShellComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<Loom>("Loom");
  ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  ComponentRegistry::Register<FadeOutIn>("FadeOutIn");
}

}  // namespace game
