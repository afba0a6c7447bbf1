#pragma once
// Everything the game keeps in static state, back to a fresh process: the battle fixtures
// call it before they build their world.
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/sound_manager.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/store/skin_data.h"

namespace game::testing {

inline void ResetGameState() {
  GamePool::ResetAll();
  SoundManager::ResetAll();
  CampaignData::ResetState();
  SkinData::Reset();
  AchievementStore::ResetState();
  AchievementPopup::ResetState();
  GameController::instance = nullptr;
  HudController::instance = nullptr;
  UserInterface::instance = nullptr;
  BaseLevel::instance = nullptr;
  Unit::lastHealthRegenTime = 0;
  Unit::healthBarTemplate = nullptr;
}

}  // namespace game::testing
