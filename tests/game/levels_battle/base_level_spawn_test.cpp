// Timed reinforcements and the desperation group of the enemy side.
#include <gtest/gtest.h>

#include <string>

#include "game/core/statue.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// The enemy of TestSpawnGroups trains nothing and starts empty: every soldier it has came
// from a group (0 s: a swordsman; 3 s: an archer and a spearman of double health; 6 s: a
// miner; desperation: a spearman and a swordsman).
class BaseLevelSpawnTest : public BattleFixture {
 protected:
  std::string LevelName() const override { return "TestSpawnGroups"; }

  // Hides the fixture's function of the same name, hence the qualified call here and in the tests
  // that need the units themselves.
  static int Soldiers() { return static_cast<int>(BattleFixture::Soldiers(Enemy()).size()); }
  // Sets the health as a share of maxHealth. It returns void because a fatal assertion can only be
  // used in such a function.
  static void DropEnemyStatueTo(float fraction) {
    Statue* s = Controller()->enemyStatue.get();
    ASSERT_NE(s, nullptr);
    s->health = s->maxHealth * fraction;
  }
};

TEST_F(BaseLevelSpawnTest, GroupsEnterOnceEachWhenTheClockPassesTheirTime) {
  // The counts are totals on the field at that clock, not what entered since the row before.
  struct Checkpoint {
    float clock;  // level time to run to
    int swordsmen, archers, spearmen, miners;
  };
  // The rows sit on both sides of each group's time: 2.9 and 3.2 around 3 s, 5.9 and 6.2 around 6
  // s. The gaps leave room for the last frame of a run to overshoot the requested clock slightly.
  const Checkpoint kCheckpoints[] = {
      {2.9f, 1, 0, 0, 0},
      {3.2f, 1, 1, 1, 0},
      {5.9f, 1, 1, 1, 0},
      {6.2f, 1, 1, 1, 1},
      {20.f, 1, 1, 1, 1},  // nothing enters twice
  };
  StartGame();
  // One battle runs through all rows, so their clocks must rise.
  for (const Checkpoint& cp : kCheckpoints) {
    while (Level()->levelTime < cp.clock) Step();
    SCOPED_TRACE("level time " + std::to_string(Level()->levelTime));
    EXPECT_EQ(CountOf(Enemy(), UnitType::SWORDSMAN), cp.swordsmen);
    EXPECT_EQ(CountOf(Enemy(), UnitType::ARCHER), cp.archers);
    EXPECT_EQ(CountOf(Enemy(), UnitType::SPEARMAN), cp.spearmen);
    EXPECT_EQ(CountOf(Enemy(), UnitType::MINER), cp.miners);
  }
  for (const SpawnGroup& g : Level()->enemyTeam.spawnGroups) EXPECT_TRUE(g.hasSpawned);
  // Summed from the units themselves, so a soldier who enters without being added to the team's
  // count, or is added twice, shows up as a difference.
  int population = 0;
  for (Unit* u : BattleFixture::Soldiers(Enemy())) population += u->population;
  EXPECT_EQ(Enemy()->population, population) << "group units count towards population";
}

TEST_F(BaseLevelSpawnTest, TheStartOfGameScrollHoldsTheClockAndTheGroups) {
  const float clock = Level()->levelTime;
  // Long enough for the groups at 3 s and 6 s to have entered if the clock were running.
  StepSeconds(10);  // the scroll is up: time stands still
  EXPECT_EQ(Level()->levelTime, clock);
  EXPECT_EQ(CountOf(Enemy(), UnitType::ARCHER), 0);
  StartGame();
  StepSeconds(3.5f);
  EXPECT_EQ(CountOf(Enemy(), UnitType::ARCHER), 1);
}

TEST_F(BaseLevelSpawnTest, TheGroupAtZeroWaitsForTheBattleToStart) {
  // The first frame paused the game for the scroll: it adds nothing to the clock.
  EXPECT_EQ(Level()->levelTime, 0);
  EXPECT_EQ(Soldiers(), 0) << "the group at 0 s entered while the scroll was up";
  Step(30);
  EXPECT_EQ(Level()->levelTime, 0);
  EXPECT_EQ(Soldiers(), 0);
  StartGame();
  // One running frame is enough to move the clock off 0 and let the first group in.
  Step();
  EXPECT_GT(Level()->levelTime, 0);
  EXPECT_EQ(CountOf(Enemy(), UnitType::SWORDSMAN), 1) << "the clock has passed 0 once the battle runs";
}

