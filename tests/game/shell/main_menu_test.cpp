// The main menu scene as data lays it out: the start-up bar counts to 100 % and the menu is
// revealed once per process, each button loads its scene, and the purchase marker.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/platform/application.h"
#include "engine/core/game_object.h"
#include "engine/l10n/localization.h"
#include "engine/persist/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/main_menu.h"
#include "game/shell/sound_settings.h"
#include "game/store/register_store_components.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

// Drives the start scene frame by frame and reads the result off objects under its Canvas, looked
// up by path. The fixture clears the process-wide state that outlives a scene load (LoadingScreen,
// Loom, MainMenu, SoundSettings, preferences), so a test begins like a fresh process, and loading
// StartScene again within a test stands for coming back to the menu.
// LoadingScreen::loadingComplete decides between the counting start-up view and the menu at once;
// tests that only need the menu set it before loading. A scene load must be followed by at least
// one Step() before the helpers see what the menu made of it.
class MainMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because it resets the Application and the engine; the language
    // chosen below has to come after that reset.
    ShellTest::SetUp();
    RegisterStoreComponents();
    eng::PlayerPrefs::UseInMemory();
    SoundSettings::ResetState();
    MainMenu::ResetState();
    eng::Application::SetSystemLanguage("English");
  }
  void TearDown() override {
    // Menu and language state are static and would carry over into the next test of the same
    // process. They are put back before the base class clears the world.
    MainMenu::ResetState();
    eng::Application::ClearSystemLanguageOverride();
    eng::Localization::ResetForTest();
    ShellTest::TearDown();
  }

  static eng::GameObject* At(const std::string& path) {
    // Paths are relative to the Canvas transform. The lookup has to reach inactive objects too,
    // since the tests ask about LoadingView after it was hidden.
    eng::Transform* t = eng::GameObject::Find("Canvas")->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static std::string Progress() { return At("LoadingView/ProgressText")->GetComponent<eng::Text>()->text(); }
  static bool Shown(const std::string& path) { return At(path)->activeInHierarchy(); }
  // Invokes the click event directly, without pointer input, so neither raycasts nor the button's
  // interactable state play a part.
  static void Press(const std::string& button) { At("MainView/" + button)->GetComponent<eng::Button>()->onClick.Invoke(); }

  // Frames until the menu is revealed (at most a limit, so a hang fails instead of spinning).
  static int FramesUntilRevealed(int limit = 2000) {
    // The step comes before the check, so the smallest result is 1, and a view that was hidden
    // from the start also gives 1. A result of -1 means the limit ran out; the default of 2000
    // frames is about 33 s of game time.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (!Shown("LoadingView")) return i;
    }
    return -1;
  }
};

TEST_F(MainMenuTest, StartUpCountsToAHundredPercentThenRevealsTheMenuOncePerProcess) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step();
  EXPECT_TRUE(Shown("LoadingView"));
  // The first frame already shows 1%, which leaves 99 waits of three frames each: the bar fills
  // around frame 298. The 296 frames below end at frame 297, just short of it, and two more reach
  // frame 299, which leaves one frame for rounding.
  EXPECT_EQ(Progress(), "1%");
  EXPECT_FALSE(LoadingScreen::loadingComplete);
  // 99 more steps of 0.05 s: 4.95 s. Just before, the bar is not full.
  Step(296);
  EXPECT_NE(Progress(), "100%");
  Step(2);
  EXPECT_EQ(Progress(), "100%");
  EXPECT_FLOAT_EQ(At("LoadingView/Bar/Fill")->GetComponent<eng::Image>()->fillAmount(), 1);
  EXPECT_TRUE(LoadingScreen::loadingComplete);
  EXPECT_TRUE(Loom::initialized());
  const int reveal = FramesUntilRevealed();
  ASSERT_GT(reveal, 0);
  // 0.6 s is 36 frames at 60 per second; the other four are slack for starting the reveal and
  // hiding the view.
  EXPECT_LE(reveal, 40) << "the reveal plays its 0.6 s and hides the start-up view";
  EXPECT_TRUE(Shown("MainView"));

  // Coming back from a mode: the menu at once, no second count.
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step();
  EXPECT_FALSE(Shown("LoadingView"));
  EXPECT_TRUE(Shown("MainView"));
  // The count writes 1% on its first frame, so a text still at 0% shows that no count started in
  // the reloaded scene.
  EXPECT_EQ(Progress(), "0%");
}

