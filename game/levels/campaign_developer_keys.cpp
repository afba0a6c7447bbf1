/*
 * Resets the campaign before asking for the map scene, so the scene that loads finds the new
 * campaign's state.
 */
#include "game/levels/campaign_developer_keys.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_manager.h"
#include "game/levels/campaign_data.h"

namespace game {

bool CampaignDeveloperKeys::Poll() {
  if (!eng::Application::isEditor() || !eng::Input::GetKeyDown(eng::KeyCode::R)) return false;
  CampaignData::Reset();
  eng::SceneManager::LoadScene("MapScene");
  return true;
}

}  // namespace game
