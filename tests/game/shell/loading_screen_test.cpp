// Scene changes behind the loading overlay: the minimum time in real time, the overlay's
// lifetime, requests made while a load runs, and showing the overlay by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

// A menu component of the scene being left, to run a loading sequence on.
class MenuStub : public eng::Component {
 public:
  ENG_COMPONENT(MenuStub)
};

// Records the name of each loaded scene in loaded_ through a listener. SetUp loads StartScene and
// then empties the list, so a test sees only the loads it causes itself.
class LoadingScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LoadingScreen::loadingComplete = true;  // the main menu's start-up ran: it leaves the clock alone
    listener_ = eng::SceneManager::AddSceneLoadedListener([this](const std::string& s) { loaded_.push_back(s); });
    ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
    loaded_.clear();
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    eng::SceneManager::RemoveSceneLoadedListener(listener_);
    ShellTest::TearDown();
  }

  static eng::GameObject* Overlay() {
    LoadingScreen* s = LoadingScreen::instance.get();
    return s ? s->gameObject() : nullptr;
  }
  static bool OverlayShown() { return Overlay() && Overlay()->activeInHierarchy(); }
  // Counts hidden overlays too. The overlay is switched off between loads rather than destroyed,
  // so a count of active ones could miss a duplicate.
  static int OverlayCount() { return static_cast<int>(eng::FindObjectsOfType<LoadingScreen>(true).size()); }
  static MenuStub* Menu() { return eng::GameObject::Create("Menu")->AddComponent<MenuStub>(); }

  std::vector<std::string> loaded_;
  int listener_ = 0;
};

// Brackets the switch between two frames: elapsed real time must exceed the minimum on the frame
// of the switch and must not yet exceed it one frame earlier. With a minimum of 0 only the first
// frame fits, as the time before it is 0 and the time after it is above 0.
TEST_F(LoadingScreenTest, TheNewSceneWaitsForTheMinimumRealTimeThenTheOverlayHides) {
  const struct {
    const char* what;
    float timeScale;
    float minimum;
    float dt;
  } cases[] = {
      {"quarter second at 60 fps", 1, 0.25f, 1.f / 60},
      {"from a paused menu", 0, 0.25f, 1.f / 60},
      {"half a second at 10 fps, slow motion", 0.25f, 0.5f, 0.1f},
      {"no minimum: as soon as loaded", 1, 0, 1.f / 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case ended in MapScene. Going back makes previousLevel predictable, and the
    // list is cleared afterwards because this load is recorded as well.
    ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
    Step();
    loaded_.clear();
    eng::Time::set_timeScale(c.timeScale);

    // No frame passes between this reading and the request, so loadStartTime must be the same
    // value.
    const double start = eng::Time::unscaledTimeAsDouble();
    LoadingScreen::LoadLevelAsync("MapScene", true, c.minimum);
    ASSERT_TRUE(OverlayShown());
    eng::GameObject* overlay = Overlay();
    EXPECT_EQ(LoadingScreen::previousLevel, "StartScene");
    EXPECT_DOUBLE_EQ(LoadingScreen::loadStartTime, start);

    int switched = -1;
    double before = 0;  // elapsed real time at the frame before the switch
    // The limit of 200 frames turns a load that never finishes into a failed assertion below
    // instead of an endless loop.
    for (int frame = 1; frame <= 200 && switched < 0; ++frame) {
      const double prev = eng::Time::unscaledTimeAsDouble() - start;
      Step(1, c.dt);
      if (eng::SceneManager::activeSceneName() == "MapScene") {
        switched = frame;
        before = prev;
        break;
      }
      EXPECT_TRUE(OverlayShown()) << "frame " << frame;
      // Holds for the cases that start at scale 0 or 0.25 too: while shown, the overlay sets the
      // scale back to 1.
      EXPECT_EQ(eng::Time::timeScale(), 1) << "the overlay keeps the load going";
    }
    ASSERT_GT(switched, 0);
    const double elapsed = eng::Time::unscaledTimeAsDouble() - start;
    EXPECT_GT(elapsed, c.minimum);
    EXPECT_LE(before, c.minimum) << "the switch came a frame late";
    EXPECT_EQ(loaded_, std::vector<std::string>{"MapScene"});

    Step();
    EXPECT_EQ(Overlay(), overlay) << "the overlay survives the scene change";
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    ASSERT_TRUE(LoadingScreen::loadingAsyncOperation);
    EXPECT_TRUE(LoadingScreen::loadingAsyncOperation->isDone);
    EXPECT_EQ(OverlayCount(), 1);
  }
}

// The counterpart to the overlay cases: with no overlay the scale stays at 0 during the wait, and
// it is back at 1 once the new scene is in. The wait still ends because it is measured in real
// time.
TEST_F(LoadingScreenTest, ALoadFromAPausedScreenWithoutTheOverlayRestoresTheTimeScale) {
  Step(2);  // the menu has started and its overlay is hidden again
  eng::Time::set_timeScale(0);
  // On the dispatcher, which survives the switch, so the sequence sees the load finish.
  Loom::Current()->StartSequence(LoadingScreen::LoadLevel("ArmoryScene", false, 0.25f));
  EXPECT_FALSE(OverlayShown()) << "no overlay was asked for";
  Step(10);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "nothing else unpauses meanwhile";
  Step(30);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "ArmoryScene");
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(LoadingScreen::previousLevel, "StartScene");
}

