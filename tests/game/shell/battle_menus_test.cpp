// The menus over a battle, driven through their UI objects: the pause menu holds the game and
// carries the saved sound switches, the defeat panel's line, and the end-of-campaign time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/l10n/localization.h"
#include "engine/persist/player_prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/campaign_progress.h"
#include "game/core/level_script.h"
#include "game/shell/defeat_menu.h"
#include "game/shell/end_of_game_menu.h"
#include "game/shell/pause_menu.h"
#include "game/shell/sound_settings.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

// A level script with nothing but its game type and its texts.
class StubLevel : public LevelScript {
 public:
  ENG_COMPONENT(StubLevel)
  GameType type = GameType::CAMPAIGN;
  void LoadLevel() override {}
  void LoadAi() override {}
  GameType GetGameType() override { return type; }
  std::string Objective() override { return objective; }
  bool ShouldUnitCheer(const Unit*) override { return false; }
  bool ShouldUnitStandStill(const Unit*) override { return false; }
  bool ShouldRunHome(const Unit*) override { return false; }
  void ShowTutorialMessage(const std::string&) override {}
  void DelayedHideTutorialMessage() override {}
};

// The mode of the save slot being played.
class StubProgress : public CampaignProgress {
 public:
  // Kept apart from StubLevel::type because the pause menu looks at both, and a test can make them
  // disagree.
  GameType mode = GameType::CAMPAIGN;
  GameType GetGameType() const override { return mode; }
};

class BattleMenusTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    eng::PlayerPrefs::UseInMemory();
    SoundSettings::ResetState();
    // Installs a pointer to a member of this fixture, so TearDown must take it out before the
    // fixture goes.
    CampaignProgress::Install(&progress_);
    level_ = eng::GameObject::Create("Level")->AddComponent<StubLevel>();
    LevelScript::instance = level_;
  }
  void TearDown() override {
    LevelScript::instance = nullptr;
    CampaignProgress::Install(nullptr);
    // The hook captures locals of the defeat test by reference and would be left pointing at dead
    // variables.
    DefeatMenu::opponentWinLines = nullptr;
    SoundSettings::ResetState();
    eng::PlayerPrefs::UseInMemory();
    // Drops the mixer with its current snapshot, so the next test does not start from the one
    // chosen here.
    eng::AudioMixer::UnloadAll();
    ShellTest::TearDown();
  }

  // The pause menu as the battle scene lays it out: hidden, with its two switches bound to it
  // and a holder per mode.
  PauseMenu* MakePauseMenu() {
    eng::GameObject* root = eng::GameObject::Create("PauseMenu");
    // Made inactive before the component is added, so the menu is first shown when a test
    // activates it, with its switches and holders already assigned.
    root->SetActive(false);
    auto* menu = root->AddComponent<PauseMenu>();
    auto toggle = [&](const char* name, const char* method) {
      eng::GameObject* o = eng::GameObject::Create(name);
      o->transform()->SetParent(root->transform());
      auto* t = o->AddComponent<eng::Toggle>();
      // Sets the starting position without running the handler, which would otherwise save a
      // setting while the menu is still being built.
      t->SetIsOnWithoutNotify(true);
      // The handler is bound by name on the root object, so renaming the PauseMenu method breaks
      // the switch without a compile error.
      t->onValueChanged.AddPersistentCall(root, method);
      return t;
    };
    menu->toggleMusic = toggle("MusicToggle", "MusicToggle");
    // The object and method names differ here: EffectsToggle calls SoundToggle, and the value is
    // saved as the effects setting.
    menu->toggleSound = toggle("EffectsToggle", "SoundToggle");
    auto holder = [&](const char* name) {
      eng::GameObject* o = eng::GameObject::Create(name);
      o->transform()->SetParent(root->transform());
      return o;
    };
    menu->campaignMenu = holder("CampaignMenu");
    menu->tournamentMenu = holder("TournamentMenu");
    menu->endlessUndeadMenu = holder("EndlessUndeadMenu");
    menu->areyouSure = holder("AreYouSure");
    return menu;
  }

  StubProgress progress_;
  StubLevel* level_ = nullptr;
};

