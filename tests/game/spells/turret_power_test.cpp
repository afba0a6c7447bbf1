// The statue turret: it repairs its statue, shows the turret on it and fires laser beams at the
// opposing front unit within range, each beam sweeping across its target and hurting it ten
// times a second until it goes back to the pool.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_pool.h"
#include "game/core/statue.h"
#include "game/spells/lazer_beam.h"
#include "game/spells/turret_power.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Casts the statue turret from its pool template and watches the beams it fires at a unit placed
// at a chosen distance from the statue. The helpers set up the three things the turret looks at:
// the side, the opposing front unit and its distance. Beams are pooled objects, so the tests find
// them by asking for the active ones, and a beam that has ended is inactive rather than destroyed.
// Most checks come after a Step, because the turret does its work in its updates.
class TurretPowerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The time scale is engine-wide, so it is set here rather than taken as another test left it.
    eng::Time::set_timeScale(1);
  }

  // Init gives the copy its side; until then it is only a clone of the template. Null is returned,
  // with a failure recorded, when the template or its class is missing.
  static TurretPower* Cast(Team* side) {
    Spell* prefab = GamePool::GetSpellPrefab(ItemType::STATUE_TURRET);
    EXPECT_NE(prefab, nullptr) << "no turret spell template in data/Spells";
    if (!prefab) return nullptr;
    eng::GameObject* go = eng::Instantiate(prefab->gameObject());
    auto* t = go->GetComponent<TurretPower>();
    EXPECT_NE(t, nullptr);
    if (t) t->Init(side);
    return t;
  }

  // A sturdy miner of `side` standing `dx` in front of the opposing statue, as the side's front.
  static Unit* FrontUnitNear(Team* side, float dx) {
    Unit* u = side->Spawn(UnitType::MINER, false);
    EXPECT_NE(u, nullptr);
    if (!u) return nullptr;
    // A beam takes about 300 health in its life, so the unit outlives it and the whole loss can be
    // measured.
    u->maxHealth = u->health = 100000;
    Place(u, dx);
    return u;
  }
  // Puts the unit in front of the opposing statue, on the side that statue's team faces. With dx 5
  // and a direction of 1 it stands at s.x + 5, with -1 at s.x - 5. It is also made the front unit,
  // the one the turret aims at.
  static void Place(Unit* u, float dx) {
    const Statue* home = u->GetTeam()->opposingTeam->statue.get();
    const eng::Vector3 s = home->transform()->position();
    u->SetPosition({s.x + dx * home->GetTeam()->direction, s.y, s.z});
    u->GetTeam()->frontUnit = u;
  }
};

