// The bow unit: drawing, aiming and releasing on the arm track, the arrow it launches, its
// damage with the armory and under player control, the castle archers' own damage, look and
// flaming arrows, and a pooled arrow reused after a flaming one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/ai/archer_ai.h"
#include "game/core/castle_archer_group.h"
#include "tests/game/units/arrow_fixture.h"

namespace game::testing {
namespace {

// Drives archers one frame at a time and reads the results from the pooled arrows. The fixture
// registers the arrow pool before each test, because a release takes its arrow from there, and its
// two helpers shoot and find the arrow in flight. Single-archer tests go through attack, draw
// amount, aim and release in that order. The castle tests instead raise a whole group from a
// registered template and inspect or tick it. Arrows and flames are pooled objects, so some tests
// hand them back and check that nothing of the earlier life shows in the next.
class ArcherFixture : public ArrowFixture {
 public:
  void SetUp() override {
    ArrowFixture::SetUp();
    RegisterArrowPool();
  }
  // The arrows of the pool that are out.
  static Arrow* ArrowOut() {
    // Gives the first active arrow in pool order, or null when none is out. With arrows of two
    // archers in flight the caller has to check the shooter as well.
    for (const auto& i : GamePool::effects["Arrow"]->instances)
      if (i && i->activeSelf()) return i->GetComponent<Arrow>();
    return nullptr;
  }
  // Draws to the amount, holds the aim and releases; the arrow leaves on the next frames.
  static void Shoot(Archer* a, float draw, float angle = 0) {
    // Attack begins the draw, so the amount is written after it. Copying the target angle into
    // aimAngle skips the turning of the arm, so the release happens at exactly the requested
    // angle.
    a->Attack();
    a->drawAmount = draw;
    a->Aim(angle);
    a->aimAngle = a->targetAimAngle;
    a->ReleaseAttack();
    Step(3);
  }
};

TEST_F(ArcherFixture, DrawingPullsTowardTheAmountFastOrSlowlyAtFirst) {
  Archer* a = MakeArcher(Friendly(), 0);
  struct Case {
    const char* name;
    bool gradual;
    // The fast counts are what covering a fifth of the remaining way per call would give: 0.488
    // after 3 calls and 0.590 after 4, then 0.9885 after 20 and 0.9908 after 21.
    int toHalf, toFull;  // calls to pass 0.5, and 0.99
  };
  for (const Case& c : {Case{"DrawBow", false, 4, 21}, Case{"DrawBowGradually", true, 12, 30}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one archer, so the bow is let down first and the second case also counts
    // from an undrawn bow.
    a->UnDrawBow();
    Step(5);
    a->Attack();
    ASSERT_TRUE(a->IsDrawingBowBack());
    int calls = 0, half = 0;
    // The limit of 100 calls turns a bow that never gets drawn into a failed count instead of an
    // endless loop.
    while (!a->IsBowDrawn() && calls < 100) {
      c.gradual ? a->DrawBowGradually(1) : a->DrawBow(1);
      ++calls;
      // Zero means "not passed yet". The counter is already at least 1 here, so the first call
      // beyond one half is kept and later ones leave it alone.
      if (!half && a->drawAmount > 0.5f) half = calls;
    }
    EXPECT_EQ(half, c.toHalf);
    EXPECT_EQ(calls, c.toFull);
  }
}

TEST_F(ArcherFixture, AReleaseBelowThreeTenthsCancelsAndAtThreeTenthsShootsSlowly) {
  Archer* a = MakeArcher(Friendly(), 0);
  Shoot(a, 0.29f);
  EXPECT_EQ(ArrowOut(), nullptr) << "drawn too little: no arrow";
  // Both flags are set although no arrow left: they say that this draw is over, not that something
  // was launched.
  EXPECT_TRUE(a->hasReleased);
  EXPECT_TRUE(a->arrowFired);
  // Lets the cancelled release run out before the same archer draws again.
  Step(10);
  Shoot(a, 0.3f);
  Arrow* arrow = ArrowOut();
  ASSERT_NE(arrow, nullptr);
  // 0.3 x 15 is 4.5. The tolerance leaves room for what gravity adds in the frames the arrow has
  // already flown.
  EXPECT_NEAR(arrow->body->velocity().magnitude(), 0.3f * 15, 0.2f) << "power 0.3 of speed 15";
  EXPECT_EQ(arrow->shooter.get(), a);
  EXPECT_FLOAT_EQ(arrow->launchY, a->y());
  EXPECT_GE(Friendly()->lastRangedAttackTime, a->releaseTime) << "the side knows when it last shot";
  // One arrow per draw.
  Step(30);
  int out = 0;
  // Counts over the whole pool, because ArrowOut stops at the first active arrow and could not
  // reveal a second one.
  for (const auto& i : GamePool::effects["Arrow"]->instances) out += i && i->activeSelf() ? 1 : 0;
  EXPECT_EQ(out, 1);
}

TEST_F(ArcherFixture, TheAimIsMirroredForAnArcherFacingLeft) {
  struct Case {
    const char* name;
    float aim;
    float vySign;
  };
  // Starts one step low, so the first archer stands at kMidY and the second 0.6 above it. The
  // first archer stays on the field during the second case.
  float y = kMidY - 0.6f;
  for (const Case& c : {Case{"aim_30_goes_below", 30, -1}, Case{"aim_minus_30_goes_above", -30, 1}}) {
    SCOPED_TRACE(c.name);
    y += 0.6f;
    Archer* a = MakeArcher(Enemy(), 5, y);
    a->directionFacing = -1;
    a->Attack();
    a->drawAmount = 1;
    a->Aim(c.aim);
    // Facing left flips the sign of the stored angle: Aim(30) is kept as -30 and the shot goes
    // down to the left.
    EXPECT_FLOAT_EQ(a->targetAimAngle, -c.aim);
    a->aimAngle = a->targetAimAngle;
    a->ReleaseAttack();
    Arrow* arrow = nullptr;
    // The shooter is compared too, so the arrow examined is the one from this case's archer.
    ASSERT_TRUE(StepUntil([&] { return (arrow = ArrowOut()) != nullptr && arrow->shooter.get() == a; }, 1));
    const eng::Vector2 v = arrow->body->velocity();
    EXPECT_LT(v.x, 0) << "to the left";
    // Negating x measures the angle from the leftward axis, and the absolute y drops the
    // direction. A velocity of (-13, -7.5) gives about 30, just as (-13, 7.5) does; the sign of y
    // is checked on its own. 57.29578 turns radians into degrees.
    const float degrees = std::atan2(std::fabs(v.y), -v.x) * 57.29578f;
    EXPECT_EQ(eng::Mathf::Sign(v.y), c.vySign);
    EXPECT_NEAR(degrees, 30, 4) << "about 30 degrees, within the spread";
    // Takes the arrow out of play, so the next case does not find it before its own.
    arrow->SetInActive();
  }
}

// attackDamage 20, castle damage 10, 30 % a level.
struct DamageCase {
  const char* name;
  bool friendly, castle, controlled;
  int arrowLevel, castleLevel;
  int damage;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
class ArcherDamage : public ArcherFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ArcherDamage, FromTheTemplateTheArmoryAndPlayerControl) {
  const DamageCase& c = GetParam();
  // Both levels are set for every row, so a row can also show that an upgrade meant for another
  // kind of archer has no effect.
  CampaignData::SetUpgradeLevel(CampaignData::U_RUDIVOZA_ARROW, c.arrowLevel);
  CampaignData::SetUpgradeLevel(CampaignData::U_CASTLE_ARCHER, c.castleLevel);
  Archer* a = MakeArcher(c.friendly ? Friendly() : Enemy(), 0);
  a->isCastleArcher = c.castle;
  if (c.controlled) ui->SetUnitSelected(a);
  EXPECT_EQ(a->ArrowDamage(), c.damage);
}

// Two arrow levels give 20 x 1.6 = 32, and three castle levels give 10 x 1.9 = 19. The row
// castle_level_0 has arrow level 2 and still expects 10, so the arrow upgrade does not reach
// castle archers. The enemy rows set levels as well and expect the plain template numbers.
INSTANTIATE_TEST_SUITE_P(
    Levels, ArcherDamage,
    ::testing::Values(DamageCase{"friendly_plain", true, false, false, 0, 0, 20},
                      DamageCase{"friendly_arrow_level_2", true, false, false, 2, 0, 32},
                      // 32 x 1.4 = 44.8, rounded.
                      DamageCase{"friendly_arrow_level_2_controlled", true, false, true, 2, 0, 45},
                      DamageCase{"enemy_keeps_the_template", false, false, false, 2, 3, 20},
                      DamageCase{"castle_level_0", true, true, false, 2, 0, 10},
                      DamageCase{"castle_level_3", true, true, false, 0, 3, 19},
                      DamageCase{"enemy_castle", false, true, false, 0, 3, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The bonus for the selected unit is in the arrow already: the hit takes it once.
TEST_F(ArcherFixture, AControlledArchersArrowTakesTheSelectedBonusOnce) {
  CampaignData::SetUpgradeLevel(CampaignData::U_RUDIVOZA_ARROW, 2);
  Archer* a = MakeArcher(Friendly(), 0);
  ui->SetUnitSelected(a);
  // Stands in the archer's own lane with far more health than one arrow takes, so the loss is not
  // cut short by a death.
  Swordsman* target = Target(Enemy(), 4, a->y(), 1000);
  const float before = target->health;
  Shoot(a, 1, 0);
  ASSERT_TRUE(StepUntil([&] { return target->health < before; }, 2));
  // 20 x 1.6 x 1.4 is 44.8, rounded to 45; applying the bonus again at the hit would take more.
  // The archer template has a head bonus of 0, so the height at which the arrow enters does not
  // change the number.
  EXPECT_FLOAT_EQ(before - target->health, 45);
}

TEST_F(ArcherFixture, CastleArchersShootFlamesTakeNoReflectedDamageAndWearTheirUpgrade) {
  // The flame pool has to exist before the castle archer shoots, since its arrow takes a flame
  // from there.
  auto flames = RegisterFlamePool();
  Archer* field = MakeArcher(Friendly(), 0);
  EXPECT_TRUE(field->CanReceiveReflectDamage());
  Archer* castle = MakeArcher(Friendly(), 0, kMidY + 0.8f);
  castle->isCastleArcher = true;
  EXPECT_FALSE(castle->CanReceiveReflectDamage());
  Shoot(castle, 1, 20);
  Arrow* arrow = ArrowOut();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->hasEffect);
  eng::GameObject* flame = arrow->ArrowEffect.get();
  ASSERT_NE(flame, nullptr);
  // Being a child of the arrow is what makes the flame travel with it.
  EXPECT_EQ(flame->transform()->parent(), arrow->transform());
  EXPECT_TRUE(flame->GetComponent<eng::ParticleSystem>()->emission().enabled);
  EXPECT_FLOAT_EQ(arrow->damage, 10) << "castle damage";
}

// The flame stays where the arrow lands, stops emitting and goes later; the arrow's next life
// neither carries nor touches it.
TEST_F(ArcherFixture, AFlamingArrowLeavesItsFlameAndAReusedArrowIsPlain) {
  auto flames = RegisterFlamePool(1);
  eng::GameObject* go = GamePool::GetEffect("Arrow");
  Arrow* a = go->GetComponent<Arrow>();
  a->Prepare(20, Friendly(), kMidY);
  // The flame is attached between Prepare and Init, so the arrow already carries it when the
  // flight begins.
  a->AttachFlame(GamePool::GetEffect("ArrowFlame"));
  eng::GameObject* flame = a->ArrowEffect.get();
  ASSERT_NE(flame, nullptr);
  // Only 0.05 above its lane, flat and slow (0.2 of speed 15 is 3), the arrow reaches the ground
  // within a short flight and strikes nobody.
  go->transform()->set_position({0, kMidY + 0.05f, 0});
  a->Init({1, 0}, 0.2f, nullptr);
  ASSERT_TRUE(StepUntil([&] { return a->landed; }, 1));
  EXPECT_FALSE(a->hasEffect);
  EXPECT_EQ(a->ArrowEffect.get(), nullptr);
  EXPECT_TRUE(flame->activeSelf()) << "left behind";
  EXPECT_EQ(flame->transform()->parent(), nullptr);
  EXPECT_FALSE(flame->GetComponent<eng::ParticleSystem>()->emission().enabled);
  // The smoke is a particle system of its own on the child object. Stopping only the parent would
  // leave it emitting at the landing spot.
  EXPECT_FALSE(flame->transform()->GetChild(0)->gameObject()->GetComponent<eng::ParticleSystem>()->emission().enabled);

  // The same arrow again, plain this time, while the old flame still fades.
  a->SetInActive();
  eng::GameObject* again = GamePool::GetEffect("Arrow");
  // The rest of the test is about reuse, so it has no meaning unless the pool returns the very
  // same object.
  ASSERT_EQ(again, go);
  a->Prepare(20, Friendly(), kMidY);
  go->transform()->set_position({4, kMidY + 0.05f, 0});
  a->Init({1, 0}, 0.2f, nullptr);
  EXPECT_FALSE(a->hasEffect);
  ASSERT_TRUE(StepUntil([&] { return a->landed; }, 1));
  EXPECT_EQ(flame->transform()->parent(), nullptr) << "the old flame is not the new arrow's";
  // The flame was registered with a wait of 1 second, so a limit of 2 is enough for it to hide.
  ASSERT_TRUE(StepUntil([&] { return !flame->activeSelf(); }, 2)) << "the flame hides itself";
  // And a flame taken anew rides the next flaming arrow.
  a->SetInActive();
  a->Prepare(20, Friendly(), kMidY);
  a->AttachFlame(GamePool::GetEffect("ArrowFlame"));
  EXPECT_EQ(a->ArrowEffect.get(), flame) << "the pool hands the hidden flame out again";
  // The landing switched emission off on this same object. Unless it is switched on again for the
  // next arrow, a reused flame would stay dark.
  EXPECT_TRUE(flame->GetComponent<eng::ParticleSystem>()->emission().enabled);
}

TEST_F(ArcherFixture, AStunnedArcherLosesItsBowPoseAndStartsAgainFromTheHold) {
  Archer* a = MakeArcher(Friendly(), 0);
  a->Attack();
  a->DrawBow(1);
  Step();
  ASSERT_TRUE(a->IsAttacking(false));
  a->Stun(0.5f, false);
  Step();
  EXPECT_FALSE(a->IsAttacking(false)) << "the drawn pose is gone";
  // Slightly longer than the stun of 0.5, so the archer is free again when the arm track is read.
  StepSeconds(0.6f);
  EXPECT_EQ(TrackName(a, 1), Archer::HOLD_ANIMATION);
  a->Attack();
  EXPECT_TRUE(a->IsDrawingBowBack());
  // The pull made before the stun is not carried over; the new draw starts from nothing.
  EXPECT_FLOAT_EQ(a->drawAmount, 0);
}

// ---- the castle archers ---------------------------------------------------------------------

struct CastleCase {
  const char* name;
  int level;
  const char* helm;
  const char* quiver;
};
void PrintTo(const CastleCase& c, std::ostream* os) { *os << c.name; }
class CastleArchers : public ArcherFixture, public ::testing::WithParamInterface<CastleCase> {};

TEST_P(CastleArchers, FourStandOnTheWallWearingTheUpgradeLevel) {
  const CastleCase& c = GetParam();
  CampaignData::SetUpgradeLevel(CampaignData::U_CASTLE_ARCHER, c.level);
  // The group creates its archers from the pooled template, so the template must be registered
  // before Raise, with one instance for each archer.
  RegisterArcherTemplate(CastleArcherGroup::ARCHER_COUNT);
  CastleArcherGroup group(Friendly());
  group.Raise();
  ASSERT_EQ(group.archers.size(), static_cast<size_t>(CastleArcherGroup::ARCHER_COUNT));
  for (int i = 0; i < CastleArcherGroup::ARCHER_COUNT; ++i) {
    SCOPED_TRACE(i);
    auto* a = dynamic_cast<Archer*>(group.archers[static_cast<size_t>(i)].get());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isCastleArcher);
    EXPECT_TRUE(a->IsGarrisoned());
    EXPECT_EQ(a->GetTeam(), Friendly());
    EXPECT_EQ(a->ai->row, i);
    // The friendly wall is on the negative side, so behind it means further left. The enemy's
    // archers mirror this at kWallX + 3.
    EXPECT_NEAR(a->x(), -kWallX - 3, 1e-4f) << "resting three behind the wall";
    EXPECT_NEAR(a->y(), CastleArcherGroup::RowY(i), 1e-4f);
    EXPECT_EQ(SlotShows(a, Unit::SLOT_HELMET), c.helm);
    EXPECT_EQ(SlotShows(a, Unit::SLOT_QUIVER), c.quiver);
  }
  EXPECT_TRUE(std::find(Friendly()->units.begin(), Friendly()->units.end(), group.archers[0]) ==
              Friendly()->units.end())
      << "not members of the side's units, so they never count themselves";
}

// The lists hold three entries; a saved level beyond them takes the last one.
INSTANTIATE_TEST_SUITE_P(Levels, CastleArchers,
                         ::testing::Values(CastleCase{"level_0", 0, "castle_helm0", "castle_quiver0"},
                                           CastleCase{"level_1", 1, "castle_helm1", "castle_quiver1"},
                                           CastleCase{"level_2", 2, "castle_helm2", "castle_quiver2"},
                                           CastleCase{"level_beyond_the_lists", 7, "castle_helm2", "castle_quiver2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcherFixture, TheEnemysCastleArchersWearTheEnemyLookAndNoCampaignUpgrade) {
  // On the friendly side this level puts on castle_helm2, so an enemy archer that read the
  // campaign upgrades would show it.
  CampaignData::SetUpgradeLevel(CampaignData::U_CASTLE_ARCHER, 2);
  RegisterArcherTemplate(CastleArcherGroup::ARCHER_COUNT);
  CastleArcherGroup group(Enemy());
  group.Raise();
  ASSERT_EQ(group.archers.size(), static_cast<size_t>(CastleArcherGroup::ARCHER_COUNT));
  Unit* a = group.archers[0].get();
  ASSERT_NE(a->GetSkeleton()->skin(), nullptr);
  EXPECT_EQ(a->GetSkeleton()->skin()->name(), "enemy");
  EXPECT_NEAR(a->x(), kWallX + 3, 1e-4f);
  EXPECT_EQ(SlotShows(a, Unit::SLOT_HELMET), "");
}

TEST_F(ArcherFixture, ActiveCastleArchersGoToTheirPostAndShootFromIt) {
  RegisterFlamePool();
  RegisterArcherTemplate(CastleArcherGroup::ARCHER_COUNT);
  CastleArcherGroup group(Friendly());
  group.Raise();
  // Three garrisoned units: one archer takes part.
  for (int i = 0; i < 3; ++i) MakeSwordsman(Friendly(), -kWallX - 2, kMidY)->Garrison();
  Friendly()->command = Team::ArmyCommand::GARRISON;
  auto* first = dynamic_cast<Archer*>(group.archers[0].get());
  auto* second = dynamic_cast<Archer*>(group.archers[1].get());
  // A target for the first archer's row, well within castle range.
  Swordsman* target = Target(Enemy(), -kWallX + 8, CastleArcherGroup::RowY(0), 100000);
  first->ai->target = target;
  // The resting archer gets a target too. That it stays back is then due to not being activated,
  // not to having nobody to shoot at.
  second->ai->target = target;
  // Ends on the first frame in which the target has lost health, or after 600 frames, so the
  // positions checked below are those at the moment of the first hit.
  for (int k = 0; k < 600 && target->health == target->maxHealth; ++k) {
    group.Tick();
    Step();
  }
  EXPECT_TRUE(first->isCastleArcherActivated);
  EXPECT_FALSE(second->isCastleArcherActivated);
  EXPECT_NEAR(first->x(), -kWallX - 1, 0.4f) << "at its post, one behind the wall (it slides on a little)";
  EXPECT_LT(target->health, target->maxHealth) << "shot from the post";
  // Rest and post are 2 apart, far more than either tolerance, so an archer in one place cannot
  // pass for one in the other.
  EXPECT_NEAR(second->x(), -kWallX - 3, 0.25f) << "resting behind the wall, not shooting";
}

}  // namespace
}  // namespace game::testing