TEST_F(BaseLevelSpawnTest, APausedClockHoldsTheGroupsBack) {
  StartGame();
  // Lets the group at 0 s enter before the clock is held.
  Step(2);
  Level()->levelTimePaused = true;
  StepSeconds(10);
  EXPECT_EQ(Soldiers(), 1) << "only the group at 0 s entered before the pause";
  Level()->levelTimePaused = false;
  // The clock resumes near 0 and ends near 7 s, past both remaining groups: 1 swordsman, then 2
  // soldiers, then 1 miner make 4.
  StepSeconds(7);
  EXPECT_EQ(Soldiers(), 4);
}

TEST_F(BaseLevelSpawnTest, AGroupsOverridesApplyToItsMatchingType) {
  StartGame();
  while (Level()->levelTime < 3.5f) Step();
  for (Unit* u : BattleFixture::Soldiers(Enemy())) {
    SCOPED_TRACE(std::string(UnitTypeName(u->type)));
    // The archer enters in the same group as the spearman but keeps a multiplier of 1, so the
    // override is matched by type and not applied to the whole group.
    EXPECT_FLOAT_EQ(u->healthMutliplier, u->type == UnitType::SPEARMAN ? 2.f : 1.f);
  }
}

TEST_F(BaseLevelSpawnTest, TheDesperationGroupEntersOnceBelowTheThreshold) {
  StartGame();
  Step(2);
  // The counts compared with this one are all taken within about 70 frames, well before the group
  // at 3 s could add to them.
  const int before = Soldiers();
  // 0.31 and, further down, 0.29 bracket the 30 % threshold.
  DropEnemyStatueTo(0.31f);
  Step(5);
  EXPECT_EQ(Soldiers(), before) << "above 30 % the enemy is not desperate yet";
  EXPECT_FALSE(Level()->desperationSpawnGroup.hasSpawned);

  DropEnemyStatueTo(0.29f);
  Step();
  EXPECT_TRUE(Level()->desperationSpawnGroup.hasSpawned);
  EXPECT_EQ(Soldiers(), before + 2);
  EXPECT_EQ(Level()->currentMessage, "tip_reinforcements");
  ASSERT_NE(Controller()->tutorialMessage, nullptr);
  EXPECT_TRUE(Controller()->tutorialMessage->activeSelf());

  // Far below the threshold, to show that a further loss of health does not release the group
  // again.
  DropEnemyStatueTo(0.05f);
  Step(60);
  EXPECT_EQ(Soldiers(), before + 2) << "the desperation group enters once per battle";
  StepSeconds(4);
  EXPECT_FALSE(Controller()->tutorialMessage->activeSelf()) << "the tip hides itself 4 s later";
}

TEST_F(BaseLevelSpawnTest, TheTournamentReleasesDesperationWithoutTheTip) {
  StartGame();
  Step(2);
  // Set before the statue is weakened, because the next frame already releases the group and
  // chooses whether to show the tip.
  CampaignData::saveSlotIndex = CampaignData::TOURNAMENT_SAVE_SLOT;
  DropEnemyStatueTo(0.1f);
  Step();
  EXPECT_TRUE(Level()->desperationSpawnGroup.hasSpawned);
  EXPECT_NE(Level()->currentMessage, "tip_reinforcements");
}

class BaseLevelDefenceSpawnTest : public BattleFixture {
 protected:
  std::string LevelName() const override { return "TestDefence"; }
};

TEST_F(BaseLevelDefenceSpawnTest, WithoutAnEnemyStatueThereIsNoDesperation) {
  EXPECT_EQ(Controller()->enemyStatue, nullptr) << "the destroyed statue reads as none";
  EXPECT_EQ(Enemy()->statue, nullptr);
  // A null entry is read as a swordsman, so it passes the comparison without being dereferenced.
  for (const auto& u : Enemy()->units) EXPECT_NE(u.get() ? u->type : UnitType::SWORDSMAN, UnitType::STATUE);
  // Gives the group something to release; with an empty group the count at the end could not
  // reveal a release.
  Level()->desperationSpawnGroup.units = {UnitType::SWORDSMAN};
  StartGame();
  // Past the group at 10 s. A desperation release would add a third swordsman.
  StepSeconds(12);
  EXPECT_FALSE(Level()->desperationSpawnGroup.hasSpawned);
  EXPECT_NE(Level()->currentMessage, "tip_reinforcements");
  EXPECT_EQ(CountOf(Enemy(), UnitType::SWORDSMAN), 2) << "only the group at 10 s";
}

}  // namespace
}  // namespace game::testing
