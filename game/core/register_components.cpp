#include "game/core/register_components.h"

#include "engine/core/component_registry.h"
#include "game/core/barricade.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/hud_inventory.h"
#include "game/core/inventory_card.h"
#include "game/core/start_of_game_scroll.h"
#include "game/core/unit_queue_button.h"
#include "game/core/win_menu.h"
#include "game/core/match_end_services.h"
#include "game/shell/fade_out_in.h"
#include "game/shell/loading_screen.h"
#include "engine/scene/scene_manager.h"
#include "game/core/mine.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/health_bar.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "game/levels/tutorial_arrow.h"

namespace game {

void RegisterCoreComponents() {
  using eng::ComponentRegistry;
  // Match, teams and battlefield structures.
  ComponentRegistry::Register<GameController>("GameController");
  ComponentRegistry::Register<GamePool>("GamePool");
  ComponentRegistry::Register<SoundManager>("SoundManager");
  ComponentRegistry::Register<Statue>("Statue");
  ComponentRegistry::Register<Barricade>("Barricade");
  ComponentRegistry::Register<Mine>("Mine");
  ComponentRegistry::Register<HudController>("HudController");
  ComponentRegistry::Register<HudAddUnit>("HudAddUnit");
  ComponentRegistry::Register<HudInventory>("HudInventory"); ComponentRegistry::Register<InventoryCard>("InventoryCard");
  ComponentRegistry::Register<BaseLevel>("BaseLevel");
  ComponentRegistry::Register<TutorialArrow>("TutorialArrow");
  RegisterHudComponents();
  ComponentRegistry::Register<StartOfGameScroll>("StartOfGameScroll");
  RegisterMatchEndComponents();

  // Leaving the battle goes through the loading overlay unless the match end asks otherwise.
  GameController::sceneLoader = [](const std::string& scene, bool overlay, bool showLoadingImage) {
    if (overlay)
      LoadingScreen::LoadLevelAsync(scene, showLoadingImage, GameController::LOADING_MIN_TIME);
    else
      eng::SceneManager::LoadScene(scene);
  };
  MatchEndServices::startFade = [](eng::GameObject* fade) {
    if (auto* f = fade ? fade->GetComponent<FadeOutIn>() : nullptr) f->StartFadeOut();
  };
  // The armory's sounds: interface sounds at the camera.
  CampaignData::playSound = [](const std::string& key) {
    SoundManager::PlayRandomSound(key, SoundManager::CameraPosition(), 1, false, 1, SoundManager::MixerGroup::UI);
  };


  // Units, health bars and player control.
  ComponentRegistry::Register<Unit>("Unit");
  ComponentRegistry::Register<HealthBar>("HealthBar");
  ComponentRegistry::Register<UserInterface>("UserInterface");
}

}  // namespace game
