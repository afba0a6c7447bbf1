// The popup of a newly earned achievement and the achievements list, built from the shipped
// templates: 3 seconds of real time each, one after another, across scene changes; the list of
// every kind with the earned ones checked, after a restart too.
#include "game/persistence/achievement_popup.h"
#include "game/shell/timed_interstitial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/install_animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/l10n/localization.h"
#include "engine/persist/player_prefs.h"
#include "engine/platform/application.h"
#include "engine/render/render_components.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/localize.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/persistence/achievement_store.h"
#include "game/persistence/achievements_menu.h"
#include "game/persistence/register_persistence_components.h"
#include "game/shell/loading_screen.h"
#include "game/shell/loom.h"
#include "game/shell/register_shell_components.h"

namespace game {
namespace {

// Achievements are unlocked through the store, and the popup's reaction is followed on an engine
// stepped by hand, 60 frames to a second. The first unlock creates the popup, which starts on the
// next frame; later kinds wait in achievementsToShow until the visible one hides. Showing() reads
// the visible kind from the picture name, and SecondsUntilChange() counts frames until that answer
// changes. The list tests reuse the same set-up but load the achievements scene and read its
// cards. Popup, store and loading state are static, so they are reset both before and after each
// test.
constexpr float kDt = 1.f / 60;

class AchievementPopupTest : public ::testing::Test {
 protected:
  // Component types are registered and the subsystems installed before the scene is loaded, since
  // its objects are built from them. The final Step lets those objects start.
  void SetUp() override {
    eng::RegisterRenderComponents();
    eng::RegisterUiComponents();
    eng::RegisterAnimComponents();  // the main menu's start-up view animates
    RegisterShellComponents();
    RegisterPersistenceComponents();
    eng::Application::ResetForTest();
    eng::Engine::Reset(20240611, 1000.0);
    eng::Resources::Install();
    eng::InstallInput();
    eng::SceneManager::Install();
    eng::SceneManager::Reset();
    eng::PlayerPrefs::UseInMemory();
    eng::Localization::ResetForTest();
    Loom::ResetState();
    LoadingScreen::ResetState();
    AchievementStore::ResetState();
    AchievementPopup::ResetState();
    ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
    Step();
  }
  void TearDown() override {
    // The Escape test installs a callback that captures a local vector by reference; it must not
    // outlive that test.
    MenuAdverts::requestInterstitial = nullptr;
    AchievementPopup::ResetState();
    AchievementStore::ResetState();
    LoadingScreen::ResetState();
    Loom::ResetState();
    eng::SceneManager::Reset();
    // The popup survives scene changes, so the world is cleared as well as the scenes.
    eng::World::Get().Clear();
    eng::PlayerPrefs::UseInMemory();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(kDt);
  }
  // What is on screen: the kind whose picture the popup shows, or "" while it is hidden.
  static std::string Showing() {
    AchievementPopup* p = AchievementPopup::instance.get();
    if (!p || !p->gameObject()->activeInHierarchy()) return "";
    const std::string& sprite = p->achievementImage->sprite();
    // Cuts the common prefix off the picture name and leaves the kind. The name must be at least
    // as long as the prefix, or substr throws.
    return sprite.substr(std::string(AchievementPopup::kPicturePrefix).size());
  }
  static std::vector<AchievementKind> Waiting() { return AchievementPopup::achievementsToShow; }
  // Inactive objects are included, so a hidden popup counts as well.
  static int Popups() { return static_cast<int>(eng::FindObjectsOfType<AchievementPopup>(true).size()); }
  // Seconds of frames of 1/60 s until the popup hides or shows another kind; -1 if it does
  // not within 10 s.
  static float SecondsUntilChange() {
    const std::string now = Showing();
    // The result is the number of frames run, in seconds: a popup gone after the 180th frame gives
    // 3. The limit of 600 frames is the 10 s after which -1 is returned.
    for (int i = 1; i <= 600; ++i) {
      Step();
      if (Showing() != now) return static_cast<float>(i) * kDt;
    }
    return -1;
  }
  // The popup shows for 3 s, to the frame.
  static constexpr float kShown = AchievementPopup::SHOW_TIME;
  // A tolerance of one frame, plus one percent for the rounding of float sums.
  static constexpr float kFrame = kDt * 1.01f;
};

TEST_F(AchievementPopupTest, AFirstUnlockShowsTitleDescriptionAndPictureForThreeSecondsOfRealTime) {
  const struct {
    const char* what;
    float timeScale;
  } cases[] = {{"running", 1}, {"paused", 0}, {"slow motion", 0.25f}};
  // A different kind for each case, because an achievement already earned would show nothing.
  const AchievementKind kinds[] = {AchievementKind::THROW_SPEAR, AchievementKind::SWORD_JUMP,
                                   AchievementKind::PHALANX};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    // At 0, scaled time stands still, so the popup can hide only if it counts real time.
    eng::Time::set_timeScale(cases[i].timeScale);
    AchievementStore::Unlock(kinds[i]);
    // Later cases find the popup existing but hidden, and it shows the new kind at once without a
    // frame in between.
    if (i == 0) {
      EXPECT_EQ(Showing(), "") << "the popup is made now and starts with the next frame";
      Step();
    }
    ASSERT_EQ(Showing(), AchievementKindName(kinds[i]));
    AchievementPopup* p = AchievementPopup::instance.get();
    const AchievementDefinition& d = AchievementStore::GetDefinition(kinds[i]);
    // The title translates its term by itself; the description is translated for it.
    EXPECT_EQ(p->title->gameObject()->GetComponent<eng::Localize>()->term(), d.title);
    // Compared as well as the term, so a title that carries the right term but was not translated
    // fails.
    EXPECT_EQ(p->title->text(), eng::Localization::Localize(d.title));
    EXPECT_EQ(p->description->text(), eng::Localization::Localize(d.description));
    EXPECT_NE(p->description->text(), "");
    // The first one has been visible for the frame it started in.
    EXPECT_NEAR(SecondsUntilChange() + (i == 0 ? kDt : 0), kShown, kFrame);
    EXPECT_EQ(Showing(), "");
  }
  EXPECT_EQ(Popups(), 1);
  eng::Time::set_timeScale(1);
}

TEST_F(AchievementPopupTest, KindsEarnedWhileOneIsVisibleFollowOneAfterAnother) {
  AchievementStore::Unlock(AchievementKind::EIGHT_MINERS);
  Step();
  ASSERT_EQ(Showing(), "EIGHT_MINERS");
  // With the Step above, 31 of the 180 frames are used up; 149 remain, about 2.48 s.
  Step(30);
  AchievementStore::Unlock(AchievementKind::PHALANX);
  AchievementStore::Unlock(AchievementKind::ARCHER_CLAN);
  AchievementStore::Unlock(AchievementKind::PHALANX);  // earned already: not queued twice
  EXPECT_EQ(Showing(), "EIGHT_MINERS") << "the visible one keeps its time";
  // The queue holds the waiting kinds in the order they were earned, without the visible one.
  EXPECT_EQ(Waiting(), (std::vector<AchievementKind>{AchievementKind::PHALANX, AchievementKind::ARCHER_CLAN}));

  // Each is shown the moment the one before hides, for its own 3 s.
  EXPECT_NEAR(SecondsUntilChange(), kShown - 31 * kDt, kFrame);
  EXPECT_EQ(Showing(), "PHALANX");
  // A kind leaves the queue when it is shown, not when it hides.
  EXPECT_EQ(Waiting(), std::vector<AchievementKind>{AchievementKind::ARCHER_CLAN});
  EXPECT_NEAR(SecondsUntilChange(), kShown, kFrame);
  EXPECT_EQ(Showing(), "ARCHER_CLAN");
  EXPECT_NEAR(SecondsUntilChange(), kShown, kFrame);
  EXPECT_EQ(Showing(), "");
  EXPECT_TRUE(Waiting().empty());
  EXPECT_EQ(SecondsUntilChange(), -1) << "nothing left to show";
}

TEST_F(AchievementPopupTest, TwoKindsEarnedBeforeThePopupExistsAreShownInTurn) {
  AchievementStore::Unlock(AchievementKind::FINISH_NORMAL);
  // No frame has run since the first unlock, so no popup has started yet and this unlock makes a
  // second one. Its kind must still be shown although that popup goes away.
  AchievementStore::Unlock(AchievementKind::DONT_NEED_NO_UPGRADES);
  Step();
  EXPECT_EQ(Popups(), 1) << "a second popup made in the same frame removes itself";
  Step();
  EXPECT_EQ(Popups(), 1);
  EXPECT_EQ(Showing(), "FINISH_NORMAL");
  // Called for its effect: it runs frames until the first kind has had its time.
  SecondsUntilChange();
  EXPECT_EQ(Showing(), "DONT_NEED_NO_UPGRADES");
}

TEST_F(AchievementPopupTest, AnEarnedKindShowsNothingAndThePopupOutlivesASceneChange) {
  AchievementStore::Unlock(AchievementKind::DROP_OFF_GOLD);
  Step();
  Step(60);
  // Kept to compare identities later: the same popup must survive the change, not a new one that
  // continues its text.
  AchievementPopup* p = AchievementPopup::instance.get();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(eng::SceneManager::LoadScene("MapScene"));
  Step();
  EXPECT_EQ(AchievementPopup::instance.get(), p);
  EXPECT_EQ(Showing(), "DROP_OFF_GOLD");
  // 1 + 60 + 1 frames have been shown so far, so 118 of 180 remain, about 1.97 s.
  EXPECT_NEAR(SecondsUntilChange(), kShown - 62 * kDt, kFrame) << "the time shown goes on across the change";

  AchievementStore::Unlock(AchievementKind::DROP_OFF_GOLD);
  Step();
  EXPECT_EQ(Showing(), "");
  EXPECT_TRUE(Waiting().empty());
}

// The list of the achievements scene.
class AchievementsListTest : public AchievementPopupTest {
 protected:
  // Plain copies of what a card displays, so the comparisons need no access to the components.
  struct Card {
    std::string name, title, description, picture;
    bool checked = false;
  };
  static std::vector<Card> Cards() {
    std::vector<Card> out;
    // Inactive cards are left out. The order in which the cards are found is kept, and the test
    // relies on it to match cards to kinds.
    for (AchievementCard* c : eng::FindObjectsOfType<AchievementCard>(false))
      out.push_back({c->gameObject()->name(), c->title->text(), c->description->text(), c->image->sprite(),
                     c->check->activeSelf()});
    return out;
  }
};

TEST_F(AchievementsListTest, EveryKindInValueOrderWithTheEarnedOnesCheckedAfterARestart) {
  AchievementStore::Unlock(AchievementKind::FINISH_HARD);
  AchievementStore::Unlock(AchievementKind::ENDLESS_UNDEAD_KILL_100);
  // A restart: the preference store stays, the program's state goes.
  AchievementPopup::ResetState();
  // Dropping the store's state forces the earned kinds to be read back from the preferences, which
  // are left alone here.
  AchievementStore::ResetState();
  // Chosen before the scene loads, so the cards are built in this language.
  eng::Localization::SetCurrentLanguage("German");

  ASSERT_TRUE(eng::SceneManager::LoadScene("AchievementsScene"));
  Step();
  const std::vector<Card> cards = Cards();
  ASSERT_EQ(cards.size(), kAchievementKindCount);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // The index serves as the kind's value, so the kinds must be numbered from 0 without gaps.
    const auto kind = static_cast<AchievementKind>(i);
    SCOPED_TRACE(AchievementKindName(kind));
    const AchievementDefinition& d = AchievementStore::GetDefinition(kind);
    EXPECT_EQ(cards[i].name, AchievementKindName(kind));
    EXPECT_EQ(cards[i].title, eng::Localization::Localize(d.title));
    EXPECT_EQ(cards[i].description, eng::Localization::Localize(d.description));
    EXPECT_NE(cards[i].title, "");
    EXPECT_EQ(cards[i].picture, AchievementPopup::PictureName(kind));
    EXPECT_EQ(cards[i].checked,
              kind == AchievementKind::FINISH_HARD || kind == AchievementKind::ENDLESS_UNDEAD_KILL_100);
  }
  // A fixed text, because the comparisons in the loop call Localize themselves and would also hold
  // if the language had not changed.
  EXPECT_EQ(cards[1].title, "Abgehärteter Veteran");
  EXPECT_EQ(Popups(), 0) << "the list shows no popup";
}

TEST_F(AchievementsListTest, EscapeGoesBackToTheMainMenuAndAsksForAnAdvert) {
  std::vector<std::string> asked;
  // Records each request in place of showing an advert, so both the number and the placement can
  // be checked.
  MenuAdverts::requestInterstitial = [&](const std::string& placement) { asked.push_back(placement); };
  ASSERT_TRUE(eng::SceneManager::LoadScene("AchievementsScene"));
  Step();
  eng::InputFeed::KeyDown(eng::KeyCode::Escape);
  // The key goes down before this frame and up after it, so the scene sees a single press.
  Step();
  eng::InputFeed::KeyUp(eng::KeyCode::Escape);
  EXPECT_EQ(asked, std::vector<std::string>{"time"});
  int frames = 0;
  // The limit of 600 frames ends the loop if the menu does not come; the check after it then
  // fails.
  while (eng::SceneManager::activeSceneName() != "StartScene" && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "StartScene");
  // A quarter second is 15 frames at 60 a second. The frame that handled Escape ran before
  // counting began, which leaves 14.
  EXPECT_GE(frames, 14) << "at least a quarter second of real time";
}

}  // namespace
}  // namespace game
