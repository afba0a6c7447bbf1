// The level script as referee of a running battle: who wins or loses under each level type,
// and where the camera drifts once the battle is decided.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "game/core/statue.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Battles are brought to a chosen state by writing statue health or team counts directly, and the
// referee's verdict is then read from the controller's winningTeam one frame later. The first
// suite runs a table of level names and events through one test body; the level name reaches the
// fixture through LevelName(). Two further tests look at timing in last man standing: the first
// second, and the level clock after the decision. The last suite decides a battle by felling a
// statue, then lets the camera travel and compares its x with the clamped position of the statue
// it should watch.
enum class Outcome { NONE, WIN, LOSE };

// Writes the health directly, so the fall is complete before the next frame runs. A null statue is
// ignored.
void Fell(Statue* s) {
  if (s) s->health = 0;
}
// The referee reads the counts; the soldiers themselves may stay on the field.
void ArmyGone(Team* t) {
  // Both counts are cleared, so the verdict does not depend on which of the two the referee reads.
  t->population = 0;
  t->militaryPopulation = 0;
}

// Makes failure messages readable; the default branch covers NONE.
const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::WIN:
      return "win";
    case Outcome::LOSE:
      return "lose";
    default:
      return "none";
  }
}

// What happens to the battle before the referee looks at it.
enum class Event { FRIENDLY_STATUE_FALLS, ENEMY_STATUE_FALLS, BOTH_STATUES_FALL, ENEMY_ARMY_GONE, FRIENDLY_ARMY_GONE,
                   BOTH_ARMIES_GONE };

struct GameOverCase {
  const char* level;
  Event event;
  Outcome expected;
};

std::string GameOverCaseName(const ::testing::TestParamInfo<GameOverCase>& info) {
  // Indexed by the numeric value of Event, so the order must match the enum: BOTH_STATUES_FALL is
  // 2 and picks "BothStatuesFall". A new event needs its name at the same position here.
  static const char* kEvents[] = {"FriendlyStatueFalls", "EnemyStatueFalls", "BothStatuesFall",
                                  "EnemyArmyGone",       "FriendlyArmyGone", "BothArmiesGone"};
  return std::string(info.param.level) + "_" + kEvents[static_cast<int>(info.param.event)];
}

class BaseLevelGameOverTest : public BattleFixture, public ::testing::WithParamInterface<GameOverCase> {
 protected:
  std::string LevelName() const override { return GetParam().level; }

  static Outcome Decided() {
    GameController* gc = Controller();
    // A null winningTeam means undecided. A winner other than the friendly team counts as the
    // player's loss.
    if (!gc->winningTeam) return Outcome::NONE;
    return gc->winningTeam == Friendly() ? Outcome::WIN : Outcome::LOSE;
  }
};

TEST_P(BaseLevelGameOverTest, TheRefereeDecidesByTheLevelType) {
  const GameOverCase& c = GetParam();
  StartGame();
  // An army wiped out within the first second would not be judged yet, so without this wait the
  // last-man-standing rows would still read NONE after the single Step below.
  StepSeconds(1.5f);  // past the last-man-standing grace second
  ASSERT_EQ(Decided(), Outcome::NONE) << "nobody has won a fresh battle";
  GameController* gc = Controller();
  switch (c.event) {
    case Event::FRIENDLY_STATUE_FALLS:
      Fell(gc->friendlyStatue.get());
      break;
    case Event::ENEMY_STATUE_FALLS:
      Fell(gc->enemyStatue.get());
      break;
    case Event::BOTH_STATUES_FALL:
      // Both fall before the next frame, so the referee sees them together. The table expects a
      // loss: the tie goes against the player.
      Fell(gc->friendlyStatue.get());
      Fell(gc->enemyStatue.get());
      break;
    case Event::ENEMY_ARMY_GONE:
      ArmyGone(Enemy());
      break;
    case Event::FRIENDLY_ARMY_GONE:
      ArmyGone(Friendly());
      break;
    case Event::BOTH_ARMIES_GONE:
      ArmyGone(Friendly());
      ArmyGone(Enemy());
      break;
  }
  // A single frame must be enough for the verdict.
  Step();
  EXPECT_EQ(Decided(), c.expected) << "got " << OutcomeName(Decided()) << ", expected " << OutcomeName(c.expected);
  // The fallen statue or empty army is still there during these frames, so a referee that judged
  // again could change the winner or, in the NONE rows, decide late.
  Step(10);
  EXPECT_EQ(Decided(), c.expected) << "a decided battle stays decided";
}

