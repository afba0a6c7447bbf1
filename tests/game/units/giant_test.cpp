// Giants and the giant boss: growth with the upgrade, the slam (who is struck, how hard, where
// it lands), the parry of every third blow, the stun ability, and the boss's own death.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "game/units/giant.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {
namespace {

// Gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// the case structs. With it a failing case shows its name instead of its raw bytes. The constraint
// keeps the template away from types that have no name member.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr const char* kGiantRig = "GiantTestRig";

// The giant's swings each land half-way through their second.
constexpr const char* kGiantRigJson = R"({
  "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 1.0}],
  "attachments": [{"name": "body", "kind": "region", "width": 1.0, "height": 3.0, "offset": [0, 0.5]}],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body"}, {"name": "root", "bone": "root"}],
  "animations": [
    {"name": "Stand", "duration": 1.0},
    {"name": "Run", "duration": 0.8},
    {"name": "Giant-Attack", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Giant-Attack2", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Giant-Stomp", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Death", "duration": 1.2},
    {"name": "Death-Headshot", "duration": 1.0},
    {"name": "Death-Headshot-Forward", "duration": 1.0},
    {"name": "Fall", "duration": 1.0}
  ]
})";

class GiantTest : public UnitsFixture {
 public:
  void SetUp() override {
    UnitsFixture::SetUp();
    RegisterRigOnce(kGiantRig, kGiantRigJson, "giant_test.cpp");
  }

  // A giant template with round numbers: maxHealth 1000, slam damage 100 within 2.5.
  static void GiantTemplate(Giant* g) {
    g->GetComponentInChildren<eng::SkeletonAnimation>(true)->set_skeletonDataName(kGiantRig);
    g->maxHealth = g->health = 1000;
    g->formationGroup = GroupKind::GIANTS;
    g->attackRange = g->attackRangeSecondLine = 2.5f;
    g->attackDamage = 100;
    g->attackPushPower = 100;
    // These names have to match animations in kGiantRigJson, whose "Hit" events at 0.5 s set off
    // the slams. The rig holds no blocking animations, which is why the blocking lists below stay
    // empty.
    g->attackAnimations = {"Giant-Attack", "Giant-Attack2"};
    g->stunAnimation = "Giant-Stomp";
    g->standAnimations = {"Stand"};
    g->blockAnimations = {};
    g->standWhileBlockingAnimations = {};
    g->attackWhileBlockingAnimations = {};
    g->neutralAnimationAfterBlocking = "";
    g->deathAnimations = {"Death"};
    g->runningDrag = 4;
    g->stoppingDrag = 6;
    g->staticDrag = 10;
  }

  template <class T = Giant>
  T* MakeGiant(Team* team, float x, UnitType type = UnitType::GIANT, float y = kMidY) {
    // The class T and the type tag are independent: a plain Giant can carry the tag GIANT_BOSS,
    // and GiantBoss is built where the boss's own class matters. The giant joins its team after
    // the template has been handed over and the object built.
    auto* g = BuildUnitObject<T>(x, y, type, [](T* u) { GiantTemplate(u); });
    JoinTeam(g, team);
    return g;
  }

  // A friendly giant at 0 facing the enemy, mid-swing of the named animation.
  Giant* SwingingGiant(const std::string& animation, UnitType type = UnitType::GIANT) {
    Giant* g = MakeGiant(Friendly(), 0, type);
    g->directionFacing = 1;
    // At 0.3 s the swing is under way but short of its "Hit" at 0.5 s, so the slam that a test
    // triggers by calling SlamArea itself is the first of the swing.
    PutOnTrack(g, animation, 0.3f);
    return g;
  }
};

// ---- growth ---------------------------------------------------------------------------------

struct GrowthCase {
  const char* name;
  bool friendly;
  int level;
  // Expected after the spawn. Both grow by a tenth of the template's value per level: level 2
  // turns 1000 into 1200 and a scale of 1 into 1.2.
  float maxHealth, scale;
};

