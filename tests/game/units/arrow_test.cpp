// The projectile: whom it strikes (lane, side, wall, head band, structures), what it deals,
// where it sticks and for how long, and how it returns to the pool.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/game/units/arrow_fixture.h"

namespace game::testing {
namespace {

// Launches single pooled arrows at prepared units, steps a few frames and reads the outcome from
// the unit's health and from the arrow's parent, landed flag and active state. Every test
// registers the arrow pool before its first launch, and an arrow goes back to the pool before the
// next one is launched. The table covers who can be struck; the later tests cover sticking time,
// sound, flight and damage modifiers, which are set on the arrow after the launch and before the
// first step. This printer accepts only types with a name member, so other types keep their usual
// output.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- the hit table --------------------------------------------------------------------------

enum class Who { ENEMY, FRIEND, ENEMY_BEHIND_WALL, SHOOTERS_TARGET, STATUE, BARRICADE };
// Stuck means landed and a child of the unit, flown on means not landed and beyond it, gone means
// the arrow object is inactive.
enum class Ends { STUCK_IN_UNIT, FLEW_ON, GONE };

struct HitCase {
  const char* name;
  Who who;
  float laneOffset;  // the unit's y minus the arrow's lane
  float height;      // the arrow's height above the unit's feet as it enters
  float health;
  // Never more than the health the unit had, since the test floors the remaining health at zero.
  float healthLost;
  Ends ends;
};

class ArrowHits : public ArrowFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ArrowHits, StrikeDamageAndWhereTheArrowEnds) {
  const HitCase& c = GetParam();
  RegisterArrowPool();
  const float lane = kMidY;
  const float y = lane + c.laneOffset;
  Unit* u = nullptr;
  float x = 2;
  switch (c.who) {
    case Who::ENEMY: u = Target(Enemy(), x, y, c.health); break;
    case Who::FRIEND: u = Target(Friendly(), x, y, c.health); break;
    case Who::ENEMY_BEHIND_WALL:
      // One unit beyond the enemy's wall, the same spot in the lane that would otherwise be a
      // certain hit.
      x = kWallX + 1;
      u = Target(Enemy(), x, y, c.health);
      break;
    case Who::SHOOTERS_TARGET:
      u = Target(Enemy(), x, y, c.health);
      // For the unit its shooter aims at, the arrow accepts a larger distance from the lane: 0.5
      // hits here but misses any other enemy.
      Shooter()->ai->target = u;
      break;
    case Who::STATUE:
      u = Target(Enemy(), x, y, c.health);
      // The unit is still built as a swordsman with the same hit box; only the type differs, so a
      // changed result comes from the rule for that type.
      u->type = UnitType::STATUE;
      break;
    case Who::BARRICADE:
      // A barricade belongs to no team, hence the null.
      u = Target(nullptr, x, y, c.health);
      u->type = UnitType::BARRICADE;
      break;
  }
  const float before = u->health;
  // Launch wants the height above the lane, while the table gives it above the feet. For the
  // barricade 2 off the lane, 2 + 0.5 starts the arrow 2.5 above the lane, which is 0.5 above the
  // unit's feet.
  Arrow* a = Launch(x, lane, c.laneOffset + c.height);
  eng::GameObject* arrowObject = a->gameObject();
  // At speed 20 the gap of 0.4 takes 0.02 seconds, so six frames are enough to hit or pass, yet
  // too few for a stuck arrow to time out.
  Step(6);

