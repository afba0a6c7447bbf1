// The mage AI against the base AI in the same places: the mage strikes from 80 % of its range
// whatever the depth, holds its formation between 80 % and 100 % of the range where the base
// would chase, goes for a target beyond its range however far, and summons whenever it may.
#include "game/ai/mage_ai.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/game/units/mage_fixture.h"

namespace game::testing {
namespace {

using Command = Team::ArmyCommand;

struct Outcome {
  bool strikes, chases;
};

struct RuleCase {
  const char* name;
  float mageX;
  float targetDx, targetDy;  // from the mage
  int line;
  Command command;
  bool hasTarget;
  Outcome mage, base;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class MageAiRules : public MageFixture, public ::testing::WithParamInterface<std::tuple<RuleCase, bool>> {};

// Range 3.5 (second line 5): strikes below 2.8 (second line 4), chases beyond 3.5.
TEST_P(MageAiRules, KeepsItsDistance) {
  const auto& [c, asBase] = GetParam();
  Friendly()->command = c.command;
  Wizard* w = MakeMage(Friendly(), c.mageX);
  w->maxMinions = 0;  // the summon is its own rule
  Swordsman* foe = MakeSwordsman(Enemy(), c.mageX + c.targetDx, kMidY + c.targetDy);
  if (!c.hasTarget) foe->RemoveWithoutKilling();
  if (asBase) w->ai.reset(new UnitAi(w));
  UnitAi* ai = w->ai.get();
  ai->line = c.line;
  ai->frontOfRow = true;
  ai->rowY = kMidY;
  ai->formationPosition = {w->x(), w->y()};  // in its slot: holding it moves nothing
  if (c.hasTarget) ai->target = foe;
  w->lastRunTime = Now() - 10;

  ai->Tick();

  const Outcome& want = asBase ? c.base : c.mage;
  EXPECT_EQ(TrackName(w) == "Stun", want.strikes) << (asBase ? "base AI" : "mage AI");
  EXPECT_EQ(w->lastRunTime == Now(), want.chases) << (asBase ? "base AI" : "mage AI");
}

const RuleCase kRuleCases[] = {
    {"near", 0, 2.7f, 0, 0, Command::DEFEND, true, {true, false}, {true, false}},
    // Neither strikes (needs < 0.8 x range) nor chases (needs > range): it holds its slot.
    {"at_0_9_of_the_range", 0, 3.15f, 0, 0, Command::DEFEND, true, {false, false}, {false, true}},
    {"just_beyond_the_range", 0, 4, 0, 0, Command::DEFEND, true, {false, true}, {false, true}},
    {"far_ahead", 0, 8, 0, 0, Command::ATTACK, true, {false, true}, {false, false}},
    // Depth is not compared.
    {"other_depth", 0, 2, 0.5f, 0, Command::DEFEND, true, {true, false}, {false, true}},
    {"second_line", 0, 3.9f, 0, 1, Command::DEFEND, true, {true, false}, {true, false}},
    {"behind", 0, -2.5f, 0, 0, Command::DEFEND, true, {true, false}, {true, false}},
    // Beyond the defend line, 21 from home at -20.
    {"held_back", 3, 2, 0, 0, Command::DEFEND, true, {false, false}, {false, false}},
    {"no_target", 0, 2, 0, 0, Command::DEFEND, false, {false, false}, {false, false}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MageAiRules, ::testing::Combine(::testing::ValuesIn(kRuleCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_base" : "_mage");
                         });

struct SummonRuleCase {
  const char* name;
  float targetDx;  // 0: no enemy
  int maxMinions;
  float sinceSummon;
  bool stunned;
  bool summons;
};

void PrintTo(const SummonRuleCase& c, std::ostream* os) { *os << c.name; }

class MageAiSummons : public MageFixture, public ::testing::WithParamInterface<SummonRuleCase> {};

TEST_P(MageAiSummons, WheneverAllowed) {
  const SummonRuleCase& c = GetParam();
  RegisterMinionTemplate();
  Wizard* w = MakeMage(Friendly(), 0);
  w->maxMinions = c.maxMinions;
  if (c.targetDx != 0) MakeSwordsman(Enemy(), c.targetDx);
  w->ai->formationPosition = {w->x(), w->y()};
  w->lastSummonCast = Now() - c.sinceSummon;
  if (c.stunned) w->stunEndTime = Now() + 1;

  w->ai->Tick();

  EXPECT_EQ(TrackName(w) == "Summon", c.summons);
  EXPECT_EQ(w->lastSummonCast == Now(), c.summons);
}

INSTANTIATE_TEST_SUITE_P(Cases, MageAiSummons,
                         ::testing::Values(SummonRuleCase{"idle_with_room", 0, 2, 10, false, true},
                                           SummonRuleCase{"holding_off_a_target", 3.15f, 2, 10, false, true},
                                           // The blast comes first and the summon waits for it.
                                           SummonRuleCase{"striking", 2, 2, 10, false, false},
                                           SummonRuleCase{"no_room", 0, 0, 10, false, false},
                                           SummonRuleCase{"cooling_down", 0, 2, 4, false, false},
                                           SummonRuleCase{"stunned", 0, 2, 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MageFixture, AiMageKeepsSummoningUpToItsLimit) {
  RegisterMinionTemplate();
  Wizard* w = MakeMage(Friendly(), -5);
  w->maxMinions = 2;
  w->ai->formationPosition = {w->x(), w->y()};
  AiDriver::ticking = true;
  StepSeconds(14);
  EXPECT_EQ(w->minions.size(), 2u);
  EXPECT_EQ(Friendly()->CountAlive(UnitType::MINION), 2) << "the limit holds";
}

}  // namespace
}  // namespace game::testing