TEST_F(BattleMenusTest, PauseHoldsTheGameAtTimeScaleZeroAndResumeRunsItAgain) {
  PauseMenu* menu = MakePauseMenu();
  eng::Time::set_timeScale(1);
  menu->gameObject()->SetActive(true);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  // Something else starting the clock while the menu is up does not last a frame.
  eng::Time::set_timeScale(1);
  // The menu sets the scale back to zero on each frame while it is shown, not just once when it
  // opens.
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  menu->gameObject()->SetActive(false);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(BattleMenusTest, APauseMenuThatWasNeverShownLeavesTheClockAloneWhenItGoes) {
  PauseMenu* menu = MakePauseMenu();
  eng::Time::set_timeScale(0);  // the start scroll holds the battle
  // Destruction takes effect during the Step below. The menu may restart the clock only if it was
  // the one that stopped it; otherwise destroying it would release a battle held by something
  // else.
  eng::Destroy(menu->gameObject());
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(BattleMenusTest, PauseMenuShowsTheButtonsOfTheBattlesMode) {
  // The campaign holder needs the slot and the level to agree: a campaign level in a campaign slot
  // shows it, but the same level in a saga slot shows no holder at all.
  const struct {
    const char* what;
    GameType slot, level;
    bool campaign, tournament, endless;
  } cases[] = {
      {"campaign battle", GameType::CAMPAIGN, GameType::CAMPAIGN, true, false, false},
      {"saga battle", GameType::SAGA, GameType::SAGA, true, false, false},
      {"campaign level played from the saga slot", GameType::SAGA, GameType::CAMPAIGN, false, false, false},
      {"tournament round", GameType::TOURNAMENT, GameType::TOURNAMENT, false, true, false},
      {"endless night", GameType::ENDLESS_UNDEAD, GameType::ENDLESS_UNDEAD, false, false, true},
  };
  // One menu serves all rows, so each opening must also hide the holder that the previous row
  // showed.
  PauseMenu* menu = MakePauseMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    progress_.mode = c.slot;
    level_->type = c.level;
    // Left open on purpose, to prove that opening the menu closes the confirmation again.
    menu->areyouSure->SetActive(true);
    menu->gameObject()->SetActive(true);
    EXPECT_EQ(menu->campaignMenu->activeSelf(), c.campaign);
    EXPECT_EQ(menu->tournamentMenu->activeSelf(), c.tournament);
    EXPECT_EQ(menu->endlessUndeadMenu->activeSelf(), c.endless);
    EXPECT_FALSE(menu->areyouSure->activeSelf());
    // The holders are chosen when the menu becomes active, so it has to be closed for the next row
    // to choose again.
    menu->gameObject()->SetActive(false);
  }
}

TEST_F(BattleMenusTest, SwitchesPickTheMixerSnapshot) {
  const struct {
    bool music, effects;
    const char* snapshot;
  } cases[] = {
      // From both on, each row changes one switch.
      {true, false, "MusicWithNoEffects"},
      {false, false, "NoMusicNoEffects"},
      {false, true, "EffectsWithNoMusic"},
      {true, true, "MusicWithEffects"},
  };
  PauseMenu* menu = MakePauseMenu();
  menu->gameObject()->SetActive(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snapshot);
    menu->toggleMusic->set_isOn(c.music);
    menu->toggleSound->set_isOn(c.effects);
    // Checked twice: the name worked out from the settings, and the snapshot the mixer has really
    // switched to.
    EXPECT_EQ(SoundSettings::SnapshotName(), c.snapshot);
    ASSERT_NE(eng::AudioMixer::Main()->currentSnapshot(), nullptr);
    EXPECT_EQ(eng::AudioMixer::Main()->currentSnapshot()->name(), c.snapshot);
    // The -1 default exposes a key that was never written. The first row changes only the effects,
    // yet the music key must hold 1 by then.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(SoundSettings::kMusicKey, -1), c.music ? 1 : 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(SoundSettings::kEffectsKey, -1), c.effects ? 1 : 0);
  }
}

TEST_F(BattleMenusTest, SwitchesAreSavedAndShownAgainAfterARestart) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("siegeline-sound-" + std::to_string(::getpid()) + ".sqlite");
  // A file left by an earlier run with the same process id would bring saved switches into the
  // first half.
  std::filesystem::remove(file);
  ASSERT_TRUE(eng::PlayerPrefs::Open(file));
  {
    PauseMenu* menu = MakePauseMenu();
    menu->gameObject()->SetActive(true);
    // With nothing saved, both switches count as on.
    EXPECT_TRUE(menu->toggleMusic->isOn());
    EXPECT_TRUE(menu->toggleSound->isOn());
    menu->toggleMusic->set_isOn(false);
    // The first menu has to be gone before the store closes, so only the file carries the choice
    // over.
    eng::Destroy(menu->gameObject());
    Step();
  }
  ASSERT_TRUE(eng::PlayerPrefs::Close());

  // A new process: nothing read yet.
  SoundSettings::ResetState();
  // The mixer still holds the snapshot of the first half, which would make the checks below prove
  // less.
  eng::AudioMixer::UnloadAll();
  ASSERT_TRUE(eng::PlayerPrefs::Open(file));
  PauseMenu* menu = MakePauseMenu();
  menu->gameObject()->SetActive(true);
  // MakePauseMenu sets both switches to on, so an off position here can come only from the saved
  // value.
  EXPECT_FALSE(menu->toggleMusic->isOn());
  EXPECT_TRUE(menu->toggleSound->isOn());
  // Changing the other switch keeps the music off.
  menu->toggleSound->set_isOn(false);
  // Had the saved music setting been lost, this would be MusicWithNoEffects.
  EXPECT_EQ(eng::AudioMixer::Main()->currentSnapshot()->name(), "NoMusicNoEffects");
  menu->toggleSound->set_isOn(true);
  EXPECT_EQ(eng::AudioMixer::Main()->currentSnapshot()->name(), "EffectsWithNoMusic");
  EXPECT_TRUE(eng::PlayerPrefs::Close());
  std::filesystem::remove(file);
}