// Requests made during a load are dropped, not kept for later: after 40 frames only MapScene has
// loaded. The second case starts each request on a new MenuStub, so the guard has to be shared
// between components.
TEST_F(LoadingScreenTest, ARequestWhileALoadRunsIsDropped) {
  const struct {
    const char* what;
    std::function<void(const char*)> request;
  } cases[] = {
      {"on the overlay", [](const char* scene) { LoadingScreen::LoadLevelAsync(scene, true, 0.25f); }},
      {"on menu components",
       [](const char* scene) { Menu()->StartCoroutine(LoadingScreen::LoadLevel(scene, true, 0.25f)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
    Step();
    loaded_.clear();

    c.request("MapScene");
    c.request("ShopScene");  // same frame: a second button
    Step(5);
    c.request("GuideScene");  // while the first still loads
    Step(40);
    EXPECT_EQ(loaded_, std::vector<std::string>{"MapScene"});
    EXPECT_EQ(LoadingScreen::previousLevel, "StartScene");
    EXPECT_FALSE(OverlayShown());

    // Once done, the next request goes through.
    c.request("ShopScene");
    Step(40);
    EXPECT_EQ(loaded_, (std::vector<std::string>{"MapScene", "ShopScene"}));
    EXPECT_EQ(LoadingScreen::previousLevel, "MapScene");
  }
}

TEST_F(LoadingScreenTest, ASequenceOnAMenuEndsWithTheSceneItLeaves) {
  MenuStub* menu = Menu();
  // The raw pointer is of no use once the scene has gone. The Ref turns false when its object is
  // destroyed, so it can still be tested after the switch.
  eng::Ref<MenuStub> ref = menu;
  // The coroutine dies with its menu at the scene switch, so it cannot be what hides the overlay
  // afterwards.
  menu->StartCoroutine(LoadingScreen::LoadLevel("SagaScene", true, 0.25f));
  EXPECT_TRUE(OverlayShown());
  Step(40);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "SagaScene");
  EXPECT_FALSE(ref) << "the menu went with its scene";
  EXPECT_FALSE(OverlayShown()) << "the overlay hides by itself once the load is done";
}

TEST_F(LoadingScreenTest, InitBuildsOneOverlayOnTheLoadingLayerLookingThroughTheMainCamera) {
  LoadingScreen::Init();
  ASSERT_TRUE(OverlayShown());
  auto* canvas = Overlay()->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingLayerName(), "Loading");
  ASSERT_NE(eng::Camera::main(), nullptr);
  EXPECT_EQ(canvas->worldCamera(), eng::Camera::main());
  Step();
  EXPECT_FALSE(OverlayShown()) << "nothing is loading";

  // The overlay and its canvas survive this load, so the canvas pointer fetched earlier stays
  // usable, while the camera it looked through belonged to the scene being left.
  ASSERT_TRUE(eng::SceneManager::LoadScene("TournamentScene"));
  LoadingScreen::Init();
  EXPECT_EQ(OverlayCount(), 1);
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(canvas->worldCamera(), eng::Camera::main()) << "re-pointed at the new scene's camera";
}

// After Init an idle overlay is gone within one frame. Here it has to last 120 frames with nothing
// loading, and shownByHand marks the difference.
TEST_F(LoadingScreenTest, ShownByHandStaysUntilHiddenByHand) {
  LoadingScreen::ShowLoadingScreen();
  EXPECT_TRUE(LoadingScreen::shownByHand);
  for (int i = 0; i < 120; ++i) {
    Step();
    ASSERT_TRUE(OverlayShown()) << "frame " << i;
  }
  LoadingScreen::HideLoadingScreen();
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(LoadingScreen::shownByHand);
  LoadingScreen::HideLoadingScreen();  // a second hide does nothing
  EXPECT_FALSE(OverlayShown());
  Step();
  EXPECT_FALSE(OverlayShown());

  LoadingScreen::ShowLoadingScreen();
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(OverlayCount(), 1);
  // A load clears the hand-shown state: the overlay goes when the load is done.
  LoadingScreen::LoadLevelAsync("ShopScene", true, 0.25f);
  EXPECT_FALSE(LoadingScreen::shownByHand);
  Step(40);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "ShopScene");
  EXPECT_FALSE(OverlayShown());
}