  // A body hit of 20 on a unit with 15 health counts as 15 lost, whether or not the health is left
  // below zero.
  EXPECT_FLOAT_EQ(before - std::max(u->health, 0.f), c.healthLost);
  switch (c.ends) {
    case Ends::STUCK_IN_UNIT:
      EXPECT_TRUE(a->landed);
      EXPECT_TRUE(arrowObject->activeSelf());
      ASSERT_NE(arrowObject->transform()->parent(), nullptr);
      EXPECT_EQ(arrowObject->transform()->parent()->gameObject(), u->gameObject());
      EXPECT_FALSE(a->enabled()) << "a landed projectile has no more per-frame work";
      break;
    case Ends::FLEW_ON:
      EXPECT_FALSE(a->landed);
      // The hit box is 0.6 wide, so x + 0.3 is its far edge.
      EXPECT_GT(arrowObject->transform()->position().x, x + 0.3f) << "it flew past";
      break;
    case Ends::GONE: EXPECT_FALSE(arrowObject->activeSelf()); break;
  }
}

// The hit box is 1.8 high: a hit 1.0 or more above the feet enters its top 45 %.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowHits,
    ::testing::Values(HitCase{"enemy_in_lane_body", Who::ENEMY, 0, 0.5f, 1000, kArrowDamage, Ends::STUCK_IN_UNIT},
                      HitCase{"enemy_in_lane_head", Who::ENEMY, 0, 1.5f, 1000, kArrowDamage + kHeadBonus,
                              Ends::STUCK_IN_UNIT},
                      HitCase{"enemy_within_0_4", Who::ENEMY, 0.35f, 0.5f, 1000, kArrowDamage, Ends::STUCK_IN_UNIT},
                      HitCase{"enemy_0_5_off_the_lane", Who::ENEMY, 0.5f, 0.5f, 1000, 0, Ends::FLEW_ON},
                      HitCase{"shooters_target_0_5_off", Who::SHOOTERS_TARGET, 0.5f, 0.5f, 1000, kArrowDamage,
                              Ends::STUCK_IN_UNIT},
                      HitCase{"shooters_target_1_1_off", Who::SHOOTERS_TARGET, 1.1f, 0.5f, 1000, 0, Ends::FLEW_ON},
                      HitCase{"friend_never", Who::FRIEND, 0, 0.5f, 1000, 0, Ends::FLEW_ON},
                      HitCase{"enemy_behind_its_wall", Who::ENEMY_BEHIND_WALL, 0, 0.5f, 1000, 0, Ends::FLEW_ON},
                      HitCase{"statue_has_no_head", Who::STATUE, 0, 1.5f, 1000, kArrowDamage, Ends::STUCK_IN_UNIT},
                      HitCase{"barricade_has_no_head", Who::BARRICADE, 0, 1.5f, 1000, kArrowDamage,
                              Ends::STUCK_IN_UNIT},
                      HitCase{"barricade_hit_off_the_lane", Who::BARRICADE, 2, 0.5f, 1000, kArrowDamage,
                              Ends::STUCK_IN_UNIT},
                      // 25 health: the 50 of a head hit kills, and the arrow goes at once.
                      HitCase{"killing_head_hit_leaves_nothing", Who::ENEMY, 0, 1.5f, 25, 25, Ends::GONE},
                      HitCase{"killing_body_hit_sticks", Who::ENEMY, 0, 0.5f, 15, 15, Ends::STUCK_IN_UNIT}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- how long a landed arrow stays ----------------------------------------------------------

TEST_F(ArrowFixture, StuckInAUnitForAFewTenthsInAStatueOrTheGroundForSixSeconds) {
  RegisterArrowPool();
  struct Case {
    const char* name;
    std::optional<UnitType> struck;  // none: the arrow falls to the ground
    float staysFor;
  };
  const Case cases[] = {{"unit", UnitType::SWORDSMAN, Arrow::UNIT_STICK_TIME},
                        {"statue", UnitType::STATUE, Arrow::GROUND_STICK_TIME},
                        {"ground", std::nullopt, Arrow::GROUND_STICK_TIME}};
  float x = -4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases stand at 0, 4 and 8. Targets of earlier cases stay on the field, and the spacing
    // keeps them out of the way of the next arrow.
    x += 4;
    Arrow* a = nullptr;
    if (c.struck) {
      Unit* u = Target(Enemy(), x, kMidY);
      u->type = *c.struck;
      a = Launch(x, kMidY, 0.5f);
    } else {
      a = Launch(x, kMidY, 0.05f, 2);  // drops below its lane within a few frames
    }
    ASSERT_TRUE(StepUntil([&] { return a->landed; }, 1));
    const float landedAt = Now();
    // Only an arrow that struck a unit hangs on a parent; one in the ground belongs to nobody.
    EXPECT_EQ(a->transform()->parent() == nullptr, !c.struck);
    // The limit has to exceed the longest stay, which is that in the ground or a statue.
    ASSERT_TRUE(StepUntil([&] { return !a->gameObject()->activeSelf(); }, 10));
    // Landing and hiding are both noticed at the end of a frame, so the measured time may be off
    // by a frame at either end.
    EXPECT_NEAR(Now() - landedAt, c.staysFor, 2 * kDt);
    EXPECT_EQ(a->transform()->parent(), nullptr) << "back in the pool, detached";
  }
}

TEST_F(ArrowFixture, AGroundLandingPlaysTheImpactAndAUnitHitDoesNot) {
  // The sound is registered before either arrow flies, so a count of zero after the unit hit means
  // it was not played.
  EnableSounds({"ArrowImpact"});
  RegisterArrowPool();
  Target(Enemy(), 4, kMidY);
  Arrow* a = Launch(4, kMidY, 0.5f);
  Step(6);
  ASSERT_TRUE(a->landed);
  EXPECT_EQ(PlayingSounds().count("ArrowImpact"), 0u);
  a->SetInActive();
  // Starts far in front of the target at 4 and moves at speed 2, so it reaches the ground first.
  Arrow* b = Launch(0, kMidY, 0.05f, 2);
  ASSERT_TRUE(StepUntil([&] { return b->landed; }, 1));
  EXPECT_EQ(PlayingSounds().count("ArrowImpact"), 1u);
}

TEST_F(ArrowFixture, InFlightItPointsAlongItsVelocityAndTakesTheLaneScale) {
  RegisterArrowPool();
  eng::GameObject* go = GamePool::GetEffect("Arrow");
  Arrow* a = go->GetComponent<Arrow>();
  a->Prepare(kArrowDamage, Friendly(), GameController::BATTLEFIELD_BOTTOM);
  // Two units above the lane leave the arrow airborne for the 20 frames that follow.
  go->transform()->set_position({0, GameController::BATTLEFIELD_BOTTOM + 2, 0});
  go->transform()->set_localScale({1, 1, 1});
  a->Init({1, 1}, 1, nullptr);
  const float scale = GameController::BattlefieldScale(GameController::BATTLEFIELD_BOTTOM);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, scale);
  EXPECT_FLOAT_EQ(go->transform()->position().z, GameController::BATTLEFIELD_BOTTOM) << "without a shooter, its lane";
  Step(20);
  const eng::Vector2 v = a->body->velocity();
  // The diagonal direction splits the speed of 15 evenly, giving 10.6 upward at the start.
  // Anything below that is the work of gravity.
  EXPECT_LT(v.y, 15 * std::sqrt(0.5f)) << "gravity bends the flight";
  EXPECT_NEAR(go->transform()->rotationZ(), std::atan2(v.y, v.x) * 57.29578f, 3);
  // A second launch of the same pooled object does not compound the lane scale.
  a->SetInActive();
  go->SetActive(true);
  a->Prepare(kArrowDamage, Friendly(), GameController::BATTLEFIELD_BOTTOM);
  a->Init({1, 0}, 1, nullptr);
  // The scale was not reset by hand before this launch. If Init multiplied the scale it finds, the
  // result would be the lane scale squared.
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, scale);
}