class GiantGrowth : public GiantTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GiantGrowth, HealthAndSizeGrowWithTheFriendlyUpgrade) {
  const GrowthCase& c = GetParam();
  RegisterTemplate<Giant>(UnitType::GIANT, GiantTemplate);
  CampaignData::SetUpgradeLevel(CampaignData::U_GIANT_HEALTH, c.level);
  // Twice from a pool of one: the second life must not compound the first one's growth.
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE("life " + std::to_string(life));
    auto* g = dynamic_cast<Giant*>((c.friendly ? Friendly() : Enemy())->Spawn(UnitType::GIANT, true));
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->maxHealth, c.maxHealth);
    EXPECT_FLOAT_EQ(g->health, c.maxHealth);
    // The base has to stay at the template's 1000 through both lives. Were the second life at
    // level 2 to start from the first one's 1200, it would come out at 1440.
    EXPECT_FLOAT_EQ(g->baseMaxHealth, 1000);
    EXPECT_FLOAT_EQ(g->originalScale.x, c.scale);
    Step();
    g->OnFrame();  // the unit's frame scales the skeleton from where it stands now
    const float depth = GameController::BattlefieldScale(g->y());
    EXPECT_NEAR(g->skeletonRenderer->transform()->localScale().y, c.scale * depth, 1e-4f) << "the size shows in battle";
    g->RemoveWithoutKilling();
    Step();
  }
}

