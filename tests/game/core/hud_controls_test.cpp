// The battle HUD pressed through the UI layer: training with its refusals, the queue read-out
// and its cancel refund, the army-command toggles, the sound of each action and the level's
// locked unit types.
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/sound_manager.h"
#include "tests/game/core/hud_fixture.h"

namespace game::testing {
namespace {

// These tests press the battle HUD by synthetic mouse input and then read back the team, the
// widgets and the audio sources. A press goes through the fixture's Click, which runs one frame
// for the button down and one for the release, so game time moves on during each press. Orders
// land in the friendly team's trainingQueue and queuedCounts, and the read-outs are compared after
// later frames have refreshed them. Tests that need a running match call StartGame and Step first,
// and several table tests carry state from one row to the next, so their row order matters.
class HudControlsTest : public HudFixture {};

// Cost and population come from the live unit data, so the expectations follow a change of balance
// values.
int SwordCost() { return Unit::GetUnitData(UnitType::SWORDSMAN)->GetCost(true); }
int SwordPopulation() { return Unit::GetUnitData(UnitType::SWORDSMAN)->population; }

// Rows sit exactly on the limits. With both offsets at 0 the order spends the last gold and brings
// the population to POPULATION_LIMIT, and it must still pass; one less of either refuses it.
// Paused and fast rows have plenty of both, so the refusal there comes from the time scale and
// nothing flashes.
TEST_F(HudControlsTest, TheSwordButtonTrainsOrRefusesWithTheShortReadOutFlashing) {
  StartGame();
  Step();
  struct Case {
    const char* name;
    int goldOffset;        // relative to the sword's cost
    int populationRoom;    // free population relative to the sword's population
    float timeScale;
    bool trains;
    bool goldFlashes, populationFlashes;
  };
  const Case cases[] = {
      {"enough of both", 0, 0, 1, true, false, false},
      {"one gold short", -1, 0, 1, false, true, false},
      {"one place short", 0, -1, 1, false, false, true},
      {"both short: the gold is named", -1, -1, 1, false, true, false},
      {"paused", 100, 10, 0, false, false, false},
      {"running fast", 100, 10, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh battle per row keeps a "NotEnough" state or an order of the previous row from
    // leaking into this one. The team must be fetched after the load.
    LoadBattle(kSeed, LevelName());
    StartGame();
    Step();
    Team* t = Friendly();
    // Both containers describe the same orders and have to be emptied together: Queued() reads
    // queuedCounts, not the queue itself.
    t->trainingQueue.clear();
    t->queuedCounts.clear();
    t->gold = SwordCost() + c.goldOffset;
    // A room of -1 puts the population one above the highest value that still fits a sword.
    t->population = GameController::POPULATION_LIMIT - SwordPopulation() - c.populationRoom;
    const int goldBefore = t->gold, populationBefore = t->population;
    eng::Time::set_timeScale(c.timeScale);
    Click(BuildButton(HudController::SWORD_BUTTON));
    // Normal speed is restored before the extra frame, because the read-outs are refreshed by
    // physics steps, which need game time to advance.
    eng::Time::set_timeScale(1);
    Step();

    EXPECT_EQ(Queued(UnitType::SWORDSMAN), c.trains ? 1 : 0);
    EXPECT_EQ(t->gold, c.trains ? goldBefore - SwordCost() : goldBefore);
    EXPECT_EQ(t->population, c.trains ? populationBefore + SwordPopulation() : populationBefore);
    EXPECT_EQ(Hud()->goldAnimator->IsInState("NotEnough"), c.goldFlashes);
    EXPECT_EQ(Hud()->populationAnimator->IsInState("NotEnough"), c.populationFlashes);
    // The read-outs follow the team every physics step.
    EXPECT_EQ(Hud()->gold->text(), std::to_string(t->gold));
    EXPECT_EQ(Hud()->population->text(),
              std::to_string(t->population) + "/" + std::to_string(GameController::POPULATION_LIMIT));
  }
}

TEST_F(HudControlsTest, TheQueueShowsCountsAndProgressAndCancelRefundsTheLastOrder) {
  StartGame();
  Step();
  Team* t = Friendly();
  // Enough gold and free population that none of the three orders below can be refused.
  t->gold = 5000;
  t->population = 0;
  UnitQueueButton* swords = QueueButton(HudController::SWORD_BUTTON);
  UnitQueueButton* archers = QueueButton(HudController::ARCHER_BUTTON);
  ASSERT_NE(swords, nullptr);
  ASSERT_NE(archers, nullptr);

  // The sword is ordered first so that it is at the front and in training, while the archers wait
  // behind it and can be cancelled without progress of their own.
  Click(BuildButton(HudController::SWORD_BUTTON));
  Click(BuildButton(HudController::ARCHER_BUTTON));
  Click(BuildButton(HudController::ARCHER_BUTTON));
  Step();
  ASSERT_EQ(t->trainingQueue.size(), 3u);
  ASSERT_EQ(t->trainingQueue.front().type, UnitType::SWORDSMAN);

  // The waiting archers show their count and a full bar; the sword in training empties its bar.
  EXPECT_TRUE(archers->queueCount->gameObject()->activeSelf());
  EXPECT_EQ(archers->queueCount->text(), "2");
  EXPECT_FLOAT_EQ(archers->buildTimer->fillAmount(), 1.f);
  EXPECT_TRUE(archers->cancelButton->gameObject()->activeSelf());
  EXPECT_EQ(swords->queueCount->text(), "1");
  EXPECT_LT(swords->buildTimer->fillAmount(), 1.f);
  // Comparing two samples 30 frames apart shows that the bar keeps falling, not merely that it is
  // below full.
  const float before = swords->buildTimer->fillAmount();
  Step(30);
  EXPECT_LT(swords->buildTimer->fillAmount(), before);

  // Cancel takes one archer back at its price and population.
  const int gold = t->gold, population = t->population;
  Unit* archer = Unit::GetUnitData(UnitType::ARCHER);
  Click(archers->cancelButton.get());
  EXPECT_EQ(t->gold, gold + archer->GetCost(true));
  EXPECT_EQ(t->population, population - archer->population);
  EXPECT_EQ(Queued(UnitType::ARCHER), 1);
  EXPECT_EQ(archers->queueCount->text(), "1");

  // Cancelling the last one hides the count, bar and cancel button.
  Click(archers->cancelButton.get());
  EXPECT_EQ(Queued(UnitType::ARCHER), 0);
  EXPECT_FALSE(archers->queueCount->gameObject()->activeSelf());
  EXPECT_FALSE(archers->buildTimer->gameObject()->activeSelf());
  EXPECT_FALSE(archers->cancelButton->gameObject()->activeSelf());
  // Both refunds are measured from the gold held before the first cancel, so this also proves that
  // the second cancel paid the same price as the first.
  EXPECT_EQ(t->gold, gold + 2 * archer->GetCost(true));
}

TEST_F(HudControlsTest, CommandTogglesChangeTheFriendlyArmyCommand) {
  StartGame();
  Step();
  using C = Team::ArmyCommand;
  HudController* hud = Hud();
  ASSERT_NE(hud, nullptr);
  // The presses build on each other in one battle. The last row clicks a toggle that is already
  // on, which would switch a lone toggle off; here it has to stay on with the command unchanged.
  const struct {
    const char* name;
    eng::Toggle* toggle;
    C expected;
  } presses[] = {
      {"attack", hud->attackButton.get(), C::ATTACK},
      {"garrison", hud->garrisonButton.get(), C::GARRISON},
      {"defend", hud->defendButton.get(), C::DEFEND},
      {"attack again", hud->attackButton.get(), C::ATTACK},
      {"attack while on keeps it", hud->attackButton.get(), C::ATTACK},
  };
  EXPECT_EQ(Friendly()->command, C::DEFEND);
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.toggle, nullptr);
    Click(p.toggle);
    EXPECT_EQ(Friendly()->command, p.expected);
    // Checked beside the command, since the toggle's look and the team's state could otherwise
    // drift apart.
    EXPECT_TRUE(p.toggle->isOn());
    // One command toggle is on at a time.
    const int on = hud->attackButton->isOn() + hud->defendButton->isOn() + hud->garrisonButton->isOn();
    // The three bools add up as integers, so 0 means that no command is lit and 2 or 3 that the
    // group failed to switch one off.
    EXPECT_EQ(on, 1);
  }
}

// Each HUD action sounds its own key, as an interface sound: at the camera, in the UI group,
// with its volume and priority.
TEST_F(HudControlsTest, EachActionPlaysItsInterfaceSound) {
  SoundManager::Init();
  StartGame();
  Step();
  SoundManager* sm = SoundManager::instance;
  ASSERT_NE(sm, nullptr);
  ASSERT_TRUE(SoundManager::hasLoaded);
  HudController* hud = Hud();
  Team* t = Friendly();
  // Row order matters: "train" leaves a sword in the queue, and "cancel" needs it because the
  // cancel button is hidden while nothing is queued. "defend" follows other commands, so it is a
  // real change from the starting one.
  const struct {
    const char* action;
    std::function<void()> act;
    const char* key;
    float volume;
    int priority;
  } cases[] = {
      {"attack", [&] { Click(hud->attackButton.get()); }, "Attack", 1, 0},
      {"garrison", [&] { Click(hud->garrisonButton.get()); }, "ManTheFort", 1, 0},
      {"defend", [&] { Click(hud->defendButton.get()); }, "Defend", 1, 0},
      {"train", [&] {
         t->gold = 5000;
         Click(BuildButton(HudController::SWORD_BUTTON));
       }, "UnitCreate", 0.25f, 0},
      {"cancel", [&] { Click(QueueButton(HudController::SWORD_BUTTON)->cancelButton.get()); }, "UnitBuild-Cancel", 1,
       1},
      {"train without gold", [&] {
         t->gold = 0;
         Click(BuildButton(HudController::SWORD_BUTTON));
       }, "Error", 0.25f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Silencing the sources first means that a sound found afterwards was started by this action
    // and is not the tail of an earlier one.
    for (auto& source : sm->sources) source->Stop();
    c.act();
    int played = 0;
    for (auto& source : sm->sources) {
      if (!source->isPlaying() || !source->clip()) continue;
      const std::string key = SoundManager::KeyOfClip(source->clip()->name());
      // Other sounds may play during the same frames; they are passed over rather than counted as
      // failures.
      if (key != c.key) continue;
      ++played;
      EXPECT_FLOAT_EQ(source->volume(), c.volume);
      EXPECT_EQ(source->priority(), c.priority);
      // Without this check two null groups would compare equal on the next line and hide a missing
      // mixer.
      ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
      EXPECT_EQ(source->outputAudioMixerGroup(), sm->GetMixerGroup(SoundManager::MixerGroup::UI));
      const eng::Vector3 camera = SoundManager::CameraPosition();
      EXPECT_FLOAT_EQ(source->transform()->position().x, camera.x);
    }
    // The expectations inside the loop do not run when no source matches, so silence has to be
    // caught here.
    EXPECT_GT(played, 0) << "no " << c.key << " sounding";
  }
}

TEST_F(HudControlsTest, TheHealerButtonTrainsAHealerWhenTheLevelOffersOne) {
  StartGame();
  Step();
  // The level does not offer this type by itself. Changing the list has no effect on the buttons
  // until the HUD is told to work out its locked units again.
  Level()->friendlyTeam.unitTypes.push_back(UnitType::RURUZ);
  Hud()->UpdateHudForLockedUnits();
  eng::Button* b = BuildButton(HudController::HEALER_BUTTON);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->gameObject()->activeSelf());
  const int cost = Unit::GetUnitData(UnitType::RURUZ)->GetCost(true);
  EXPECT_EQ(QueueButton(HudController::HEALER_BUTTON)->cost->text(), std::to_string(cost));
  // Exactly the price, so a successful order leaves 0 and a wrong charge shows at once.
  Friendly()->gold = cost;
  Click(b);
  EXPECT_EQ(Queued(UnitType::RURUZ), 1);
  EXPECT_EQ(Friendly()->gold, 0);
}

// Runs without StartGame: the buttons must already be right when the battle has loaded. Hidden
// buttons still have to carry the right unit type, since a level may unlock them.
TEST_F(HudControlsTest, OnlyTheLevelsUnitTypesHaveButtonsWithTheirCosts) {
  // The level offers miners, swords, archers and spears.
  const struct {
    int button;
    UnitType type;
    bool shown;
  } cases[] = {
      {HudController::MINER_BUTTON, UnitType::MINER, true},    {HudController::SWORD_BUTTON, UnitType::SWORDSMAN, true},
      {HudController::ARCHER_BUTTON, UnitType::ARCHER, true},  {HudController::SPEAR_BUTTON, UnitType::SPEARMAN, true},
      {HudController::WIZARD_BUTTON, UnitType::WIZARD, false}, {HudController::GIANT_BUTTON, UnitType::GIANT, false},
      {HudController::HEALER_BUTTON, UnitType::RURUZ, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(UnitTypeName(c.type)));
    eng::Button* b = BuildButton(c.button);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(b->interactable(), c.shown);
    UnitQueueButton* q = b->GetComponent<UnitQueueButton>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->unitType, c.type);
    // Nothing has been ordered yet, so there is nothing to cancel, whether or not the type is
    // offered.
    EXPECT_FALSE(q->cancelButton->gameObject()->activeSelf());
    if (c.shown) {
      Unit* data = GamePool::GetUnitPrefab(c.type)->GetComponent<Unit>();
      EXPECT_EQ(q->cost->text(), std::to_string(data->GetCost(true)));
    }
  }
}

}  // namespace
}  // namespace game::testing