// ---- damage rules ---------------------------------------------------------------------------

TEST_F(ArrowFixture, ReducedStatueDamageAppliesToStatuesOnlyAndLeavesTheArrowsDamage) {
  RegisterArrowPool();
  Unit* statue = Target(Enemy(), 0, kMidY);
  statue->type = UnitType::STATUE;
  // Placed in another lane and further right, so neither arrow can meet the wrong target.
  Unit* soldier = Target(Enemy(), 4, kMidY + 1.2f);
  struct Case {
    Unit* target;
    float lost;
  };
  // The statue loses 20 x 0.3 = 6 and the soldier the full 20, although both arrows carry the
  // reduction.
  for (const Case& c : {Case{statue, kArrowDamage * 0.3f}, Case{soldier, kArrowDamage}}) {
    const float before = c.target->health;
    Arrow* a = Launch(c.target->x(), c.target->y(), 0.5f);
    a->hasReducedDamageToStatue = true;
    Step(6);
    EXPECT_NEAR(before - c.target->health, c.lost, 1e-3f);
    // The reduction belongs to the single hit. Written back into the arrow, it would also weaken
    // whatever that arrow struck afterwards.
    EXPECT_FLOAT_EQ(a->damage, kArrowDamage) << "the projectile's own damage is not rewritten";
    a->hasReducedDamageToStatue = false;
    a->SetInActive();
  }
}

