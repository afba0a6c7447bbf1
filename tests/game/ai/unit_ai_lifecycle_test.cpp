// The AI's life: what a fresh one holds, a fresh one per initialisation, the formation slot,
// and the statue's and barricade's AIs that take no decision at all.
#include <memory>
#include <set>

#include "game/ai/barricade_ai.h"
#include "game/ai/statue_ai.h"
#include "tests/game/ai/unit_ai_fixture.h"

namespace game::testing {
namespace {

class UnitAiLifecycle : public UnitAiFixture {};

TEST_F(UnitAiLifecycle, AFreshAiStandsReadyWithARandomAlertMargin) {
  std::set<float> margins;
  for (int i = 0; i < 20; ++i) {
    ProbeUnit* u = Make(Friendly(), static_cast<float>(i) * 0.5f);
    UnitAi fresh(u);
    EXPECT_EQ(fresh.unit.get(), u);
    EXPECT_EQ(fresh.formationPosition, eng::Vector2(0, 0));
    EXPECT_TRUE(fresh.formationPositionReached);
    EXPECT_FALSE(fresh.started);
    EXPECT_FALSE(fresh.heldBack);
    EXPECT_EQ(fresh.target.get(), nullptr);
    EXPECT_EQ(fresh.unitAhead.get(), nullptr);
    EXPECT_FLOAT_EQ(fresh.lastTurnTime, 0);
    EXPECT_GE(fresh.alertMargin, 0);
    EXPECT_LE(fresh.alertMargin, 3);
    margins.insert(fresh.alertMargin);
  }
  EXPECT_GT(margins.size(), 10u) << "so that a line does not raise its shields at once";
}

TEST_F(UnitAiLifecycle, EveryInitialisationGivesAFreshAi) {
  ProbeUnit* u = Make(Friendly(), 0);
  UnitAi* first = Ai(u);
  first->started = true;
  first->target = Make(Enemy(), 3);
  u->Init(Friendly());
  ASSERT_NE(Ai(u), nullptr);
  EXPECT_FALSE(Ai(u)->started);
  EXPECT_EQ(Ai(u)->target.get(), nullptr);
  EXPECT_EQ(Ai(u)->unit.get(), u);
}

TEST_F(UnitAiLifecycle, ANewSlotIsNotReachedYet) {
  ProbeUnit* u = Make(Friendly(), 0);
  Ai(u)->formationPositionReached = true;
  Ai(u)->SetFormationPosition({-4, kMidY + 0.3f});
  EXPECT_EQ(Ai(u)->formationPosition, eng::Vector2(-4, kMidY + 0.3f));
  EXPECT_FALSE(Ai(u)->formationPositionReached);
}

TEST_F(UnitAiLifecycle, AFullStepMarksTheAiStarted) {
  ProbeUnit* u = Make(Friendly(), 0);
  ASSERT_FALSE(Ai(u)->started);
  Ai(u)->Tick();  // on its slot: a complete step
  EXPECT_TRUE(Ai(u)->started);
}

// Statues and barricades are ticked like every unit but never target, move, strike or block.
TEST_F(UnitAiLifecycle, StatuesAndBarricadesTakeNoDecision) {
  struct Case {
    const char* name;
    UnitType type;
    bool teamless;
    std::function<UnitAi*(Unit*)> make;
  } cases[] = {
      {"statue", UnitType::STATUE, false, [](Unit* u) { return new StatueAi(u); }},
      {"barricade", UnitType::BARRICADE, true, [](Unit* u) { return new BarricadeAi(u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Friendly()->command = Team::ArmyCommand::ATTACK;
    ProbeUnit* me = Make(c.teamless ? nullptr : Friendly(), 0, kMidY, c.type);
    me->ai.reset(c.make(me));
    // Everything that would make an ordinary unit act: an enemy in reach, a slot elsewhere,
    // danger close.
    Enemy()->frontUnit = Make(Enemy(), 1);
    Ai(me)->SetFormationPosition({-5, kMidY});
    Ai(me)->frontOfRow = true;
    me->lastBlockTime = 0;
    for (int i = 0; i < 10; ++i) {
      Ai(me)->Tick();
      Step();
    }
    EXPECT_EQ(Ai(me)->target.get(), nullptr);
    EXPECT_TRUE(me->runs.empty());
    EXPECT_TRUE(me->strikes.empty());
    EXPECT_FLOAT_EQ(me->lastBlockTime, 0);
    EXPECT_FALSE(Ai(me)->started);
  }
}

// A unit with no side (the barricade) keeps the base AI harmless as well.
TEST_F(UnitAiLifecycle, TheBaseAiOfAUnitWithoutASideDoesNothing) {
  ProbeUnit* me = Make(nullptr, 0, kMidY, UnitType::BARRICADE);
  Make(Enemy(), 1);
  Ai(me)->SetFormationPosition({-5, kMidY});
  Ai(me)->Tick();
  EXPECT_EQ(Ai(me)->target.get(), nullptr);
  EXPECT_TRUE(me->runs.empty());
  EXPECT_FALSE(Ai(me)->IsHeldBack());
  EXPECT_FALSE(Ai(me)->ShouldRaiseShield());
  EXPECT_FALSE(Ai(me)->InAttackRange(Make(Enemy(), 0.5f), me));
}

}  // namespace
}  // namespace game::testing
