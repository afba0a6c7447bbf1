// The campaign map's developer key starts the slot over in a developer build and nowhere else.
#include "game/levels/campaign_developer_keys.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/persist/player_prefs.h"
#include "engine/platform/application.h"
#include "engine/runtime/engine_services.h"
#include "engine/scene/scene_manager.h"
#include "game/levels/campaign_data.h"

namespace game {
namespace {

// A saved slot whose values differ from a fresh one, level 7 against 1 and 5 upgrade points
// against 0, so that a reset shows in each of them.
constexpr const char* kProgress =
    R"({"level":7,"difficulty":2,"upgradePoints":5,"time":123.5,"hasShownAttackTip":true,)"
    R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":4,)"
    R"("isTrackingTotalPlayTime":true,"totalTime":456.25,"upgrades":{"miner_bag":2}})";

// Only the developer build together with the R key may reset. The other two cases each take away
// one of these conditions and expect the progress untouched.
TEST(CampaignDeveloperKeys, ResetTheSlotOnlyInADeveloperBuild) {
  eng::InstallEngineServices();
  const bool wasEditor = eng::Application::isEditor();
  const struct {
    const char* what;
    bool developerBuild;
    eng::KeyCode key;
    bool reset;
  } cases[] = {
      {"release, R", false, eng::KeyCode::R, false},
      {"developer, another key", true, eng::KeyCode::N, false},
      {"developer, R", true, eng::KeyCode::R, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::UseInMemory();
    eng::SceneManager::Reset();
    CampaignData::ResetState();
    // With the modifiers marked as loaded, the test does not depend on a campaign template.
    CampaignData::modifiersLoaded = true;
    eng::PlayerPrefs::SetString(CampaignData::SaveKeyForSlot(0), kProgress);
    CampaignData::Load();
    ASSERT_EQ(CampaignData::level, 7);
    eng::Input::Reset();
    eng::Application::SetEditorForTest(c.developerBuild);
    // The tap is fed first and Update then takes it in as this frame's input, so both must come
    // before Poll.
    eng::InputFeed::KeyTap(c.key);
    eng::Input::Update();
    EXPECT_EQ(CampaignDeveloperKeys::Poll(), c.reset);
    EXPECT_EQ(CampaignData::level, c.reset ? 1 : 7);
    EXPECT_EQ(CampaignData::upgradePoints, c.reset ? 0 : 5);
    // Compares the stored text as well as the values in memory: a reset must also replace the
    // save, or the old progress would return at the next load.
    EXPECT_EQ(eng::PlayerPrefs::GetString(CampaignData::SaveKeyForSlot(0)) == kProgress, !c.reset);
    EXPECT_EQ(eng::SceneManager::activeSceneName() == "MapScene", c.reset);
  }
  // Input, build flag, world, scene and preferences are process-wide, so they are put back for the
  // tests that follow.
  eng::Input::Reset();
  eng::Application::SetEditorForTest(wasEditor);
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  CampaignData::ResetState();
  eng::PlayerPrefs::UseInMemory();
}

}  // namespace
}  // namespace game