TEST_F(ArrowFixture, PoisonIsPassedOnWithTheHit) {
  RegisterArrowPool();
  Unit* u = Target(Enemy(), 2, kMidY);
  Arrow* a = Launch(2, kMidY, 0.5f);
  a->poisonAmount = 4;
  Step(6);
  EXPECT_TRUE(u->IsPoisoned());
}

// A launcher that raised the damage for the selected unit is not multiplied again.
TEST_F(ArrowFixture, TheSelectedUnitBonusIsAppliedOnce) {
  RegisterArrowPool();
  Swordsman* s = Shooter();
  ui->SetUnitSelected(s);
  // Without the selection there is no bonus at all, and the row that expects double damage would
  // fail for the wrong reason.
  ASSERT_TRUE(s->IsTeamSelected());
  struct Case {
    const char* name;
    bool launcherApplied;
    float lost;
  };
  const Case cases[] = {{"launcher_applied", true, kArrowDamage},
                        {"plain_projectile", false, kArrowDamage * 2}};  // userControlledDamageMultiplier 2
  // The lanes are 0.8 apart, more than the 0.4 within which an arrow strikes an ordinary enemy, so
  // the first target does not catch the second arrow.
  float y = kMidY - 0.8f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    y += 0.8f;
    Unit* u = Target(Enemy(), 2, y);
    const float before = u->health;
    Arrow* a = Launch(2, y, 0.5f);
    a->selectedBonusApplied = c.launcherApplied;
    Step(6);
    EXPECT_FLOAT_EQ(before - u->health, c.lost);
    // The mark sits on the shooter, not on the arrow. Left set after the hit, it would take the
    // bonus from the shooter's later blows.
    EXPECT_FALSE(s->launcherAppliedSelectedBonus) << "the mark lasts only for the hit";
    a->SetInActive();
  }
}

// ---- stuck arrows leave when the unit strikes ------------------------------------------------

TEST_F(ArrowFixture, AUnitThatAttacksDropsTheArrowsStuckInIt) {
  RegisterArrowPool();
  Swordsman* u = Target(Enemy(), 2, kMidY);
  Arrow* a = Launch(2, kMidY, 0.5f);
  Step(6);
  ASSERT_TRUE(a->landed);
  ASSERT_TRUE(a->gameObject()->activeSelf());
  u->Attack();
  // The arrow is gone as soon as Attack returns, with no frame stepped in between.
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  // Its cancelled timer never fires into the arrow's next life.
  Arrow* b = Launch(-2, kMidY, 3);
  // Only the same object could still be hidden by the old timer, so a different one would prove
  // nothing. Launched 3 above the lane, it passes over the target's hit box of 1.8.
  ASSERT_EQ(b, a) << "the pool hands the same object out again";
  // Runs just past the moment at which the stick timer of the earlier hit would have ended.
  StepSeconds(Arrow::UNIT_STICK_TIME + 0.1f);
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