TEST_F(MainMenuTest, AStartUpViewWithoutItsRevealStillRevealsTheMenu) {
  const struct {
    const char* what;
    bool removeAnimator;
  } cases[] = {{"animator without the reveal state", false}, {"no animator at all", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves this flag true. Without clearing it the second load would skip the
    // start-up view, FramesUntilRevealed() would return 1, and the case would pass without testing
    // anything.
    LoadingScreen::loadingComplete = false;
    ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
    auto* animator = At("LoadingView")->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    // The animator is changed between the load and the first frame, so the whole count and the
    // reveal run with the altered view.
    if (c.removeAnimator) {
      eng::Destroy(animator);
    } else {
      animator->set_controller(eng::AnimatorController::LoadFromText(
          R"({"states": [{"name": "Idle", "length": 1, "loop": true}]})", "NoReveal"));
    }
    const int frames = FramesUntilRevealed();
    ASSERT_GT(frames, 0) << "the start-up view never hides";
    // 300 frames cover the 5 s count and 40 the reveal, the same allowance as with the real
    // animation; a missing reveal must not cost extra waiting.
    EXPECT_LE(frames, 300 + 40);
    EXPECT_TRUE(Shown("MainView"));
  }
}

TEST_F(MainMenuTest, EachButtonLoadsItsSceneBehindTheLoadingScreen) {
  const struct {
    const char* button;
    const char* scene;
    bool overlay;
  } cases[] = {
      {"PlayButton", "CampaignScene", false},        {"SagaButton", "SagaScene", true},
      {"EndlessUndeadButton", "EndlessUndeadScene", true}, {"TournamentButton", "TournamentScene", true},
      {"AchievementsButton", "AchievementsScene", false}, {"StoreButton", "ShopScene", false},
      {"PurchaseButton", "ShopScene", false},       {"SkinButton", "ShopScene", false},
      {"GuideButton", "GuideScene", false},
  };
  LoadingScreen::loadingComplete = true;  // the start-up ran already
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
    Step();
    Press(c.button);
    Step();
    // An overlay that exists but is inactive counts as not shown, and so does a missing instance.
    const bool overlay = LoadingScreen::instance && LoadingScreen::instance->gameObject()->activeInHierarchy();
    EXPECT_EQ(overlay, c.overlay);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), "StartScene") << "not before the minimum time";
    // The load waits for a minimum time after the press. Twenty more frames, a third of a second,
    // are enough for it to pass and the new scene to become active.
    Step(20);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), c.scene);
    Step(2);
  }
}

TEST_F(MainMenuTest, PurchaseHidesItsMarkerForTheRestOfTheRun) {
  LoadingScreen::loadingComplete = true;
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step();
  EXPECT_TRUE(Shown("MainView/PurchaseButton/RedDot"));
  Press("PurchaseButton");
  // Checked without a frame in between: the marker goes in the click handler itself, not on a
  // later update.
  EXPECT_FALSE(Shown("MainView/PurchaseButton/RedDot"));
  // Lets the shop load that the press started finish, so that it cannot replace the StartScene
  // loaded next.
  Step(20);
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step();
  // The reloaded scene has a new marker object, so its hidden state can only come from what
  // MainMenu remembers statically.
  EXPECT_FALSE(Shown("MainView/PurchaseButton/RedDot"));
  MainMenu::ResetState();  // a new process
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step();
  EXPECT_TRUE(Shown("MainView/PurchaseButton/RedDot"));
}

// Needs no world or scene, hence a plain TEST. The table fixes the fallbacks: an encoding suffix
// is ignored, Portuguese of either region becomes the Brazilian text, "zh" without a region
// becomes Simplified, the region in fr_CA does not matter, and languages without a translation
// (hi_IN, nb_NO) as well as the "C" locale end in English.
TEST(MainMenuLanguage, SystemLanguageToDisplayLanguage) {
  const struct {
    const char* locale;
    const char* display;
  } cases[] = {
      {"pt_BR.UTF-8", "Portuguese (Brazil)"}, {"pt_PT", "Portuguese (Brazil)"}, {"hi_IN", "English"},
      {"zh_CN", "Chinese (Simplified)"},      {"zh", "Chinese (Simplified)"},     {"zh_TW", "Chinese (Traditional)"},
      {"de_DE", "German"},                    {"fr_CA", "French"},                {"C", "English"},
      {"nb_NO", "English"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainMenu::DisplayLanguageFor(eng::Application::SystemLanguageFromLocale(c.locale)), c.display) << c.locale;
}

}  // namespace
}  // namespace game::testing
