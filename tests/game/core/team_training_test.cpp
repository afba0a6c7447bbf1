// A team's purse and training queue: prices, refunds, the population cap and how fast
// orders come out of the queue; and the army commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "game/core/hud_controller.h"
#include "game/levels/base_level.h"
#include "tests/game/core/unit_fixture.h"

namespace game {
namespace {

using testing::UnitFixture;

// Ticks a team's training queue every physics step.
class TrainingTicker : public eng::Component {
 public:
  ENG_COMPONENT(TrainingTicker)
  Team* team = nullptr;
  // With no team set, a step does nothing. Tick sets the team just before its steps and clears it
  // after, so steps run through Step leave the queue alone.
  void FixedUpdate() override {
    if (team) team->UpdateTraining();
  }
};

// The trigger leads into NotEnough from any state, and the exit transition returns to Idle. The
// half second in NotEnough is what lets a test step once after a refusal and still find that
// state.
constexpr const char* kReadoutAnimator = R"({
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "NotEnough", "length": 0.5}],
  "parameters": [{"name": "NotEnough", "type": "trigger"}],
  "transitions": [{"from": "Any", "to": "NotEnough", "trigger": "NotEnough"},
                  {"from": "NotEnough", "to": "Idle", "exit": true}]
})";

// Adds a HUD, a level and three priced templates to the unit fixture. The HUD and level are
// published through static instance pointers, which outlive a test, so SetUp and TearDown have to
// stay paired.
class TrainingTest : public UnitFixture {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    controller = eng::AnimatorController::LoadFromText(kReadoutAnimator, "Readout");
    // A fatal failure here ends SetUp and keeps the test body from running, so no read-out is
    // built on a null controller.
    ASSERT_NE(controller, nullptr);
    eng::GameObject* hudObject = eng::GameObject::Create("HUD");
    hud = hudObject->AddComponent<HudController>();
    hud->goldAnimator = Readout(hudObject, "Gold");
    hud->populationAnimator = Readout(hudObject, "Population");
    HudController::instance = hud;
    eng::GameObject* levelObject = eng::GameObject::Create("Level");
    level = levelObject->AddComponent<BaseLevel>();
    BaseLevel::instance = level;
    // Templates in the pool: a sword (cost 125, population 1, 2 s) and a giant (population 3).
    RegisterTemplate(UnitType::SWORDSMAN, 125, 1, 2);
    // The refusal test depends on these numbers: 299 gold is one short of this price, and the
    // population of 3 can step over the cap from 48.
    RegisterTemplate(UnitType::GIANT, 300, 3, 4);
    RegisterTemplate(UnitType::MINER, 150, 1, 1);
  }
  // The static pointers are cleared before the base fixture is torn down, so the next test doesn't
  // start with a HUD or level from this one.
  void TearDown() override {
    HudController::instance = nullptr;
    BaseLevel::instance = nullptr;
    UnitFixture::TearDown();
  }

  // Each read-out is a child object with its own animator, while the controller is shared. One can
  // therefore show NotEnough while the other stays Idle.
  eng::Animator* Readout(eng::GameObject* parent, const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* a = go->AddComponent<eng::Animator>();
    a->set_controller(controller);
    return a;
  }

  // A unit template as the "Units" folder would give it, with a pool of two.
  void RegisterTemplate(UnitType type, int cost, int population, int buildTime) {
    // The unit is first built as a live object and then cloned. Prefab table and pool both refer
    // to the clone, so a change made through unitPrefabs, such as setting a skin, is made on the
    // object the pool was built from.
    eng::GameObject* live = eng::GameObject::Create(std::string(UnitTypeName(type)));
    live->AddComponent<eng::Rigidbody2D>()->set_gravityScale(0);
    live->AddComponent<eng::BoxCollider2D>()->set_size({0.6f, 1.8f});
    eng::GameObject* skeletonObject = eng::GameObject::Create("Skeleton", live);
    skeletonObject->AddComponent<eng::SkeletonAnimation>()->set_skeletonDataName(testing::kTestRig);
    Unit* u = live->AddComponent<Unit>();
    u->type = u->prefabType = type;
    u->cost = cost;
    u->population = population;
    u->buildTime = buildTime;
    ConfigureDefaults(u);
    eng::GameObject* templ = eng::InstantiateTrees({live}, true, true).front();
    // The live original goes at once. Only the clone should remain, or the scene would hold an
    // extra unit that belongs to no team.
    eng::DestroyImmediate(live);
    GamePool::unitPrefabs[type] = templ->GetComponent<Unit>();
    // The pool size is not a limit on spawning: the debug level test ends with three giants on the
    // field from this pool of two.
    GamePool::units[type] = std::make_shared<ObjectPool>(templ, 2);
  }

  // Advances the engine by one fixed step per frame, so that `steps` frames give the queue `steps`
  // updates. The ticker object is made on first use and kept for later calls in the same test.
  void Tick(Team* team, int steps) {
    if (!ticker) {
      ticker = eng::GameObject::Create("Ticker")->AddComponent<TrainingTicker>();
    }
    ticker->team = team;
    for (int i = 0; i < steps; ++i) eng::Engine::Frame(eng::Time::fixedDeltaTime());
    ticker->team = nullptr;
  }

  // Counts units on the field, not orders in the queue. Empty references in the list are skipped
  // before their type is read.
  static int Spawned(Team* team, UnitType type) {
    int n = 0;
    for (auto& u : team->units)
      if (u && u->type == type) ++n;
    return n;
  }

  // A trigger takes effect when the animator is next updated, so the state is read after one step
  // and not straight after the call that fired it.
  std::string StateAfterAFrame(eng::Animator* a) {
    Step();
    return a->GetCurrentStateName();
  }

  std::shared_ptr<eng::AnimatorController> controller;
  HudController* hud = nullptr;
  BaseLevel* level = nullptr;
  TrainingTicker* ticker = nullptr;
};

