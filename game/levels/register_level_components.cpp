/*
 * Connects the level code to the battle core: component types by name first, then the level script
 * factory, the progress adapter and the interface sound hook. These are process-wide
 * registrations, so this has to run before code that depends on them.
 */
#include "game/levels/register_level_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "game/core/campaign_progress.h"
#include "game/core/sound_manager.h"
#include "game/levels/campaign_data.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data_progress.h"
#include "game/levels/tutorial_arrow.h"

namespace game {

void RegisterLevelComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<BaseLevel>("BaseLevel");
  ComponentRegistry::Register<TutorialArrow>("TutorialArrow");
  ComponentRegistry::Register<CampaignData>("CampaignData");

  LevelScript::addDefault = [](eng::GameObject* object, const std::string& levelName) -> LevelScript* {
    auto* level = object->AddComponent<BaseLevel>();
    // Set once the component exists, so code running inside AddComponent does not see the name
    // yet.
    level->levelName = levelName;
    return level;
  };
  CampaignProgress::Install(&CampaignDataProgress());
  // The armory's sounds: interface sounds at the camera.
  CampaignData::playSound = [](const std::string& key) {
    SoundManager::PlayAtCamera(key, 1, false, 1, SoundManager::MixerGroup::UI);
  };
}

}  // namespace game
