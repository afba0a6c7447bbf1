// The battle HUD pressed through the UI layer: training with its refusals, the queue read-out
// and its cancel refund, the army-command toggles and the level's locked unit types.
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/game/core/hud_fixture.h"

namespace game::testing {
namespace {

class HudControlsTest : public HudFixture {};

int SwordCost() { return Unit::GetUnitData(UnitType::SWORDSMAN)->GetCost(true); }
int SwordPopulation() { return Unit::GetUnitData(UnitType::SWORDSMAN)->population; }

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
    LoadBattle(kSeed, LevelName());
    StartGame();
    Step();
    Team* t = Friendly();
    t->trainingQueue.clear();
    t->queuedCounts.clear();
    t->gold = SwordCost() + c.goldOffset;
    t->population = GameController::POPULATION_LIMIT - SwordPopulation() - c.populationRoom;
    const int goldBefore = t->gold, populationBefore = t->population;
    eng::Time::set_timeScale(c.timeScale);
    Click(BuildButton(HudController::SWORD_BUTTON));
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
  t->gold = 5000;
  t->population = 0;
  UnitQueueButton* swords = QueueButton(HudController::SWORD_BUTTON);
  UnitQueueButton* archers = QueueButton(HudController::ARCHER_BUTTON);
  ASSERT_NE(swords, nullptr);
  ASSERT_NE(archers, nullptr);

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
  EXPECT_EQ(t->gold, gold + 2 * archer->GetCost(true));
}

TEST_F(HudControlsTest, CommandTogglesChangeTheFriendlyArmyCommand) {
  StartGame();
  Step();
  using C = Team::ArmyCommand;
  HudController* hud = Hud();
  ASSERT_NE(hud, nullptr);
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
    EXPECT_TRUE(p.toggle->isOn());
    // One command toggle is on at a time.
    const int on = hud->attackButton->isOn() + hud->defendButton->isOn() + hud->garrisonButton->isOn();
    EXPECT_EQ(on, 1);
  }
}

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
    EXPECT_FALSE(q->cancelButton->gameObject()->activeSelf());
    if (c.shown) {
      Unit* data = GamePool::GetUnitPrefab(c.type)->GetComponent<Unit>();
      EXPECT_EQ(q->cost->text(), std::to_string(data->GetCost(true)));
    }
  }
}

}  // namespace
}  // namespace game::testing