TEST_F(TrainingTest, BuyingQueuesTheOrderAndTakesGoldAndPopulation) {
  Team* t = Friendly();
  t->TrainUnit(UnitType::SWORDSMAN);
  t->TrainUnit(UnitType::GIANT);
  // Both prices are taken when the order is placed: 500 - 125 - 300 leaves 75. Population is taken
  // then too, 1 + 3 = 4, although no unit has appeared yet.
  EXPECT_EQ(t->gold, 500 - 125 - 300);
  EXPECT_EQ(t->population, 4);
  ASSERT_EQ(t->trainingQueue.size(), 2u);
  EXPECT_EQ(t->trainingQueue[0].type, UnitType::SWORDSMAN);
  EXPECT_FLOAT_EQ(t->trainingQueue[0].timeLeft, 2);
  EXPECT_FLOAT_EQ(t->trainingQueue[0].buildTime, 2);
  EXPECT_EQ(t->queuedCounts[UnitType::SWORDSMAN], 1);
  EXPECT_EQ(t->queuedCounts[UnitType::GIANT], 1);
  // A type without a template is not trained.
  t->TrainUnit(UnitType::WIZARD);
  // The refused wizard leaves the two orders and the 75 gold as they were.
  EXPECT_EQ(t->trainingQueue.size(), 2u);
  EXPECT_EQ(t->gold, 75);
}

