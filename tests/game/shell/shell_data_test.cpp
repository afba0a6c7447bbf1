// The scenes and templates the shell loads: each builds, with the parts the code expects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/shell/fade_out_in.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

using ShellDataTest = ShellTest;

// Loads the shell's scenes and templates from their data and checks that the parts other code
// looks up are there. Scenes are loaded one after another in the same world and run for a frame,
// so their components start as well; the templates are inspected as loaded, without being
// instantiated. The fixture's log sink gathers reported errors across a whole test, and an empty
// log at the end stands for all scenes visited.
TEST_F(ShellDataTest, EveryMenuSceneLoadsWithAMainCameraAndACanvas) {
  const char* scenes[] = {"StartScene",      "CampaignScene",     "MapScene",           "ArmoryScene",
                          "ShopScene",       "SagaScene",         "EndlessUndeadScene", "EndlessUndeadPlay",
                          "TournamentScene", "AchievementsScene", "GuideScene",         "EndOfGameScene"};
  for (const char* name : scenes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(eng::SceneManager::LoadScene(name));
    EXPECT_EQ(eng::SceneManager::activeSceneName(), name);
    // One frame lets the components start, where a reference missing from the data would show up
    // as a logged error.
    Step();
    EXPECT_NE(eng::Camera::main(), nullptr);
    EXPECT_NE(eng::FindObjectOfType<eng::Canvas>(), nullptr);
  }
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(log_->Errors().empty()) << log_->Errors().front();
}

TEST_F(ShellDataTest, TheOverlayAndFaderTemplatesCarryTheirComponents) {
  eng::GameObject* overlay = eng::Resources::Load("Prefab/LoadingScreen");
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->GetComponent<LoadingScreen>(), nullptr);
  EXPECT_NE(overlay->GetComponent<eng::Canvas>(), nullptr);

  eng::GameObject* fader = eng::Resources::Load("Prefab/FadeOutIn");
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->tag(), "Fade");
  auto* fade = fader->GetComponent<FadeOutIn>();
  // Asserted rather than expected, because the next check dereferences it.
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->fadingOut);
  EXPECT_NE(fader->GetComponentInChildren<eng::CanvasGroup>(true), nullptr);
  EXPECT_TRUE(log_->Errors().empty());
}

}  // namespace
}  // namespace game::testing