TEST_F(LoadingScreenTest, HidingByHandLeavesAnOverlayShownByALoad) {
  LoadingScreen::LoadLevelAsync("CampaignScene", true, 0.25f);
  Step(2);
  // The overlay belongs to a load and shownByHand is false, so this call changes nothing. The
  // frames after it show that the load was not cancelled either.
  LoadingScreen::HideLoadingScreen();
  EXPECT_TRUE(OverlayShown());
  Step(3);
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "StartScene");
  Step(30);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "CampaignScene");
}

// A failed load has to clear the state that marks a load as running. Otherwise the second request
// would be dropped like any request made during a load, and the overlay would stay up.
TEST_F(LoadingScreenTest, AMissingSceneIsReportedAndDoesNotBlockLaterLoads) {
  LoadingScreen::LoadLevelAsync("NoSuchScene", true, 0.25f);
  Step(40);
  EXPECT_TRUE(log_->Contains("NoSuchScene"));
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "StartScene");
  EXPECT_FALSE(OverlayShown());

  LoadingScreen::LoadLevelAsync("AchievementsScene", true, 0.25f);
  Step(40);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "AchievementsScene");
}

// A data root with two tiny scenes and no overlay template.
class LoadingWithoutOverlayTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    previousRoot_ = eng::DataRoot();
    // The process id keeps test processes running side by side out of each other's folder. The
    // remove_all that follows clears anything left by an earlier process with the same id.
    root_ = std::filesystem::temp_directory_path() / ("siegeline_shell_no_overlay_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    // Writes, for example, {"name": "Here", "objects": [{"name": "Thing"}]}. Each stream is a
    // temporary that closes at the end of its statement, so the files are complete before the
    // engine is pointed at them.
    for (const char* name : {"Here", "There"})
      std::ofstream(root_ / "scenes" / (std::string(name) + ".json"))
          << R"({"name": ")" << name << R"(", "objects": [{"name": "Thing"}]})";
    eng::SetDataRoot(root_);
    eng::Resources::Refresh();
  }
  // The base class is torn down while the temporary root is still in place. The folder is deleted
  // last, when the engine no longer points to it.
  void TearDown() override {
    ShellTest::TearDown();
    eng::SetDataRoot(previousRoot_);
    eng::Resources::Refresh();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_, previousRoot_;
};

TEST_F(LoadingWithoutOverlayTest, TheLoadStillHappensAfterTheMinimumTime) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Here"));
  LoadingScreen::LoadLevelAsync("There", true, 0.25f);
  EXPECT_TRUE(log_->Contains("Prefab/LoadingScreen"));
  // Still inside the minimum time, so the old scene must be active: the wait applies even though
  // there is no overlay to show.
  Step(10);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Here");
  Step(30);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "There");
  EXPECT_EQ(LoadingScreen::previousLevel, "Here");
  EXPECT_EQ(LoadingScreen::instance.get(), nullptr);
}

}  // namespace
}  // namespace game::testing