TEST_F(BattleMenusTest, ASetterNeverSavesTheOtherSwitchWithAStaleValue) {
  // Saved in an earlier run: effects off. The first change of this run is the music.
  eng::PlayerPrefs::SetInt(SoundSettings::kEffectsKey, 0);
  // No getter has run yet, so the setter itself must read the saved values first. Otherwise the
  // effects would count as on by default, and the snapshot would be EffectsWithNoMusic.
  SoundSettings::SetMusic(false);
  EXPECT_EQ(eng::PlayerPrefs::GetInt(SoundSettings::kEffectsKey, -1), 0);
  EXPECT_EQ(SoundSettings::SnapshotName(), "NoMusicNoEffects");

  // Back to nothing read, so the same check can be made the other way round with the effects
  // changed first.
  SoundSettings::ResetState();
  eng::PlayerPrefs::SetInt(SoundSettings::kMusicKey, 0);
  eng::PlayerPrefs::SetInt(SoundSettings::kEffectsKey, 1);
  SoundSettings::SetEffects(false);
  // A music default of on, written without reading the store, would turn this 0 into 1.
  EXPECT_EQ(eng::PlayerPrefs::GetInt(SoundSettings::kMusicKey, -1), 0);
}

TEST_F(BattleMenusTest, DefeatPanelShowsTheOpponentsLineInATournamentAndTheTipElsewhere) {
  eng::Localization::SetTextsForTest("English", {{"Level1_Tip", "Mine more gold."}});
  // The tip is a localization key; the panel has to look it up and show the text behind it.
  level_->tip = "Level1_Tip";
  const std::vector<std::string> lines = {"Too slow!", "Again?"};
  // The campaign row offers lines too, which shows that they are ignored outside a tournament.
  // Without lines, a tournament shows empty text and not the tip.
  const struct {
    const char* what;
    GameType mode;
    bool hasLines;
  } cases[] = {
      {"campaign", GameType::CAMPAIGN, true},
      {"tournament", GameType::TOURNAMENT, true},
      {"tournament opponent without lines", GameType::TOURNAMENT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    progress_.mode = c.mode;
    DefeatMenu::opponentWinLines = [&] { return c.hasLines ? lines : std::vector<std::string>{}; };
    eng::GameObject* panel = eng::GameObject::Create("DefeatScreen");
    panel->SetActive(false);
    eng::GameObject* tip = eng::GameObject::Create("Tip");
    tip->transform()->SetParent(panel->transform());
    auto* label = tip->AddComponent<eng::Text>();
    // The old text must be replaced in each case, even when the new text is empty.
    label->set_text("stale");
    // The label is assigned while the panel is inactive, because the text is filled in when the
    // panel becomes active.
    panel->AddComponent<DefeatMenu>()->description = label;
    panel->SetActive(true);
    // Which of the two lines appears is not fixed, so either one passes.
    if (c.mode != GameType::TOURNAMENT)
      EXPECT_EQ(label->text(), "Mine more gold.");
    else if (c.hasLines)
      EXPECT_TRUE(label->text() == lines[0] || label->text() == lines[1]) << label->text();
    else
      EXPECT_EQ(label->text(), "");
  }
  // The texts are global and would otherwise stay in place for later tests.
  eng::Localization::ResetForTest();
}

TEST(EndOfGameMenuFormatTime, MinutesAndSecondsTwoDigitsEach) {
  // Fractions are cut, not rounded: 59.5 gives 00:59. There is no hour part, so 3725 seconds are
  // 62 minutes and 5 seconds, and 6000 seconds need three digits for the minutes. Negative time
  // shows as zero.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},     {59.5f, "00:59"}, {60, "01:00"},   {75.9f, "01:15"},   {599.99f, "09:59"},
      {600, "10:00"},   {3725, "62:05"},  {6000, "100:00"}, {-3, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(EndOfGameMenu::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace game::testing
