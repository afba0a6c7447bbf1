// The store's developer keys act in a developer build and nowhere else.
#include "game/store/store_developer_keys.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/persist/player_prefs.h"
#include "engine/platform/application.h"
#include "game/store/shop_data.h"

namespace game {
namespace {

TEST(StoreDeveloperKeys, FreeGemsAndBoxesOnlyInADeveloperBuild) {
  // The flag is static and shared with other tests, so its value is kept and put back at the end.
  const bool wasEditor = eng::Application::isEditor();
  const struct {
    const char* what;
    bool developerBuild;
    eng::KeyCode key;
    int gems, boxes;
  } cases[] = {
      {"release, B", false, eng::KeyCode::B, 0, 0},
      {"release, G", false, eng::KeyCode::G, 0, 0},
      {"developer, B", true, eng::KeyCode::B, StoreDeveloperKeys::FREE_GEMS, 0},
      {"developer, G", true, eng::KeyCode::G, 0, StoreDeveloperKeys::FREE_BOXES},
      {"developer, another key", true, eng::KeyCode::H, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::UseInMemory();
    ShopData::Reset();
    // With an empty catalogue and fresh preferences a row starts from zero gems and boxes, so the
    // totals below are exactly what Poll gave.
    ShopData::UseCatalogue({});
    eng::Input::Reset();
    eng::Application::SetEditorForTest(c.developerBuild);
    eng::InputFeed::KeyTap(c.key);
    // The tap becomes visible to Poll through this update, so the order is tap, update, poll.
    eng::Input::Update();
    // Poll returns true exactly when something was given, which the expected amounts already tell.
    EXPECT_EQ(StoreDeveloperKeys::Poll(), c.gems > 0 || c.boxes > 0);
    EXPECT_EQ(ShopData::GetGems(), c.gems);
    EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), c.boxes);
  }
  eng::Input::Reset();
  eng::Application::SetEditorForTest(wasEditor);
  ShopData::Reset();
  eng::PlayerPrefs::UseInMemory();
}

#ifndef SIEGELINE_DEV_BUILD
// Compiled only when SIEGELINE_DEV_BUILD is not defined.
TEST(StoreDeveloperKeys, AReleaseBuildIsNoDeveloperBuild) { EXPECT_FALSE(eng::Application::isEditor()); }
#endif

}  // namespace
}  // namespace game