TEST_F(TrainingTest, RefusalsAtTheGoldAndPopulationLimits) {
  EnableSounds({"Error"});
  struct Case {
    const char* what;
    bool friendly;
    int gold, population;
    UnitType type;
    bool queued;
    const char* goldState;
    const char* populationState;
  };
  // The cap of 50 may be reached but not passed: 47 + 3 = 50 is queued, 48 + 3 = 51 is refused.
  // When gold and population both fall short, the gold read-out alone reacts.
  const Case cases[] = {
      {"48 used and a unit of 3", true, 1000, 48, UnitType::GIANT, false, "Idle", "NotEnough"},
      {"47 used and a unit of 3 reaches the cap", true, 1000, 47, UnitType::GIANT, true, "Idle", "Idle"},
      {"short of gold", true, 299, 0, UnitType::GIANT, false, "NotEnough", "Idle"},
      {"short of gold and over the cap: the gold read-out", true, 10, 49, UnitType::GIANT, false, "NotEnough", "Idle"},
      {"the computer is refused silently", false, 1000, 48, UnitType::GIANT, false, "Idle", "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share teams, sounds and read-outs. Without this reset and the ones below, an error
    // sound, a queued order or a NotEnough state from one row would be counted in the next.
    StopSounds();
    Team* t = c.friendly ? Friendly() : Enemy();
    t->gold = c.gold;
    t->population = c.population;
    t->trainingQueue.clear();
    hud->goldAnimator->Rebind();
    hud->populationAnimator->Rebind();
    t->TrainUnit(c.type);
    EXPECT_EQ(t->trainingQueue.size(), c.queued ? 1u : 0u);
    EXPECT_EQ(t->gold, c.queued ? c.gold - 300 : c.gold);
    EXPECT_EQ(t->population, c.queued ? c.population + 3 : c.population);
    EXPECT_EQ(PlayingSounds().count("Error"), c.friendly && !c.queued ? 1u : 0u);
    // This call steps the whole scene, so the population animator has moved on as well and is read
    // below without a second step.
    EXPECT_EQ(StateAfterAFrame(hud->goldAnimator.get()), c.goldState);
    EXPECT_EQ(hud->populationAnimator->GetCurrentStateName(), c.populationState);
  }
}

// The totals after buying are 46 + 3 = 49, 47 + 3 = 50 for the enemy and 49 + 1 = 50 for the
// player. Only the last unlocks it, so both the total and the side matter.
TEST_F(TrainingTest, ReachingExactlyFiftyUnlocksMaxPopulationForThePlayerOnly) {
  const struct {
    bool friendly;
    int population;
    UnitType type;
    bool unlocked;
  } cases[] = {
      {true, 46, UnitType::GIANT, false},  // 49
      {false, 47, UnitType::GIANT, false},
      {true, 49, UnitType::SWORDSMAN, true},
  };
  for (const auto& c : cases) {
    AchievementStore::ResetState();
    Team* t = c.friendly ? Friendly() : Enemy();
    t->gold = 1000;
    t->population = c.population;
    t->TrainUnit(c.type);
    EXPECT_EQ(AchievementStore::IsUnlocked(AchievementKind::MAX_POPULATION), c.unlocked)
        << c.population << (c.friendly ? " friendly" : " enemy");
  }
}

// Fractions are cut off: 125 * 1.5 = 187.5 is charged as 187, and 125 * 0.5 = 62.5 as 62. The
// refund ignores the factor, so at 1.5 the enemy ends with 500 - 187 + 125 = 438 gold.
TEST_F(TrainingTest, TheEnemyPaysTheCostFactorRoundedDownButIsRefundedThePlainCost) {
  const struct {
    float factor;
    int paid;
  } cases[] = {{1, 125}, {1.5f, 187}, {1.25f, 156}, {0.5f, 62}};
  for (const auto& c : cases) {
    gc->difficultyModifers.unitCost = c.factor;
    Team* e = Enemy();
    e->gold = 500;
    e->population = 0;
    e->TrainUnit(UnitType::SWORDSMAN);
    EXPECT_EQ(e->gold, 500 - c.paid) << "factor " << c.factor;
    e->CancelTraining(UnitType::SWORDSMAN);
    EXPECT_EQ(e->gold, 500 - c.paid + 125) << "factor " << c.factor;
    EXPECT_EQ(e->population, 0);
    EXPECT_TRUE(e->trainingQueue.empty());
    // The player never pays the factor.
    Team* f = Friendly();
    f->gold = 500;
    f->TrainUnit(UnitType::SWORDSMAN);
    EXPECT_EQ(f->gold, 375);
    f->CancelTraining(UnitType::SWORDSMAN);
    EXPECT_EQ(f->gold, 500);
  }
}

// The queue sword, giant, sword, miner becomes sword, giant, miner. Taking the later sword keeps
// the progress of the order at the front.
TEST_F(TrainingTest, CancelDropsTheLastOrderOfThatType) {
  Team* t = Friendly();
  t->gold = 2000;
  for (UnitType type : {UnitType::SWORDSMAN, UnitType::GIANT, UnitType::SWORDSMAN, UnitType::MINER}) t->TrainUnit(type);
  t->CancelTraining(UnitType::SWORDSMAN);
  ASSERT_EQ(t->trainingQueue.size(), 3u);
  EXPECT_EQ(t->trainingQueue[0].type, UnitType::SWORDSMAN);
  EXPECT_EQ(t->trainingQueue[1].type, UnitType::GIANT);
  EXPECT_EQ(t->trainingQueue[2].type, UnitType::MINER);
  EXPECT_EQ(t->queuedCounts[UnitType::SWORDSMAN], 1);
  // Gold is noted after the first refund, so the comparison shows that cancelling an absent type
  // pays nothing back.
  const int gold = t->gold;
  t->CancelTraining(UnitType::WIZARD);  // nothing queued of that type
  EXPECT_EQ(t->gold, gold);
  EXPECT_EQ(t->trainingQueue.size(), 3u);
}

TEST_F(TrainingTest, InstantBuildRunsTheClockFiveTimesAsFast) {
  const struct {
    bool instant;
    float rate;
  } cases[] = {{false, 1}, {true, 5}};
  const float dt = eng::Time::fixedDeltaTime();
  for (const auto& c : cases) {
    level->hasInstantBuild = c.instant;
    Team* t = Friendly();
    // The normal-speed row leaves its unfinished order behind, and the next row expects exactly
    // one order.
    t->trainingQueue.clear();
    t->gold = 500;
    t->TrainUnit(UnitType::SWORDSMAN);  // 2 s
    Tick(t, 5);
    ASSERT_EQ(t->trainingQueue.size(), 1u);
    // With a step of 0.02 s, five ticks take off 0.1 s and leave 1.9 s; at five times the rate
    // they take off 0.5 s and leave 1.5 s.
    EXPECT_NEAR(t->trainingQueue[0].timeLeft, 2 - 5 * dt * c.rate, 1e-4f) << "instant " << c.instant;
    Tick(t, 20);  // 0.5 s of game time: 2.5 s of training with instant build
    EXPECT_EQ(t->trainingQueue.empty(), c.instant) << "instant " << c.instant;
  }
}

TEST_F(TrainingTest, OrdersComeOutOneAtATimeAndADebugLevelReleasesOnePerTick) {
  Team* t = Friendly();
  t->gold = 2000;
  for (int i = 0; i < 3; ++i) t->TrainUnit(UnitType::GIANT);  // 4 s each
  EXPECT_EQ(t->population, 9);
  level->isDebugLevel = true;
  for (int tick = 1; tick <= 2; ++tick) {
    // On a debug level the front order is released whatever time it has left. One tick releases
    // one unit, so the queued count falls in step: 2, then 1.
    Tick(t, 1);
    EXPECT_EQ(Spawned(t, UnitType::GIANT), tick);
    EXPECT_EQ(t->queuedCounts[UnitType::GIANT], 3 - tick);
  }
  // Switching the flag off shows that the early releases came from the level: ten ticks are far
  // short of the 4 s a giant needs.
  level->isDebugLevel = false;
  Tick(t, 10);
  EXPECT_EQ(Spawned(t, UnitType::GIANT), 2) << "a normal order takes its build time";
  level->isDebugLevel = true;
  Tick(t, 1);
  EXPECT_EQ(Spawned(t, UnitType::GIANT), 3);
  EXPECT_TRUE(t->trainingQueue.empty());
  // Counted once, when queued.
  EXPECT_EQ(t->population, 9);
  // Military population follows the units' own sizes, 3 * 3 = 9, and matches the population that
  // was taken at the time of queueing.
  EXPECT_EQ(t->militaryPopulation, 9);
}

TEST_F(TrainingTest, ABuildSpeedSkinHalvesThePlayersTrainingTime) {
  // Both sides train from this one template, so the enemy's unchanged 2 s shows that the bonus
  // depends on the team and not on the skin alone.
  Unit* templ = GamePool::unitPrefabs[UnitType::SWORDSMAN].get();
  templ->SetSkin(SkinWith([](Skin& s) { s.hasIncreasedBuildSpeed = true; }), 1);
  Friendly()->TrainUnit(UnitType::SWORDSMAN);
  Enemy()->TrainUnit(UnitType::SWORDSMAN);
  EXPECT_FLOAT_EQ(Friendly()->trainingQueue[0].buildTime, 1);
  EXPECT_FLOAT_EQ(Enemy()->trainingQueue[0].buildTime, 2);
}

// ---- commands ---------------------------------------------------------------------------------

TEST_F(TrainingTest, ACommandChangesOnlyWhenItDiffers) {
  Team* t = Friendly();
  const struct {
    Team::ArmyCommand command;
    bool changed;
  } steps[] = {{Team::ArmyCommand::DEFEND, false},   {Team::ArmyCommand::ATTACK, true},
               {Team::ArmyCommand::ATTACK, false},   {Team::ArmyCommand::GARRISON, true},
               {Team::ArmyCommand::GARRISON, false}, {Team::ArmyCommand::DEFEND, true}};
  for (const auto& s : steps) {
    // Moves the clock on between commands. Otherwise a repeated command that wrongly renewed
    // commandTime would write the same value and go unnoticed.
    Step(10);
    const float before = t->commandTime;
    bool changed = false;
    switch (s.command) {
      case Team::ArmyCommand::ATTACK:
        changed = t->Attack();
        break;
      case Team::ArmyCommand::DEFEND:
        changed = t->Defend();
        break;
      case Team::ArmyCommand::GARRISON:
        changed = t->Garrison();
        break;
    }
    EXPECT_EQ(changed, s.changed);
    EXPECT_EQ(t->command, s.command);
    // A real change stamps the command and the formation with the current time. A repeated command
    // returns false and keeps the earlier command time.
    if (s.changed) {
      EXPECT_FLOAT_EQ(t->commandTime, Now());
      EXPECT_FLOAT_EQ(t->formationTime, Now());
    } else {
      EXPECT_FLOAT_EQ(t->commandTime, before);
    }
  }
}

TEST_F(TrainingTest, DefendLineAndAttackFront) {
  EXPECT_FLOAT_EQ(Friendly()->DefendLineX(), -testing::kEdgeX + 15);
  EXPECT_FLOAT_EQ(Enemy()->DefendLineX(), testing::kEdgeX - 15);
  // While attacking, the formation front is the centre of the enemy army, so placing that at 7
  // gives a value distinct from the defend line.
  Enemy()->armyCenterX = 7;
  Friendly()->Attack();
  EXPECT_FLOAT_EQ(Friendly()->FormationFrontX(), 7);
  EXPECT_FLOAT_EQ(Friendly()->formationX, 7);
  // In a gold rush the line is 10 short of the middle between the statues; without statues
  // the inner sides of the edges (-19 and 19) stand in.
  level->goldDistrubtionType = GoldDistributionType::GOLD_RUSH;
  // The middle of -19 and 19 is 0, and each team stands 10 back from it on its own side.
  EXPECT_FLOAT_EQ(Friendly()->DefendLineX(), -10);
  EXPECT_FLOAT_EQ(Enemy()->DefendLineX(), 10);
}

}  // namespace
}  // namespace game
