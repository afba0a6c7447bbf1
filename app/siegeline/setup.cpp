#include "app/siegeline/setup.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

void InitEngine(uint64_t seed) {
  eng::Engine::Reset(seed, 0);
  eng::Resources::Install();
  eng::SceneManager::Install();
}