TEST_F(TurretPowerTest, RepairsTheStatueUpToItsMaximum) {
  struct Case {
    float before;
    float after;
  };
  // The repair adds 1000 and stops at the maximum: 200 becomes 1200, 900 would become 1900 but is
  // held to 1500, and a whole statue stays as it is.
  const Case cases[] = {{200, 1200}, {900, 1500}, {1500, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Statue* statue = Friendly()->statue.get();
    ASSERT_EQ(statue->maxHealth, 1500);
    statue->health = c.before;
    TurretPower* t = Cast(Friendly());
    ASSERT_NE(t, nullptr);
    Step();
    EXPECT_FLOAT_EQ(statue->health, c.after);
    // The spell is removed before the next case, so each case starts with a single fresh cast.
    eng::Destroy(t->gameObject());
    Step();
  }
}

TEST_F(TurretPowerTest, FiresAtTheFrontUnitInRangeAndDamagesIt) {
  Unit* target = FrontUnitNear(Enemy(), 5);
  ASSERT_NE(target, nullptr);
  TurretPower* t = Cast(Friendly());
  ASSERT_NE(t, nullptr);
  // This has to be set before the first step, since that step already fires the shot.
  t->turretAttackSpeed = 1000;  // one shot only, to count its damage
  Step();
  Statue* statue = Friendly()->statue.get();
  ASSERT_NE(statue->towerPowerAnimator, nullptr) << "the statue template has no turret";
  EXPECT_TRUE(statue->towerPowerAnimator->gameObject()->activeInHierarchy()) << "the turret shows while the spell lasts";
  std::vector<LazerBeam*> beams = ActiveOf<LazerBeam>();
  ASSERT_EQ(beams.size(), 1u);
  LazerBeam* beam = beams.front();
  EXPECT_EQ(beam->target.get(), target);
  EXPECT_FLOAT_EQ(beam->damagePerSecond, 100);
  // The shot was fired on the step before; the animator is asked for its state one frame later.
  Step();
  EXPECT_TRUE(statue->towerPowerAnimator->IsInState("Fire"));
  // Both beams run from the turret to the same point on the target.
  ASSERT_NE(beam->lazerRenderer, nullptr);
  ASSERT_NE(beam->lazerRenderer2, nullptr);
  EXPECT_TRUE(beam->lazerRenderer->enabled());
  ASSERT_EQ(beam->lazerRenderer->positionCount(), 2);
  EXPECT_EQ(beam->lazerRenderer->GetPosition(1), beam->lazerRenderer2->GetPosition(1));
  EXPECT_NEAR(beam->lazerRenderer->GetPosition(0).y, statue->towerPowerAnimator->transform()->position().y + 0.01f, 1e-4f);

  // Blows land ten times a second at 100 per second, so 10 each. The margin of 20 around 290
  // accepts 27 to 31 blows, which allows for the frame already played and for where the last blow
  // falls.
  const float before = target->health;
  StepSeconds(1.6f);
  EXPECT_FALSE(beam->lazerRenderer->enabled()) << "dark after its life";
  EXPECT_TRUE(beam->gameObject()->activeSelf()) << "still hurting while dark";
  StepSeconds(1.5f);
  EXPECT_FALSE(beam->gameObject()->activeSelf()) << "back to the pool at twice its life";
  // Ten blows of 10 a second for about three seconds.
  EXPECT_NEAR(before - target->health, 290, 20);
}

// The damage depends on the side that casts: 60 for the enemy's turret against 100 for the
// friendly one.
TEST_F(TurretPowerTest, EnemyTurretDealsSixtyPerSecond) {
  Unit* target = FrontUnitNear(Friendly(), 4);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(Cast(Enemy()), nullptr);
  Step();
  std::vector<LazerBeam*> beams = ActiveOf<LazerBeam>();
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_FLOAT_EQ(beams.front()->damagePerSecond, 60);
  EXPECT_EQ(beams.front()->target.get(), target);
}

TEST_F(TurretPowerTest, WaitsForAFrontUnitWithinRange) {
  TurretPower* t = Cast(Friendly());
  ASSERT_NE(t, nullptr);
  Step();
  EXPECT_FALSE(t->TryShoot()) << "no front unit";
  // The range ends somewhere between 7.5 and 8.5, and the two distances used here lie on either
  // side of it.
  Unit* target = FrontUnitNear(Enemy(), 8.5f);
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(t->TryShoot()) << "out of range";
  EXPECT_TRUE(ActiveOf<LazerBeam>().empty());
  // The refused attempts must not have started the wait between shots, or this first shot in range
  // would be refused too.
  Place(target, 7.5f);
  EXPECT_TRUE(t->TryShoot()) << "ready as soon as it comes in range";
  EXPECT_FALSE(t->TryShoot()) << "then it waits its attack speed";
  EXPECT_EQ(ActiveOf<LazerBeam>().size(), 1u);
}

TEST_F(TurretPowerTest, BeamStopsHurtingATargetThatDied) {
  Unit* target = FrontUnitNear(Enemy(), 5);
  ASSERT_NE(target, nullptr);
  TurretPower* t = Cast(Friendly());
  ASSERT_NE(t, nullptr);
  t->turretAttackSpeed = 1000;
  Step();
  ASSERT_EQ(ActiveOf<LazerBeam>().size(), 1u);
  LazerBeam* beam = ActiveOf<LazerBeam>().front();
  StepSeconds(0.5f);
  target->health = 0;  // as a death leaves it
  const float healthAtDeath = target->health;
  // The end point is taken before any further step, so it is the last one set while the target
  // lived.
  const eng::Vector3 end = beam->lazerEndpointB;
  // Half a second is time for about five more blows and a visible stretch of the sweep, if either
  // went on.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(target->health, healthAtDeath);
  EXPECT_EQ(beam->lazerEndpointB, end) << "the sweep keeps to its last end point";
}

TEST_F(TurretPowerTest, EndingHidesTheTurretAndFreesTheKind) {
  TurretPower* t = Cast(Friendly());
  ASSERT_NE(t, nullptr);
  Step();
  Statue* statue = Friendly()->statue.get();
  ASSERT_NE(statue->towerPowerAnimator, nullptr);
  EXPECT_TRUE(Friendly()->HasSpell(ItemType::STATUE_TURRET));
  EXPECT_TRUE(statue->towerPowerAnimator->gameObject()->activeSelf());
  // The cooldown is read before the stepping starts. Afterwards t points to a spell that has ended
  // and must not be used.
  StepSeconds(t->cooldown + 0.1f);
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::STATUE_TURRET));
  EXPECT_FALSE(statue->towerPowerAnimator->gameObject()->activeSelf());
  // And it may be cast again.
  ASSERT_NE(Cast(Friendly()), nullptr);
  Step();
  EXPECT_TRUE(statue->towerPowerAnimator->gameObject()->activeSelf());
}

TEST_F(TurretPowerTest, ComputerCastsWhenTheAttackComesNearItsStatue) {
  Spell* prefab = GamePool::GetSpellPrefab(ItemType::STATUE_TURRET);
  ASSERT_NE(prefab, nullptr);
  // The rule is asked of the template itself; nothing is cast in this test.
  auto* t = dynamic_cast<TurretPower*>(prefab);
  ASSERT_NE(t, nullptr);
  const float statueX = Enemy()->statue->transform()->position().x;
  struct Case {
    Team::ArmyCommand command;
    float centreFromStatue;
    bool casts;
  };
  // The limit lies between 9 and 11 from the statue. An army that defends does not count, even at
  // a distance of 2.
  const Case cases[] = {{Team::ArmyCommand::ATTACK, 9, true},
                        {Team::ArmyCommand::ATTACK, 11, false},
                        {Team::ArmyCommand::DEFEND, 2, false}};
  for (const Case& c : cases) {
    Friendly()->command = c.command;
    // The centre is placed on the lower-x side of the enemy statue, so a distance of 9 means
    // statueX - 9.
    Friendly()->armyCenterX = statueX - c.centreFromStatue;
    EXPECT_EQ(t->AiShouldCast(Enemy()), c.casts) << c.centreFromStatue;
  }
}

}  // namespace
}  // namespace game::testing
