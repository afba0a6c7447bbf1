// Target choice: the weighted distance, the one-candidate-per-step drift toward the best
// enemy with its 20 % margin for a target within reach, dropping targets that are gone, and
// barricades under the attack command.
#include <cmath>
#include <limits>
#include <vector>

#include "tests/game/ai/unit_ai_fixture.h"

namespace game::testing {
namespace {

// The tests that call ChooseTarget() clear the stage with Fresh() or use a single scene of their
// own, because any enemy left standing would be a candidate too.
class UnitAiTargets : public UnitAiFixture {
 protected:
  // Enough single-candidate steps that every enemy of a small army has been examined.
  static constexpr int kSteps = 200;

  // A single ChooseTarget() need not reach the best enemy, so tests of the final outcome call it
  // many times. No engine step runs in between, so the units stay where they were put and the
  // scores being compared do not change during the loop.
  static void ChooseRepeatedly(UnitAi* ai, int steps = kSteps) {
    for (int i = 0; i < steps; ++i) ai->ChooseTarget();
  }
};

// The expected values follow sqrt(dx² + (10 · dy)²) times a weight of 1 for soldiers, 3 for miners
// and 15 for the statue. At dx 4 and dy 0.3 that is sqrt(16 + 9) = 5; a statue 2 away gives 2 · 15
// = 30. The sign of dx makes no difference.
TEST_F(UnitAiTargets, ScoreCountsDepthTenfoldAndWeighsTheKindOfUnit) {
  struct Case {
    const char* name;
    UnitType type;
    float dx, dy;       // candidate from the unit's x and its row's depth
    // Only the last row uses this. Measured from the unit itself, a 0.4 stray would add 4 to the
    // depth part and give sqrt(9 + 16) = 5 instead of 3.
    float unitDepthOff; // the unit itself stands this far from its row
    float expected;
  } cases[] = {
      {"soldier straight ahead", UnitType::SWORDSMAN, 3, 0, 0, 3},
      {"soldier behind", UnitType::SPEARMAN, -3, 0, 0, 3},
      {"soldier at another depth", UnitType::ARCHER, 0, 0.3f, 0, 3},
      {"soldier ahead and deeper", UnitType::SWORDSMAN, 4, 0.3f, 0, 5},
      {"a giant is a soldier", UnitType::GIANT, 2, 0, 0, 2},
      {"a miner counts three times", UnitType::MINER, 3, 0, 0, 9},
      {"a statue counts fifteen times", UnitType::STATUE, 2, 0, 0, 30},
      {"depth from the row, not from where the unit strays", UnitType::SWORDSMAN, 3, 0, 0.4f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeUnit* me = Make(Friendly(), 0, kMidY + c.unitDepthOff);
    // The row is set by hand after the unit is placed, so that its depth and its row's depth can
    // differ.
    Ai(me)->rowY = kMidY;
    ProbeUnit* other = Make(Enemy(), c.dx, kMidY + c.dy, c.type);
    // TargetScore() is handed both units, so this loop does not depend on which other enemies
    // stand in the field.
    EXPECT_NEAR(Ai(me)->TargetScore(other, me), c.expected, 1e-4f);
  }
}

// Traced scores: a swordsman at 2 with depth 0.8 gets sqrt(4 + 64), about 8.2, and loses to 6; a
// miner at 2 gets 6 and loses to 4.5; a miner at 3 gets 9 and beats 16; a statue at 1 gets 15 and
// loses to 12. Alone at 12 the statue scores 180 and is still taken, so there is no upper limit at
// that score.
TEST_F(UnitAiTargets, DriftsToTheBestScoredEnemy) {
  struct Foe {
    UnitType type;
    float x, dy;
  };
  struct Case {
    const char* name;
    std::vector<Foe> foes;
    // Index into foes. In most rows the best enemy is not the first one made, so simply keeping
    // the first candidate would fail.
    size_t best;
  } cases[] = {
      {"nearest soldier", {{UnitType::SWORDSMAN, 9, 0}, {UnitType::SWORDSMAN, 3, 0}, {UnitType::SWORDSMAN, 14, 0}}, 1},
      {"same row beats a nearer one at another depth",
       {{UnitType::SWORDSMAN, 2, 0.8f}, {UnitType::SWORDSMAN, 6, 0}},
       1},
      {"a soldier beats a nearer miner", {{UnitType::MINER, 2, 0}, {UnitType::SWORDSMAN, 4.5f, 0}}, 1},
      {"a miner beats a far soldier", {{UnitType::SWORDSMAN, 16, 0}, {UnitType::MINER, 3, 0}}, 1},
      {"anything before the statue", {{UnitType::STATUE, 1, 0}, {UnitType::SWORDSMAN, 12, 0}}, 1},
      {"the statue when it is alone", {{UnitType::STATUE, 12, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* me = Make(Friendly(), 0);
    std::vector<Unit*> foes;
    // The units are made in table order, so the same index picks the foe in both lists.
    for (const Foe& f : c.foes) foes.push_back(Make(Enemy(), f.x, kMidY + f.dy, f.type));
    ChooseRepeatedly(Ai(me));
    EXPECT_EQ(Ai(me)->target.get(), foes[c.best]);
  }
}

// With the target at 4 the limit is 4 / 1.2, about 3.33: a candidate at 3.6 is refused and one at
// 3.0 accepted. The target at 8 has no such margin, so 7.6 is already enough to replace it.
TEST_F(UnitAiTargets, ATargetWithinReachStaysUntilACandidateIsTwentyPercentBetter) {
  struct Case {
    const char* name;
    float targetX, candidateX;
    bool replaced;
  } cases[] = {
      // Within reach (less than 5 ahead): the candidate must score below 4 / 1.2.
      {"within reach, candidate 10 % better", 4, 3.6f, false},
      {"within reach, candidate 25 % better", 4, 3.0f, true},
      {"within reach behind the unit, candidate 10 % better", -4, 3.6f, false},
      // Out of reach: any better candidate wins.
      {"out of reach, candidate 5 % better", 8, 7.6f, true},
      {"out of reach, candidate worse", 8, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* me = Make(Friendly(), 0);
    ProbeUnit* current = Make(Enemy(), c.targetX);
    ProbeUnit* candidate = Make(Enemy(), c.candidateX);
    // The target is assigned before the first choice, so the unit starts out holding it. The many
    // steps that follow make sure the candidate was really examined, so a target that stays was
    // kept by the margin and not by chance.
    Ai(me)->target = current;
    ChooseRepeatedly(Ai(me));
    EXPECT_EQ(Ai(me)->target.get(), c.replaced ? static_cast<Unit*>(candidate) : static_cast<Unit*>(current));
  }
}

// In the dead and garrisoned rows the unit is still in the enemy's list, so the same call that
// drops it must also not pick it again.
TEST_F(UnitAiTargets, TargetsThatAreGoneAreDropped) {
  struct Case {
    const char* name;
    // The garrison order alone does not decide: the same Garrison() call drops the target at x 12
    // and keeps it at x 8, on the near side of the wall.
    float x;
    // Runs after the unit has become the target, so each row tests a target that was valid when
    // taken and changed afterwards.
    std::function<void(UnitAiTargets*, Unit*)> change;
    bool kept;
  } cases[] = {
      {"a living enemy in the field stays", 4, [](UnitAiTargets*, Unit*) {}, true},
      {"dead", 4, [](UnitAiTargets*, Unit* t) { t->health = 0; }, false},
      {"garrisoned behind its wall", 12, [](UnitAiTargets*, Unit* t) { t->Garrison(); }, false},
      {"garrison order but still in front of its wall", 8, [](UnitAiTargets*, Unit* t) { t->Garrison(); }, true},
      {"no longer listed by the opposing side",
       4,
       [](UnitAiTargets* f, Unit* t) { f->Enemy()->units.Remove(t); },
       false},
      {"went over to the unit's own side",
       4,
       [](UnitAiTargets* f, Unit* t) {
         // Unlike the row before, the unit stays alive and listed, but on the other side. List and
         // team change together, so it belongs wholly to the friendly army when the choice runs.
         f->Enemy()->units.Remove(t);
         t->team = f->Friendly();
         f->Friendly()->units.emplace_back(t);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ProbeUnit* me = Make(Friendly(), 0);
    ProbeUnit* t = Make(Enemy(), c.x);
    Ai(me)->target = t;
    c.change(this, t);
    // One call has to be enough: a held target is checked on every choice, not only when its turn
    // as a candidate comes.
    Ai(me)->ChooseTarget();
    EXPECT_EQ(Ai(me)->target.get(), c.kept ? t : nullptr);
  }
}

// The first half proves that neither unit is taken however often it comes up. The second adds a
// living enemy while the other two remain, so the search must get past them without stopping.
TEST_F(UnitAiTargets, DeadAndGarrisonedEnemiesAreNeverChosen) {
  ProbeUnit* me = Make(Friendly(), 0);
  Make(Enemy(), 3)->health = 0;
  Make(Enemy(), 13)->Garrison();
  ChooseRepeatedly(Ai(me));
  EXPECT_EQ(Ai(me)->target.get(), nullptr);

  ProbeUnit* living = Make(Enemy(), 9);
  ChooseRepeatedly(Ai(me));
  EXPECT_EQ(Ai(me)->target.get(), living);
}

// With nobody to examine, picking the next candidate must not index into an empty list.
TEST_F(UnitAiTargets, AnEmptyOpposingArmyGivesNoTarget) {
  ProbeUnit* me = Make(Friendly(), 0);
  ChooseRepeatedly(Ai(me), 5);
  EXPECT_EQ(Ai(me)->target.get(), nullptr);
  Ai(me)->Tick();  // the whole step copes with it
  EXPECT_EQ(Ai(me)->target.get(), nullptr);
}

TEST_F(UnitAiTargets, BarricadesAreTargetsOnlyUnderTheAttackCommand) {
  // Every ordinary float is a possible position, including 0 and negatives, so NaN marks the
  // absent enemy. NaN is not equal even to itself, hence the std::isnan() test below.
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Team::ArmyCommand command;
    float enemyX;  // the one enemy unit, or kNone
    // Order matters: with {6, 4} the first replaces the enemy at 8 and the second replaces the
    // first; with {4, 6} the second is farther and changes nothing. A barricade at 2 does not
    // displace an enemy at -4, since they lie on opposite sides of the unit.
    std::vector<float> barricades;
    int expected;  // index of the barricade that is the target, -1 the enemy, -2 none
  } cases[] = {
      {"attacking with no target", Team::ArmyCommand::ATTACK, kNone, {6}, 0},
      {"attacking: barricade nearer than the enemy", Team::ArmyCommand::ATTACK, 8, {5}, 0},
      {"attacking: enemy nearer than the barricade", Team::ArmyCommand::ATTACK, 3, {5}, -1},
      {"attacking: barricade nearer but on the other side", Team::ArmyCommand::ATTACK, -4, {2}, -1},
      {"attacking: the nearest of two, in list order", Team::ArmyCommand::ATTACK, 8, {6, 4}, 1},
      {"attacking: a later, farther one does not replace", Team::ArmyCommand::ATTACK, 8, {4, 6}, 0},
      {"defending", Team::ArmyCommand::DEFEND, kNone, {6}, -2},
      {"defending with an enemy", Team::ArmyCommand::DEFEND, 8, {5}, -1},
      {"garrisoned", Team::ArmyCommand::GARRISON, kNone, {-8}, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Only the command of the unit's own side varies; the enemy's command plays no part in these
    // rows.
    Friendly()->command = c.command;
    ProbeUnit* me = Make(Friendly(), 0);
    Unit* enemy = std::isnan(c.enemyX) ? nullptr : Make(Enemy(), c.enemyX);
    std::vector<Unit*> barricades;
    for (float x : c.barricades) barricades.push_back(MakeBarricade(x));
    // Twice: a barricade is dropped at the start of each choice (it is no enemy unit) and
    // chosen again.
    for (int i = 0; i < 2; ++i) Ai(me)->ChooseTarget();
    // The sign is tested before the cast, as -1 or -2 turned into size_t would index far outside
    // the list.
    Unit* expected = c.expected >= 0 ? barricades[static_cast<size_t>(c.expected)] : c.expected == -1 ? enemy : nullptr;
    EXPECT_EQ(Ai(me)->target.get(), expected);
  }
}

}  // namespace
}  // namespace game::testing
