/*
 * Turns two key presses into free gems and loot boxes; each key is tested on its own, so pressing
 * both in one frame grants both.
 */
#include "game/store/store_developer_keys.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/store/shop_data.h"

namespace game {

bool StoreDeveloperKeys::Poll() {
  if (!eng::Application::isEditor()) return false;
  bool acted = false;
  if (eng::Input::GetKeyDown(eng::KeyCode::B)) {
    ShopData::GiveGems(FREE_GEMS, "test", true, nullptr);
    acted = true;
  }
  if (eng::Input::GetKeyDown(eng::KeyCode::G)) {
    ShopData::GiveItem(ItemType::BASIC_LOOT_BOX, FREE_BOXES, true);
    acted = true;
  }
  return acted;
}

}  // namespace game
