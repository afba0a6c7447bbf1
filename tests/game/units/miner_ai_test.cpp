// The miner's AI: which mine it takes, when it works, runs home or fights, and whole work
// cycles on the field (to a mine, mining, home, paid in, out again; a mine mined empty).
#include "game/ai/miner_ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/units/units_fixture.h"

namespace game::testing {
namespace {

using Command = Team::ArmyCommand;

// Parameterised cases print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case structs. The constraint lets types without a name member keep their usual printing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Gives null when the unit is driven by another kind of AI. The tests dereference the result
// unchecked, so pass it a miner.
MinerAi* AiOf(Unit* u) { return dynamic_cast<MinerAi*>(u->ai.get()); }

// ---- choosing a mine ------------------------------------------------------------------------

struct MineSpec {
  float distance;  // ahead of the miner, in x
  int gold = 2500;
  bool full = false;  // two other miners hold its spots
};

struct ChoiceCase {
  const char* name;
  std::vector<MineSpec> mines;  // in the controller's list order
  // Counts within this case's own mines. The test turns -1 into a null mine, so the same
  // comparisons serve the cases where nothing can be chosen.
  int chosen;                   // index, -1 for none
};

class MinerAiChoice : public UnitsFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MinerAiChoice, ListOrderWithTwentyPercentTolerance) {
  const ChoiceCase& c = GetParam();
  constexpr float kMinerX = -6;
  std::vector<Mine*> mines;
  for (const MineSpec& s : c.mines) {
    Mine* mine = MakeMine(kMinerX + s.distance, kMidY, s.gold);
    if (s.full) {
      // These miners never run ChooseMine, so both halves of an assignment are made by hand: the
      // spot at the mine and the mine in the holder's AI.
      for (int i = 0; i < Mine::MAX_MINERS_PER_MINE; ++i) {
        Miner* other = MakeMiner(Friendly(), mine->transform()->position().x - 1);
        ASSERT_TRUE(mine->ReserveSpotForMiner(other));
        AiOf(other)->assignedMine = mine;
      }
    }
    mines.push_back(mine);
  }
  Miner* m = MakeMiner(Friendly(), kMinerX);
  AiOf(m)->ChooseMine();
  Mine* expected = c.chosen < 0 ? nullptr : mines[static_cast<size_t>(c.chosen)];
  EXPECT_EQ(AiOf(m)->assignedMine.get(), expected);
  // The spot has to agree with the choice. When no mine is expected, each comparison is against
  // false, so the miner must hold no spot anywhere.
  for (size_t i = 0; i < mines.size(); ++i)
    EXPECT_EQ(mines[i]->MinerAlreadyHasSpot(m), mines[i] == expected) << "spot at mine " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, MinerAiChoice,
                         ::testing::Values(ChoiceCase{"second_within_20_percent", {{10}, {11}}, 1},
                                           ChoiceCase{"second_beyond_20_percent", {{10}, {13}}, 0},
                                           ChoiceCase{"tolerance_chains", {{10}, {11.5f}, {13}}, 2},
                                           ChoiceCase{"nearer_later_mine", {{11}, {4}}, 1},
                                           ChoiceCase{"nearest_is_full", {{4, 2500, true}, {12}}, 1},
                                           ChoiceCase{"nearest_is_empty", {{4, 0}, {12}}, 1},
                                           ChoiceCase{"every_mine_full", {{4, 2500, true}}, -1},
                                           ChoiceCase{"no_mines", {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mines are 3 and 9 away, far outside the tolerance, so the first is certain to be taken.
// Setting its gold to zero directly leaves the discovery to the AI, and a single Tick has to cover
// both giving up the old spot and reserving the new one.
TEST_F(UnitsFixture, AMineOutOfGoldIsReplacedInTheSameStep) {
  Mine* first = MakeMine(-3);
  Mine* second = MakeMine(3);
  Miner* m = MakeMiner(Friendly(), -6);
  MinerAi* ai = AiOf(m);
  ai->ChooseMine();
  ASSERT_EQ(ai->assignedMine.get(), first);

  first->gold = 0;
  ai->Tick();
  EXPECT_EQ(ai->assignedMine.get(), second);
  EXPECT_TRUE(second->MinerAlreadyHasSpot(m));
  EXPECT_FALSE(first->MinerAlreadyHasSpot(m)) << "the spot at the spent mine is given back";
}

// The AI knows its unit's kind afresh whenever it drives another unit.
TEST_F(UnitsFixture, AMinerAiActsOnlyWhileItDrivesAMiner) {
  Mine* mine = MakeMine(-3);
  Miner* m = MakeMiner(Friendly(), -6);
  Swordsman* s = MakeSwordsman(Friendly(), -6);
  MinerAi* ai = AiOf(m);
  // Just the unit pointer changes here; the AI object still belongs to the miner. That is why the
  // same object can be handed back below and must then mine again.
  ai->unit = s;
  ai->ChooseMine();
  EXPECT_EQ(ai->assignedMine.get(), nullptr) << "a swordsman mines nothing";
  ai->unit = m;
  ai->ChooseMine();
  EXPECT_EQ(ai->assignedMine.get(), mine);
}

// Follows the two-sided bookkeeping between miners and mines through a change of mine, a full mine
// and a death. From -6 the mines are 3 and 12 away; from 5 they are 8 and 1 away, which reverses
// the choice.
TEST_F(UnitsFixture, AMinerHoldsOneSpotAtATime) {
  Mine* left = MakeMine(-3);
  Mine* right = MakeMine(6);
  Miner* m = MakeMiner(Friendly(), -6);
  MinerAi* ai = AiOf(m);
  ai->ChooseMine();
  ASSERT_EQ(ai->assignedMine.get(), left);

  // Far from its mine the miner looks again; a much nearer one wins and the old spot is freed.
  m->SetPosition({5, kMidY, 0});
  ai->ChooseMine();
  EXPECT_EQ(ai->assignedMine.get(), right);
  EXPECT_FALSE(left->MinerAlreadyHasSpot(m));

  // Two others take the freed spots at the left mine.
  Miner* a = MakeMiner(Friendly(), -5);
  Miner* b = MakeMiner(Friendly(), -4);
  AiOf(a)->ChooseMine();
  AiOf(b)->ChooseMine();
  EXPECT_EQ(AiOf(a)->assignedMine.get(), left);
  EXPECT_EQ(AiOf(b)->assignedMine.get(), left);

  // A third is refused there, until one of the two dies.
  Miner* c = MakeMiner(Friendly(), -4.5f);
  c->SetPosition({-4.5f, kMidY, 0});
  right->gold = 0;  // nothing else to go to
  AiOf(c)->ChooseMine();
  EXPECT_EQ(AiOf(c)->assignedMine.get(), nullptr);
  // No step runs between the death and the next choice, so the dead miner's spot has to be
  // available at once and not after a later update.
  a->Kill(false, 1, false);
  AiOf(c)->ChooseMine();
  EXPECT_EQ(AiOf(c)->assignedMine.get(), left);
}

// ---- what a step decides ----------------------------------------------------------------------

enum class Decision { HOME, WORK, FIGHT, HOLD };

struct TickCase {
  const char* name;
  float x;  // the friendly wall stands at -10
  int goldInBag;
  Command command;
  bool autoMine;
  bool enemyInRange;
  // HOME and WORK both show as running and differ by facing, since the wall lies to the left and
  // the mine to the right. HOLD means neither running nor attacking.
  Decision decision;
};

class MinerAiTick : public UnitsFixture, public ::testing::WithParamInterface<TickCase> {};

// Judges one Tick from a state set by hand. The mine is 4 ahead of the miner, so there is still a
// way to walk in the WORK cases and a run can be observed.
TEST_P(MinerAiTick, WorkHomeOrFight) {
  const TickCase& c = GetParam();
  MakeMine(c.x + 4);
  Miner* m = MakeMiner(Friendly(), c.x);
  MinerAi* ai = AiOf(m);
  ai->autoMine = c.autoMine;
  m->goldInBag = c.goldInBag;
  Friendly()->command = c.command;
  if (c.enemyInRange) {
    // The enemy stands on the home side, so facing left could mean either fleeing home or turning
    // to fight. The HOME branch therefore also checks that no attack was started.
    Unit* enemy = MakeSwordsman(Enemy(), c.x - 0.6f);
    ai->target = enemy;
  }
  ai->formationPositionReached = true;  // nothing to walk to when fighting
  // Cleared so that values left from creating the miner can't pass for this Tick's decision: a run
  // stamps the current time, and a facing of 0 is neither direction.
  m->lastRunTime = 0;
  m->intendedFacing = 0;

  ai->Tick();

  switch (c.decision) {
    case Decision::HOME:
      EXPECT_FLOAT_EQ(m->lastRunTime, Now()) << "runs";
      EXPECT_FLOAT_EQ(m->intendedFacing, -1) << "toward its own wall";
      EXPECT_NE(TrackName(m), "Attack");
      break;
    case Decision::WORK:
      EXPECT_FLOAT_EQ(m->lastRunTime, Now()) << "walks to its mining spot";
      EXPECT_FLOAT_EQ(m->intendedFacing, 1);
      break;
    case Decision::FIGHT: EXPECT_EQ(TrackName(m), "Attack"); break;
    case Decision::HOLD:
      EXPECT_FLOAT_EQ(m->lastRunTime, 0) << "stays where it is";
      EXPECT_NE(TrackName(m), "Attack");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinerAiTick,
    ::testing::Values(
        // A full bag goes home whatever the command and whoever stands in reach.
        TickCase{"full_bag", -3, 100, Command::DEFEND, true, false, Decision::HOME},
        TickCase{"full_bag_garrisoned_enemy_near", -3, 100, Command::GARRISON, true, true, Decision::HOME},
        // Carrying some gold close to the wall: bank it rather than turn back.
        TickCase{"some_gold_near_wall", -7, 30, Command::ATTACK, true, false, Decision::HOME},
        TickCase{"some_gold_far_from_wall", -3, 30, Command::ATTACK, true, false, Decision::WORK},
        TickCase{"empty_near_wall", -7, 0, Command::DEFEND, true, false, Decision::WORK},
        // Called back: no mining, and no striking either (garrisoned units do not attack).
        TickCase{"garrisoned_enemy_in_range", -3, 0, Command::GARRISON, true, true, Decision::HOLD},
        TickCase{"garrisoned_nobody_near", -3, 0, Command::GARRISON, true, false, Decision::HOLD},
        TickCase{"auto_mine_off", -3, 0, Command::ATTACK, false, false, Decision::HOLD},
        TickCase{"auto_mine_off_enemy_in_range", -3, 0, Command::ATTACK, false, true, Decision::FIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

// No mine is made, so the AI has no work to choose and falls back to its formation slot. The test
// never calls Tick itself and relies on the AIs running as time is stepped.
TEST_F(UnitsFixture, WithNoMineLeftMinersHoldTheirSlotAndFight) {
  AiDriver::ticking = true;
  Miner* m = MakeMiner(Friendly(), -6);
  MinerAi* ai = AiOf(m);
  ai->SetFormationPosition({-4, kMidY});
  ASSERT_TRUE(StepUntil([&] { return ai->formationPositionReached; }, 10)) << "the slot is walked to";
  EXPECT_NEAR(m->x(), -4, 0.15f);
  StepSeconds(1);
  EXPECT_NEAR(m->x(), -4, 0.3f) << "and held";

  Swordsman* enemy = MakeSwordsman(Enemy(), -3.3f);
  // Enough health to outlast the first blows, so the wait below ends on lost health and not on a
  // death.
  enemy->maxHealth = enemy->health = 1000;
  enemy->ai.reset();  // a standing target
  ai->target = enemy;
  ASSERT_TRUE(StepUntil([&] { return enemy->health < enemy->maxHealth; }, 5)) << "an enemy in reach is struck";
}

// ---- whole work cycles ----------------------------------------------------------------------

TEST_F(UnitsFixture, MinerWorksAMineAndBanksEachBagAtItsWall) {
  AiDriver::ticking = true;
  Mine* mine = MakeMine(-2);
  Miner* m = MakeMiner(Friendly(), -8);
  const int start = Friendly()->gold;

  ASSERT_TRUE(StepUntil([&] { return m->IsMining(); }, 15)) << "reaches its spot and swings";
  EXPECT_NEAR(m->x(), -3, 0.15f) << "the first miner of a mine works from one side";
  ASSERT_TRUE(StepUntil([&] { return m->IsBagFull(); }, 15)) << "fills the bag";
  // Four strikes of 25 filled the bag, and what went into it has left the mine: 2500 - 100.
  EXPECT_EQ(mine->gold, 2400);
  ASSERT_TRUE(StepUntil([&] { return Friendly()->gold > start; }, 15)) << "brings it home";
  // The wait ends at the first gain of gold, so the exact sum shows that the whole bag is paid in
  // at once and that nothing else has added to the side's gold.
  EXPECT_EQ(Friendly()->gold, start + 100);
  EXPECT_EQ(m->goldInBag, 0);
  // Left of its starting point at -8, so it really went on to the wall to pay.
  EXPECT_LT(m->x(), -8.5f);
  ASSERT_TRUE(StepUntil([&] { return m->goldInBag > 0; }, 20)) << "and goes out again";
  EXPECT_EQ(AiOf(m)->assignedMine.get(), mine);
}

// The small mine is 5 away and the big one 12, so the small one comes first. It yields 25, 25 and
// 10, leaving room for 40 in the bag; the big mine then gives 25 and 15 and ends at 2500 - 40 =
// 2460.
TEST_F(UnitsFixture, MinerMinesAMineEmptyThenMovesOn) {
  AiDriver::ticking = true;
  Mine* small = MakeMine(-3, kMidY, 60);
  Mine* big = MakeMine(4);
  Miner* m = MakeMiner(Friendly(), -8);
  const int start = Friendly()->gold;

  ASSERT_TRUE(StepUntil([&] { return small->gold == 0; }, 20)) << "the small mine is mined out";
  EXPECT_FALSE(small->gameObject()->activeSelf());
  EXPECT_EQ(m->goldInBag, 60);
  ASSERT_TRUE(StepUntil([&] { return AiOf(m)->assignedMine.get() == big; }, 1)) << "another mine is taken at once";
  ASSERT_TRUE(StepUntil([&] { return Friendly()->gold > start; }, 30));
  EXPECT_EQ(Friendly()->gold, start + 100) << "the bag was topped up at the second mine";
  EXPECT_EQ(big->gold, 2460);
}

TEST_F(UnitsFixture, TwoMinersShareAMineFromBothSides) {
  AiDriver::ticking = true;
  Mine* mine = MakeMine(-2);
  Miner* a = MakeMiner(Friendly(), -8, kMidY - 0.3f);
  Miner* b = MakeMiner(Friendly(), -8, kMidY + 0.3f);
  ASSERT_TRUE(StepUntil([&] { return a->IsMining() && b->IsMining(); }, 20));
  const float xa = a->x(), xb = b->x();
  // Which miner gets which side is left open. Sorting the two positions checks just that one works
  // 1 to the left of the mine and the other 1 to the right.
  EXPECT_NEAR(std::min(xa, xb), -3, 0.15f);
  EXPECT_NEAR(std::max(xa, xb), -1, 0.15f);
  EXPECT_EQ(mine->miners.size(), 2u);
}

}  // namespace
}  // namespace game::testing