// Gtest builds test names from these strings, so they must be unique within the suite and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, GiantGrowth,
                         ::testing::Values(GrowthCase{"friendly_level_0", true, 0, 1000, 1},
                                           GrowthCase{"friendly_level_2", true, 2, 1200, 1.2f},
                                           GrowthCase{"friendly_top_level_3", true, 3, 1300, 1.3f},
                                           GrowthCase{"enemy_ignores_the_upgrade", false, 2, 1000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the slam -------------------------------------------------------------------------------

TEST_F(GiantTest, TheSlamStrikesOnlyTheFirstEnemiesInListOrderOnItsFacingSide) {
  Giant* g = SwingingGiant("Giant-Attack");
  // List order is not distance order: the third-listed stands nearest.
  const float xs[] = {2.0f, 1.5f, 0.5f, 1.0f, 2.2f};
  // All five stand within the reach of 2.5, so distance excludes none of them. The limit of three
  // takes those at 2.0, 1.5 and 0.5 and spares the one at 1.0, although it stands nearer than the
  // first two.
  std::vector<Swordsman*> ahead;
  for (float x : xs) ahead.push_back(MakeSwordsman(Enemy(), x, kMidY, [](Swordsman* s) { s->directionFacing = -1; }));
  Swordsman* behind = MakeSwordsman(Enemy(), -1.0f);
  Swordsman* outOfReach = MakeSwordsman(Enemy(), 3.0f);
  Swordsman* ally = MakeSwordsman(Friendly(), 1.0f);
  for (Swordsman* s : ahead) s->directionFacing = -1;

  g->SlamArea(g->attackDamage);

  for (size_t i = 0; i < ahead.size(); ++i) {
    SCOPED_TRACE("listed " + std::to_string(i));
    const bool struck = i < 3;
    EXPECT_FLOAT_EQ(ahead[i]->health, struck ? 0 : 100);
  }
  EXPECT_FLOAT_EQ(behind->health, 100);
  EXPECT_FLOAT_EQ(outOfReach->health, 100);
  EXPECT_FLOAT_EQ(ally->health, 100);
  // slamTargets is a member, so entries left behind would outlast this slam and still be there at
  // the next.
  EXPECT_TRUE(g->slamTargets.empty()) << "the scratch list is cleared";
}

struct SlamDamageCase {
  const char* name;
  UnitType type;
  // Chooses the class that is built: a Giant, or a Swordsman merely tagged with the type, as in
  // the statue case.
  bool giantClass;
  float damageTaken;  // of a slam of 100
  bool stunned;
};

class GiantSlamDamage : public GiantTest, public ::testing::WithParamInterface<SlamDamageCase> {};

TEST_P(GiantSlamDamage, DamageAndStunByKindOfTarget) {
  const SlamDamageCase& c = GetParam();
  Giant* g = SwingingGiant("Giant-Attack");
  Unit* t = c.giantClass ? static_cast<Unit*>(MakeGiant(Enemy(), 1.5f, c.type))
                         : static_cast<Unit*>(MakeSwordsman(Enemy(), 1.5f, kMidY, [&](Swordsman* s) {
                             s->type = c.type;
                             // With 1000 health even the fourfold slam of 400 leaves the target
                             // alive, so the loss can be measured in full and the stun watched as
                             // it runs out.
                             s->maxHealth = s->health = 1000;
                           }));
  t->directionFacing = -1;
  const float before = t->health;

  g->SlamArea(100);

  EXPECT_FLOAT_EQ(before - t->health, c.damageTaken);
  EXPECT_EQ(t->IsStunned(), c.stunned);
  if (c.stunned) {
    StepSeconds(1.9f);
    EXPECT_TRUE(t->IsStunned()) << "stunned for 2 s";
    StepSeconds(0.2f);
    EXPECT_FALSE(t->IsStunned());
  }
}

// The damage follows the type tag and not the class: leader and boss are built as Giants like the
// third case, yet take the plain 100 where GIANT takes 2.5 x 100 = 250.
INSTANTIATE_TEST_SUITE_P(Kinds, GiantSlamDamage,
                         ::testing::Values(SlamDamageCase{"swordsman", UnitType::SWORDSMAN, false, 100, true},
                                           SlamDamageCase{"statue_four_times", UnitType::STATUE, false, 400, true},
                                           SlamDamageCase{"giant_two_and_a_half_times", UnitType::GIANT, true, 250, false},
                                           SlamDamageCase{"leader_plain", UnitType::GIANT_LEADER, true, 100, false},
                                           SlamDamageCase{"boss_plain", UnitType::GIANT_BOSS, true, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlamPointCase {
  const char* name;
  UnitType type;
  const char* animation;
  float ahead;  // x of the slam effect
  bool crack;
};

class GiantSlamPoint : public GiantTest, public ::testing::WithParamInterface<SlamPointCase> {};

TEST_P(GiantSlamPoint, TheSlamLandsAheadByKindAndSwing) {
  const SlamPointCase& c = GetParam();
  auto slam = RegisterEffect("GroundSlam");
  auto crack = RegisterEffect("GroundCrack");
  Giant* g = MakeGiant(Friendly(), 0, c.type);
  g->directionFacing = 1;
  g->ai->target = nullptr;
  if (std::string(c.animation) == g->stunAnimation) {
    // The last cast is put one second further back than the cooldown, since CastStun does nothing
    // while the cooldown runs.
    g->lastStunCast = Now() - Giant::STUN_COOLDOWN - 1;
    g->CastStun();
  } else {
    // With a single entry in the list, Attack has no other swing to pick, so the expected distance
    // is certain.
    g->attackAnimations = {c.animation};
    g->Attack();
  }
  ASSERT_EQ(TrackName(g), c.animation);

  StepSeconds(0.6f);  // past the "Hit"

  ASSERT_EQ(ActiveInstances(*slam), 1);
  const eng::Vector3 p = slam->instances.front()->transform()->position();
  EXPECT_NEAR(p.x, g->x() + c.ahead, 0.05f);
  EXPECT_EQ(ActiveInstances(*crack), c.crack ? 1 : 0);
}

// Leader and boss stretch the plain giant's distances by 1.7 and 1.9: the boss lands Giant-Attack
// at 1.9 x 1.8 = 3.42 and Giant-Attack2 at 1.9 x 2.2 = 4.18. The stomp lands closest, at 0.7.
INSTANTIATE_TEST_SUITE_P(
    Swings, GiantSlamPoint,
    ::testing::Values(SlamPointCase{"giant_attack", UnitType::GIANT, "Giant-Attack", 1.8f, false},
                      SlamPointCase{"giant_attack2", UnitType::GIANT, "Giant-Attack2", 2.2f, false},
                      SlamPointCase{"leader_attack", UnitType::GIANT_LEADER, "Giant-Attack", 1.7f * 1.8f, false},
                      SlamPointCase{"boss_attack", UnitType::GIANT_BOSS, "Giant-Attack", 1.9f * 1.8f, false},
                      SlamPointCase{"boss_attack2", UnitType::GIANT_BOSS, "Giant-Attack2", 1.9f * 2.2f, false},
                      SlamPointCase{"stomp_cracks_the_ground", UnitType::GIANT, "Giant-Stomp", 0.7f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes the whole way instead of calling SlamArea: Attack starts the animation, its "Hit" at 0.5 s
// sets off the slam, and the 0.6 s step passes that point once. The target is a; b is struck
// because the slam covers an area. Each goes from 500 to 400.
TEST_F(GiantTest, AFullSwingSlamsThroughTheHitEvent) {
  Giant* g = MakeGiant(Friendly(), 0);
  g->directionFacing = 1;
  Swordsman* a = MakeSwordsman(Enemy(), 1.5f, kMidY, [](Swordsman* s) { s->maxHealth = s->health = 500; });
  Swordsman* b = MakeSwordsman(Enemy(), 2.0f, kMidY, [](Swordsman* s) { s->maxHealth = s->health = 500; });
  a->directionFacing = b->directionFacing = -1;
  g->ai->target = a;
  g->Attack();
  ASSERT_TRUE(g->IsAttacking(false));
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(a->health, 400);
  EXPECT_FLOAT_EQ(b->health, 400) << "both struck by one swing";
}

// ---- taking blows ---------------------------------------------------------------------------

TEST_F(GiantTest, TheFriendlyGiantParriesEveryThirdBlow) {
  auto tick = RegisterEffect("BlockTick");
  Giant* mine = MakeGiant(Friendly(), 0);
  Giant* theirs = MakeGiant(Enemy(), 5);
  mine->directionFacing = 1;
  theirs->directionFacing = -1;
  struct Blow {
    DamageKind kind;
    float mineAfter, theirsAfter;
  };
  // Different kinds of damage count alike.
  const Blow blows[] = {{DamageKind::NORMAL, 990, 990},
                        {DamageKind::FIRE, 980, 980},
                        {DamageKind::POISON, 980, 970},  // parried
                        {DamageKind::NORMAL, 970, 960},
                        {DamageKind::CRIT, 960, 950},
                        {DamageKind::NORMAL, 960, 940}};  // parried
  for (size_t i = 0; i < std::size(blows); ++i) {
    SCOPED_TRACE("blow " + std::to_string(i + 1));
    // Both giants take the same six blows of 10. The friendly one loses 40, since blows three and
    // six cost it nothing, and ends at 960; the enemy loses all 60 and ends at 940.
    mine->Damage(10, -1, nullptr, false, true, blows[i].kind);
    theirs->Damage(10, 1, nullptr, false, true, blows[i].kind);
    EXPECT_FLOAT_EQ(mine->health, blows[i].mineAfter);
    EXPECT_FLOAT_EQ(theirs->health, blows[i].theirsAfter);
  }
  // No time passes between the blows, so both sparks are still active here; the enemy giant adds
  // none.
  EXPECT_EQ(ActiveInstances(*tick), 2) << "each parry shows its spark";
}

TEST_F(GiantTest, AComputerCommandedFriendlySideHasNoParry) {
  Giant* g = MakeGiant(Friendly(), 0);
  // Set after the giant has joined, so the flag has to take effect on a giant already in the
  // field. Six blows of 10 leave 940, where parrying the third and sixth would leave 960.
  Friendly()->commandedByComputer = true;  // as in a headless battle of two army AIs
  for (int i = 0; i < 6; ++i) g->Damage(10, -1, nullptr, false, true, DamageKind::NORMAL);
  EXPECT_FLOAT_EQ(g->health, 940) << "every blow lands";
}

TEST_F(GiantTest, GiantsAreNeverStunned) {
  Giant* g = MakeGiant(Enemy(), 0);
  g->Stun(5, true);
  EXPECT_FALSE(g->IsStunned());
  EXPECT_TRUE(g->CanAttack());
}

TEST_F(GiantTest, TheStunAbilityWaitsForItsCooldown) {
  Giant* g = MakeGiant(Friendly(), 0);
  StepSeconds(30);
  g->lastStunCast = Now() - 19;
  // StunCooldown is the share of the cooldown that has passed, not what is left: 19 of 20 s gives
  // 0.95, and right after a cast it is 0.
  EXPECT_NEAR(g->StunCooldown(), 0.95f, 1e-3f);
  g->CastStun();
  EXPECT_NE(TrackName(g), "Giant-Stomp");
  g->lastStunCast = Now() - 20.5f;
  g->CastStun();
  EXPECT_EQ(TrackName(g), "Giant-Stomp");
  EXPECT_FLOAT_EQ(g->lastStunCast, Now());
  EXPECT_FLOAT_EQ(g->StunCooldown(), 0);
  EXPECT_TRUE(g->IsAttacking(false)) << "the stomp is a swing";

  // CanCastStun does not speak for the cooldown: the stomp has just reset that, yet setting
  // canAiCastStun is enough to turn the answer to true.
  EXPECT_FALSE(g->CanCastStun()) << "an AI giant casts only when its template allows";
  g->canAiCastStun = true;
  EXPECT_TRUE(g->CanCastStun());
}

TEST_F(GiantTest, ASwingingGiantCannotTurnFromItsFirstMoment) {
  Giant* g = MakeGiant(Friendly(), 0);
  struct Moment {
    float time;
    bool locked;
  };
  // The lock holds from the start of the one-second swing and lets go somewhere between 0.79 and
  // 0.85 s.
  for (const Moment m : {Moment{0.01f, true}, Moment{0.79f, true}, Moment{0.85f, false}}) {
    PutOnTrack(g, "Giant-Attack", m.time);
    EXPECT_EQ(g->IsAtEndOfAttackAnimationAndSoCanNotChangeDirections(), m.locked) << "at " << m.time;
  }
}

// ---- the boss's death -----------------------------------------------------------------------

TEST_F(GiantTest, TheBossBodyStaysOnTheFieldWhileAGiantsIsRemoved) {
  auto* boss = MakeGiant<GiantBoss>(Enemy(), 3, UnitType::GIANT_BOSS);
  Giant* giant = MakeGiant(Enemy(), 6);
  ASSERT_EQ(Enemy()->units.size(), 2u);

  boss->Damage(100000, 1, nullptr, false, false, DamageKind::NORMAL);
  giant->Damage(100000, 1, nullptr, false, false, DamageKind::NORMAL);

  EXPECT_TRUE(boss->IsDead());
  EXPECT_FALSE(Enemy()->IsMember(boss)) << "the boss leaves its side";
  // Death shuts the boss down in place: the component and its collider are off at once, before any
  // step, while the game object stays active to show the body.
  EXPECT_FALSE(boss->enabled());
  EXPECT_FALSE(boss->collider2d->enabled());
  EXPECT_EQ(TrackName(boss), "Death");
  // Long enough for the plain giant's body to be pooled, so the boss's body is compared with one
  // that has run its ordinary course.
  StepSeconds(30);
  EXPECT_TRUE(boss->gameObject()->activeSelf()) << "the boss's body is never removed";
  EXPECT_FALSE(giant->gameObject()->activeSelf()) << "a giant's body goes back to the pool";
}

TEST_F(GiantTest, TheBossKeepsItsTemplateSizeEveryFrame) {
  auto* boss = MakeGiant<GiantBoss>(Enemy(), 3, UnitType::GIANT_BOSS);
  eng::Transform* skeleton = boss->skeletonRenderer->transform();
  // Spoils the scale on purpose: a single OnFrame must write back originalScale times the depth
  // factor, not multiply what it finds.
  skeleton->set_localScale({3, 3, 3});
  boss->OnFrame();
  const float depth = GameController::BattlefieldScale(boss->y());
  EXPECT_NEAR(skeleton->localScale().x, boss->originalScale.x * depth, 1e-4f);
}

}  // namespace
}  // namespace game::testing
