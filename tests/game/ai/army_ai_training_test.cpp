// What a commander trains: the buy order of its side's types, build targets, gold, the
// population cap, the pause between decisions and the level types it trains in.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/ai/army_ai_fixture.h"

namespace game {
namespace {

using testing::ArmyAiFixture;
using Side = ArmyAiFixture::Side;
using UT = UnitType;

// Table-driven tests run each case for both sides, because the two teams mirror each other (walls
// at -10 and +10, directions 1 and -1) and a commander has to read its own side's data.
constexpr Side kBothSides[] = {Side::FRIENDLY, Side::ENEMY};

class ArmyAiTrainingTest : public ArmyAiFixture {};

// Construction alone does the sorting, so no Tick is called. The cases together fix the order
// giant, wizard, spearman, swordsman, archer, healer, miner, with any type outside that list
// placed in front.
TEST_F(ArmyAiTrainingTest, CreationSortsTheSideTypesIntoBuyOrderInTheTeamAndTheLevel) {
  const struct {
    const char* what;
    std::vector<UT> given, sorted;
  } cases[] = {
      {"the campaign's full roster", {UT::MINER, UT::SWORDSMAN, UT::ARCHER, UT::SPEARMAN, UT::WIZARD, UT::GIANT},
       {UT::GIANT, UT::WIZARD, UT::SPEARMAN, UT::SWORDSMAN, UT::ARCHER, UT::MINER}},
      {"the healer after the fighters, before the miner", {UT::MINER, UT::RURUZ, UT::ARCHER, UT::GIANT},
       {UT::GIANT, UT::ARCHER, UT::RURUZ, UT::MINER}},
      {"already in order", {UT::SPEARMAN, UT::ARCHER}, {UT::SPEARMAN, UT::ARCHER}},
      {"a type outside the buy order goes first", {UT::MINER, UT::SWORDSMAN, UT::MINION},
       {UT::MINION, UT::SWORDSMAN, UT::MINER}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    for (Side side : kBothSides) {
      SCOPED_TRACE(std::string(c.what) + ", " + SideName(side));
      // SetUp runs once per test, not once per table row, so each row rebuilds the world itself.
      // This replaces the teams, `gc` and `level`, so pointers to them must be fetched after this
      // call.
      ResetBattlefield();
      Team* t = Commanded(side);
      t->teamVariables.unitTypes = c.given;
      // Deliberately out of buy order: a commander that sorted the wrong side's list would turn it
      // into giant, miner and fail the last check.
      const std::vector<UT> other = {UT::MINER, UT::GIANT};
      level->friendlyTeam.unitTypes = side == Side::FRIENDLY ? c.given : other;
      level->enemyTeam.unitTypes = side == Side::ENEMY ? c.given : other;
      EXPECT_FALSE(t->commandedByComputer);
      ArmyAi ai(t);
      EXPECT_TRUE(t->commandedByComputer) << "the side knows the computer commands it";
      EXPECT_EQ(ai.level.get(), level) << "the active level script by default";
      EXPECT_EQ(Names(t->teamVariables.unitTypes), Names(c.sorted));
      EXPECT_EQ(Names((side == Side::FRIENDLY ? level->friendlyTeam : level->enemyTeam).unitTypes), Names(c.sorted));
      // The other side's list is not this commander's.
      EXPECT_EQ(Names((side == Side::FRIENDLY ? level->enemyTeam : level->friendlyTeam).unitTypes), Names(other));
    }
  }
}

// One row is the complete input and outcome of a single decision. The units and the population
// figure are independent inputs: placing units does not raise the population, so a row can state a
// full population of 50 with no units at all.
struct TrainCase {
  const char* what;
  std::vector<UT> unitTypes;  // as the level lists them
  // Overrides the default target for the listed types only. In the row with swordsman 1 and archer
  // 0, the miner is not listed, keeps its default and is the type bought.
  std::vector<AiBuildTarget> buildTargets;
  std::map<UT, int> alive, dead;
  int gold;
  int population;
  std::vector<UT> queued;  // the training queue after one decision
  // The starting gold less the plain prices of everything queued, for example 450 - 125 - 300 =
  // 25.
  int goldLeft;
};

// The rows cover two stages. While some type is below its target, one order is placed for the
// first such type that can be paid. Only when no type is below target does one of each fighting
// type follow, in buy order: with 400 gold the spearman (250) leaves 150, the swordsman (125)
// leaves 25, and the archer (300) is left out. A refusal for lack of population differs between
// them: in the first stage 48 + 3 exceeds 50 and ends the scan, in the second the giant is skipped
// and the swordsman still bought.
const TrainCase kTrainCases[] = {
    {"nothing alive: the first type in buy order", {UT::MINER, UT::SWORDSMAN, UT::ARCHER}, {}, {}, {}, 500, 0,
     {UT::SWORDSMAN}, 375},
    {"an unaffordable type is passed over for a cheaper one further on",
     {UT::MINER, UT::SWORDSMAN, UT::GIANT}, {}, {}, {}, 400, 0, {UT::SWORDSMAN}, 275},
    {"types at their default target are passed over", {UT::MINER, UT::SWORDSMAN, UT::ARCHER}, {},
     {{UT::SWORDSMAN, 3}}, {}, 500, 3, {UT::ARCHER}, 200},
    {"dead units do not count towards the target", {UT::MINER, UT::SWORDSMAN, UT::ARCHER}, {},
     {{UT::SWORDSMAN, 2}}, {{UT::SWORDSMAN, 4}}, 500, 2, {UT::SWORDSMAN}, 375},
    {"the side's build targets replace the defaults", {UT::MINER, UT::SWORDSMAN, UT::ARCHER},
     {{UT::SWORDSMAN, 1}, {UT::ARCHER, 0}}, {{UT::SWORDSMAN, 1}}, {}, 500, 1, {UT::MINER}, 350},
    {"a build target above the default keeps training", {UT::SWORDSMAN}, {{UT::SWORDSMAN, 6}},
     {{UT::SWORDSMAN, 5}}, {}, 500, 5, {UT::SWORDSMAN}, 375},
    {"a type outside the buy order with a target comes first", {UT::SWORDSMAN, UT::MINION},
     {{UT::MINION, 2}}, {}, {}, 500, 0, {UT::MINION}, 450},
    {"a type without a template is passed over", {UT::WIZARD, UT::SWORDSMAN}, {}, {}, {}, 500, 0,
     {UT::SWORDSMAN}, 375},
    {"the only missing type is unaffordable: nothing, and not one of each",
     {UT::MINER, UT::SWORDSMAN, UT::ARCHER}, {}, {{UT::SWORDSMAN, 3}, {UT::ARCHER, 3}, {UT::MINER, 4}}, {}, 149,
     10, {}, 149},
    {"every target met: one of each fighting type, no miner", {UT::MINER, UT::SWORDSMAN, UT::ARCHER}, {},
     {{UT::SWORDSMAN, 3}, {UT::ARCHER, 3}, {UT::MINER, 5}}, {}, 450, 11, {UT::SWORDSMAN, UT::ARCHER}, 25},
    {"every target met: what cannot be paid is left out", {UT::MINER, UT::SWORDSMAN, UT::ARCHER, UT::SPEARMAN}, {},
     {{UT::SWORDSMAN, 3}, {UT::ARCHER, 3}, {UT::SPEARMAN, 3}, {UT::MINER, 5}}, {}, 400, 14,
     {UT::SPEARMAN, UT::SWORDSMAN}, 25},
    {"every target met: nothing to add but miners", {UT::MINER}, {}, {{UT::MINER, 5}}, {}, 500, 5, {}, 500},
    {"a full population trains nothing", {UT::MINER, UT::SWORDSMAN}, {}, {}, {}, 500, 50, {}, 500},
    {"a refused order still ends the scan: the giant does not fit, the sword is not tried",
     {UT::SWORDSMAN, UT::GIANT}, {}, {}, {}, 1000, 48, {}, 1000},
    {"every target met near the cap: only what fits", {UT::SWORDSMAN, UT::GIANT}, {{UT::GIANT, 0}},
     {{UT::SWORDSMAN, 3}}, {}, 1000, 49, {UT::SWORDSMAN}, 875},
    {"healers are trained once the archers stand", {UT::MINER, UT::RURUZ, UT::ARCHER}, {},
     {{UT::ARCHER, 3}, {UT::MINER, 5}}, {}, 500, 8, {UT::RURUZ}, 150},
    {"two healers are the default target", {UT::MINER, UT::RURUZ}, {}, {{UT::RURUZ, 2}, {UT::MINER, 4}}, {}, 500,
     8, {UT::MINER}, 350},
    {"exactly the price", {UT::MINER, UT::SWORDSMAN}, {}, {}, {}, 125, 0, {UT::SWORDSMAN}, 0},
    {"no gold at all", {UT::MINER, UT::SWORDSMAN}, {}, {}, {}, 0, 0, {}, 0},
    {"no types to train", {}, {}, {}, {}, 500, 0, {}, 500},
};

TEST_F(ArmyAiTrainingTest, OneDecisionFromGoldPopulationLivingUnitsAndTargets) {
  for (const TrainCase& c : kTrainCases) {
    for (Side side : kBothSides) {
      SCOPED_TRACE(std::string(c.what) + ", " + SideName(side));
      ResetBattlefield();
      Team* t = Commanded(side);
      t->teamVariables.unitTypes = c.unitTypes;
      t->teamVariables.buildTargets = c.buildTargets;
      for (const auto& [type, n] : c.alive) AddUnits(t, type, n);
      // With no living units requested, all n are placed with zero health; they remain in the
      // team's list, so the count has to look at health and not at the list's size.
      for (const auto& [type, n] : c.dead) AddUnits(t, type, 0, n);
      t->gold = c.gold;
      t->population = c.population;
      // Created after the types are set, since the constructor is what puts them into buy order;
      // types assigned later would be scanned as listed.
      ArmyAi ai(t);
      ai.Tick();
      EXPECT_EQ(Names(Queued(t)), Names(c.queued));
      EXPECT_EQ(t->gold, c.goldLeft);
      // The clock has not moved since the reset, so this is 1000 s. The stamp starts at 0, which
      // is why the very first Tick is already past the two-second pause.
      EXPECT_FLOAT_EQ(ai.lastTrainTime, Now()) << "a decision is taken even when nothing is bought";
      EXPECT_TRUE(Queued(t->opposingTeam).empty()) << "the other side is not touched";
    }
  }
}

TEST_F(ArmyAiTrainingTest, TheCheckIsThePlainPriceEvenWhenTheComputerPaysMore) {
  // The enemy pays the difficulty's cost factor; the commander's own check does not know it,
  // so with 200 gold it asks for a 125 sword it cannot pay at 2x, and the scan ends there.
  const struct {
    Side side;
    std::vector<UT> queued;
    int goldLeft;
  } cases[] = {
      {Side::FRIENDLY, {UT::SWORDSMAN}, 75},
      {Side::ENEMY, {}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SideName(c.side));
    ResetBattlefield();
    // Set after the reset, which creates a new controller. For the enemy the swordsman then costs
    // 2 x 125 = 250, more than the 200 available, while the friendly side still pays 125 and keeps
    // 75.
    gc->difficultyModifers.unitCost = 2;
    Team* t = Commanded(c.side);
    t->teamVariables.unitTypes = {UT::MINER, UT::SWORDSMAN};
    t->gold = 200;
    ArmyAi ai(t);
    ai.Tick();
    EXPECT_EQ(Names(Queued(t)), Names(c.queued));
    EXPECT_EQ(t->gold, c.goldLeft);
  }
}

TEST_F(ArmyAiTrainingTest, DecisionsComeMoreThanTwoSecondsApartAndOnlyWithAnEmptyQueue) {
  for (Side side : kBothSides) {
    SCOPED_TRACE(SideName(side));
    ResetBattlefield();
    Team* t = Commanded(side);
    t->teamVariables.unitTypes = {UT::SWORDSMAN};
    // Enough for every order in this test (three swordsmen, 375), so an empty queue can only come
    // from the pause.
    t->gold = 5000;
    ArmyAi ai(t);
    ai.Tick();
    ASSERT_EQ(Queued(t).size(), 1u) << "the first decision is at once (last one long ago)";
    const float first = ai.lastTrainTime;

    // An order stays queued (nothing trains it here): no new decision, however long.
    for (int i = 0; i < 20 * 60; ++i) {
      Step();
      ai.Tick();
    }
    EXPECT_EQ(Queued(t).size(), 1u);
    EXPECT_FLOAT_EQ(ai.lastTrainTime, first);

    // The queue empties: the next decision follows at once, then the pause applies.
    t->trainingQueue.clear();
    // Twenty seconds have passed since the first decision, so the empty queue is all that was
    // still needed.
    ai.Tick();
    EXPECT_EQ(Queued(t).size(), 1u);
    // Emptied again so that from here on the pause alone can hold a decision back.
    t->trainingQueue.clear();
    const float second = ai.lastTrainTime;
    const struct {
      float after;
      bool decides;
    } checks[] = {{0.5f, false}, {1.9f, false}, {2.1f, true}};
    for (const auto& k : checks) {
      // The delays count from the second decision, so each pass steps only the difference: 0.5 s,
      // then 1.4 s, then 0.2 s. This works because the checks that decide nothing leave the stamp
      // alone; the one that decides must stay last, as it fills the queue and restarts the pause.
      StepSeconds(k.after - (Now() - second));
      ai.Tick();
      EXPECT_EQ(Queued(t).size(), k.decides ? 1u : 0u) << k.after << " s after the last decision";
    }
  }
}

// Swordsmen and archers stand at their default of 3 and only miners are short, 2 of 5. At the
// decision just after 2 s the side holds 140 gold, enough for a swordsman (125), so wrongly moving
// on to one of each would show up here as a purchase.
TEST_F(ArmyAiTrainingTest, AnUnaffordableMissingTypeWaitsForGoldWithoutBuyingOneOfEach) {
  for (Side side : kBothSides) {
    SCOPED_TRACE(SideName(side));
    ResetBattlefield();
    Team* t = Commanded(side);
    t->teamVariables.unitTypes = {UT::MINER, UT::SWORDSMAN, UT::ARCHER};
    AddUnits(t, UT::SWORDSMAN, 3);
    AddUnits(t, UT::ARCHER, 3);
    AddUnits(t, UT::MINER, 2);
    t->gold = 100;
    ArmyAi ai(t);
    // The side earns 20 gold a second; the miner (150) is affordable after 2.5 s, but the
    // decision waits for the next 2 s mark.
    std::vector<float> boughtAt;
    const float start = Now();
    float lastGold = start;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      ai.Tick();
      if (!t->trainingQueue.empty()) {
        boughtAt.push_back(Now() - start);
        for (const Team::TrainingOrder& o : t->trainingQueue) EXPECT_EQ(o.type, UT::MINER);
        // Nothing else consumes the queue; left in place, the same order would be recorded again
        // on every later frame and would block further decisions.
        t->trainingQueue.clear();
      }
      Step();
      if (Now() - lastGold >= 1) {
        t->gold += 20;
        // Advancing by exactly one second, instead of to the current time, carries the leftover
        // part of a frame over, so the income does not drift.
        lastGold += 1;
      }
    }
    ASSERT_EQ(boughtAt.size(), 1u) << "one miner, nothing else";
    // Gold goes 120, 140, 160 at one, two and three seconds, so the decision just after 4 s is the
    // first that can pay 150. The upper bound leaves room for the few frames by which decisions
    // more than two seconds apart slip.
    EXPECT_GT(boughtAt[0], 4.0f);
    EXPECT_LT(boughtAt[0], 4.2f);
  }
}

TEST_F(ArmyAiTrainingTest, TrainsAndCommandsOnlyInStandardAndAttackLevels) {
  const struct {
    LevelType type;
    bool acts;
  } cases[] = {
      {LevelType::STANDARD, true}, {LevelType::DEFENCE, false},           {LevelType::ATTACK, true},
      {LevelType::ARENA, false},   {LevelType::LAST_MAN_STANDING, false}, {LevelType::SANDBOX, false},
  };
  for (const auto& c : cases) {
    for (Side side : kBothSides) {
      SCOPED_TRACE(std::string(LevelTypeName(c.type)) + ", " + SideName(side));
      ResetBattlefield();
      level->levelType = c.type;
      // Both decisions would change something: a sword to buy, and no mines at home to sit by.
      level->goldDistrubtionType = GoldDistributionType::NONE;
      Team* t = Commanded(side);
      // Gold is not set here, so the acting cases rely on a new team's own gold covering the
      // swordsman.
      t->teamVariables.unitTypes = {UT::SWORDSMAN};
      t->command = Team::ArmyCommand::DEFEND;
      ArmyAi ai(t);
      // Five seconds outlast the pause twice, yet an acting commander still has one order, because
      // that order is never trained and keeps the queue occupied.
      for (int i = 0; i < 5 * 60; ++i) {
        ai.Tick();
        Step();
      }
      EXPECT_EQ(Queued(t).size(), c.acts ? 1u : 0u);
      EXPECT_EQ(CommandName(t->command), CommandName(c.acts ? Team::ArmyCommand::ATTACK : Team::ArmyCommand::DEFEND));
      if (!c.acts) {
        // A decision that buys nothing also stamps the time, so an empty queue alone would not
        // prove that none was taken; the untouched 0 does.
        EXPECT_FLOAT_EQ(ai.lastTrainTime, 0) << "no training decision either";
      }
    }
  }
}

TEST_F(ArmyAiTrainingTest, WithoutATeamOrALevelNothingHappens) {
  // The level is passed explicitly so that the team is the only thing absent; the constructor,
  // which normally sorts the team's types, has to cope with null as well as Tick.
  ArmyAi noTeam(nullptr, level);
  noTeam.Tick();
  EXPECT_FLOAT_EQ(noTeam.lastTrainTime, 0);

  // Cleared before the commander is created, because the constructor takes its default level from
  // here.
  BaseLevel::instance = nullptr;
  Friendly()->teamVariables.unitTypes = {UT::SWORDSMAN};
  ArmyAi noLevel(Friendly());
  noLevel.Tick();
  EXPECT_TRUE(Queued(Friendly()).empty());
  EXPECT_FLOAT_EQ(noLevel.lastTrainTime, 0);
}

}  // namespace
}  // namespace game