// Test names are built from level and event, as in TestArena_EnemyStatueFalls, so a pair may
// appear once in the table. The NONE rows matter as much as the others: they pin down that an
// empty enemy army wins nothing outside last man standing, and that fallen statues decide nothing
// inside it.
INSTANTIATE_TEST_SUITE_P(
    EachLevelType, BaseLevelGameOverTest,
    ::testing::Values(
        // The statue rule of every type but last man standing.
        GameOverCase{"TestStandard", Event::FRIENDLY_STATUE_FALLS, Outcome::LOSE},
        GameOverCase{"TestStandard", Event::ENEMY_STATUE_FALLS, Outcome::WIN},
        GameOverCase{"TestStandard", Event::BOTH_STATUES_FALL, Outcome::LOSE},
        GameOverCase{"TestStandard", Event::ENEMY_ARMY_GONE, Outcome::NONE},
        GameOverCase{"TestAttack", Event::FRIENDLY_STATUE_FALLS, Outcome::LOSE},
        GameOverCase{"TestAttack", Event::ENEMY_STATUE_FALLS, Outcome::WIN},
        GameOverCase{"TestArena", Event::FRIENDLY_STATUE_FALLS, Outcome::LOSE},
        GameOverCase{"TestArena", Event::ENEMY_STATUE_FALLS, Outcome::WIN},
        GameOverCase{"TestSandbox", Event::FRIENDLY_STATUE_FALLS, Outcome::LOSE},
        GameOverCase{"TestSandbox", Event::ENEMY_STATUE_FALLS, Outcome::WIN},
        // Defence: the enemy statue is gone, so the base rule only ever declares a loss.
        GameOverCase{"TestDefence", Event::FRIENDLY_STATUE_FALLS, Outcome::LOSE},
        GameOverCase{"TestDefence", Event::ENEMY_ARMY_GONE, Outcome::NONE},
        // Last man standing counts armies, not statues; an even wipe-out is a loss.
        GameOverCase{"TestLastManStanding", Event::ENEMY_ARMY_GONE, Outcome::WIN},
        GameOverCase{"TestLastManStanding", Event::FRIENDLY_ARMY_GONE, Outcome::LOSE},
        GameOverCase{"TestLastManStanding", Event::BOTH_ARMIES_GONE, Outcome::LOSE},
        GameOverCase{"TestLastManStanding", Event::BOTH_STATUES_FALL, Outcome::NONE}),
    GameOverCaseName);

class BaseLevelLastManStandingTest : public BattleFixture {
 protected:
  std::string LevelName() const override { return "TestLastManStanding"; }
};

TEST_F(BaseLevelLastManStandingTest, EmptyArmiesDecideNothingInTheFirstSecond) {
  StartGame();
  // Emptied before the first frame of the battle, so the counts are zero for the whole grace
  // second.
  ArmyGone(Friendly());
  ArmyGone(Enemy());
  Step(30);  // half a second of battle
  EXPECT_EQ(Controller()->winningTeam, nullptr);
  // Brings the battle to about 1.5 s, past the grace second, with the armies still empty.
  StepSeconds(1);
  EXPECT_EQ(Controller()->winningTeam, Enemy()) << "after the grace second the wipe-out is the player's loss";
}

TEST_F(BaseLevelLastManStandingTest, TheLevelClockStopsOnceDecided) {
  StartGame();
  // Past the grace second, so the next Step can decide the battle.
  StepSeconds(2);
  ArmyGone(Enemy());
  Step();
  ASSERT_EQ(Controller()->winningTeam, Friendly());
  // Read after the deciding frame. A stopped clock adds nothing, which is why the comparison below
  // can be exact.
  const float clock = Level()->levelTime;
  StepSeconds(1);
  EXPECT_EQ(Level()->levelTime, clock);
}

// ---- the camera after the battle ----------------------------------------------------------------

struct EndCameraCase {
  const char* level;
  bool playerWins;
  // Differs from playerWins in one row: a lost TestAttack still ends at the enemy statue.
  bool watchesEnemyStatue;
};

class BaseLevelEndCameraTest : public BattleFixture, public ::testing::WithParamInterface<EndCameraCase> {
 protected:
  std::string LevelName() const override { return GetParam().level; }
};

TEST_P(BaseLevelEndCameraTest, TheCameraSettlesOnTheStatueWorthWatching) {
  const EndCameraCase& c = GetParam();
  StartGame();
  Step();
  GameController* gc = Controller();
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The view reaches half a screen to each side of the camera, so its centre must stay that far
  // inside the field. With inner edges at 0 and 100 and a width of 20, a statue at x 95 is watched
  // from 90.
  const float half = GameController::ScreenWidth() / 2;
  auto clamped = [&](const Statue* s) {
    return std::min(std::max(s->transform()->position().x, gc->LeftEdgeInnerX() + half), gc->RightEdgeInnerX() - half);
  };
  const float friendlyX = clamped(gc->friendlyStatue.get());
  const float enemyX = clamped(gc->enemyStatue.get());
  // The final check allows 0.5 either way; targets more than 1 apart keep the two ranges from
  // overlapping, so the wrong statue cannot pass.
  ASSERT_GT(enemyX - friendlyX, 1) << "the two statues must be told apart on this field";

  // The battle is decided by the referee, as in play.
  (c.playerWins ? gc->enemyStatue : gc->friendlyStatue)->health = 0;
  Step();
  ASSERT_EQ(gc->winningTeam, c.playerWins ? Friendly() : Enemy());
  // 240 frames are four seconds, the time the camera gets to settle.
  Step(240);
  const float target = c.watchesEnemyStatue ? enemyX : friendlyX;
  EXPECT_NEAR(cam->transform()->position().x, target, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, BaseLevelEndCameraTest,
                         ::testing::Values(EndCameraCase{"TestStandard", true, true},
                                           EndCameraCase{"TestStandard", false, false},
                                           // An attack lost shows the enemy's own statue.
                                           EndCameraCase{"TestAttack", true, true},
                                           EndCameraCase{"TestAttack", false, true}),
                         [](const ::testing::TestParamInfo<EndCameraCase>& info) {
                           // Gives names such as TestAttack_Lost, unique as long as a level has
                           // one row per result.
                           return std::string(info.param.level) + (info.param.playerWins ? "_Won" : "_Lost");
                         });

}  // namespace
}  // namespace game::testing
