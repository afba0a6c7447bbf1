// Units joining and leaving a team: spawning from the pool with overrides, the reset of a
// pooled unit's modifiers, population counting on removal, and the per-step bookkeeping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/castle_archer_group.h"
#include "game/core/statue.h"
#include "game/levels/base_level.h"
#include "game/core/unit_overrides.h"
#include "tests/game/core/unit_fixture.h"

namespace game {
namespace {

using testing::UnitFixture;

class TeamUnitsTest : public UnitFixture {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    // Every type gets a pool of two, yet the crowd test spawns up to twelve of one type, so
    // spawning must go on past the pool's size.
    for (UnitType t : {UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::SPEARMAN, UnitType::GIANT, UnitType::MINER})
      RegisterTemplate(t, 2);
  }

  // A unit template as the "Units" folder would give it, with a pool of `poolSize`.
  Unit* RegisterTemplate(UnitType type, int poolSize, const std::function<void(Unit*)>& edit = {}) {
    eng::GameObject* live = eng::GameObject::Create(std::string(UnitTypeName(type)));
    live->AddComponent<eng::Rigidbody2D>()->set_gravityScale(0);
    live->AddComponent<eng::BoxCollider2D>()->set_size({0.6f, 1.8f});
    eng::GameObject* skeletonObject = eng::GameObject::Create("Skeleton", live);
    skeletonObject->AddComponent<eng::SkeletonAnimation>()->set_skeletonDataName(testing::kTestRig);
    Unit* u = live->AddComponent<Unit>();
    u->type = u->prefabType = type;
    // Types not named here fall into MEELEE. The group decides which of the team's formation lists
    // a spawned unit joins, and the spawn test looks it up there.
    u->formationGroup = type == UnitType::MINER    ? GroupKind::MINERS
                        : type == UnitType::ARCHER ? GroupKind::ARCHERS
                        : type == UnitType::GIANT  ? GroupKind::GIANTS
                                                   : GroupKind::MEELEE;
    ConfigureDefaults(u);
    // The edit has to run before the cloning below, so that the template carries the changed
    // values and units taken from the pool start with them.
    if (edit) edit(u);
    eng::GameObject* templ = eng::InstantiateTrees({live}, true, true).front();
    eng::DestroyImmediate(live);
    Unit* t = templ->GetComponent<Unit>();
    // Registering a type a second time replaces both entries, which is how a test swaps in a
    // template with other values or a smaller pool.
    GamePool::unitPrefabs[type] = t;
    GamePool::units[type] = std::make_shared<ObjectPool>(templ, poolSize);
    // Returns the unit on the clone; the one the edit worked on has just been destroyed.
    return t;
  }

  // The statue belongs to no team yet. A test hands it to a Team constructor, which adopts it and
  // sets its health.
  Statue* MakeStatue() {
    eng::GameObject* go = eng::GameObject::Create("Statue");
    go->transform()->set_position({-13, kMid, 0});
    go->AddComponent<eng::BoxCollider2D>()->set_size({2, 4});
    auto* s = go->AddComponent<Statue>();
    s->maxHealth = 1500;
    return s;
  }

  static constexpr float kMid = testing::kMidY;
};

TEST_F(TeamUnitsTest, SpawnPlacesNamesAndCountsTheUnit) {
  const struct {
    const char* what;
    bool friendly;
    UnitType type;
    bool countPopulation;
    int population, military;
  } cases[] = {
      {"a bought sword", true, UnitType::SWORDSMAN, true, 1, 1},
      {"a summoned sword", true, UnitType::SWORDSMAN, false, 0, 1},
      {"an enemy miner", false, UnitType::MINER, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Team* t = c.friendly ? Friendly() : Enemy();
    // Both counts start from zero in each row, so the expected numbers are what this one unit
    // added.
    t->population = t->militaryPopulation = 0;
    // The next free id is read first: the unit must take exactly this one and move the counter on
    // by one.
    const int id = gc->unitId;
    Unit* u = t->Spawn(c.type, c.countPopulation);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetTeam(), t);
    EXPECT_TRUE(t->IsMember(u));
    EXPECT_EQ(u->id, id);
    EXPECT_EQ(gc->unitId, id + 1);
    EXPECT_EQ(u->gameObject()->name(), std::string(UnitTypeName(c.type)) + " (" + std::to_string(id) + ")");
    const eng::Vector3 p = u->transform()->position();
    const float d = static_cast<float>(t->direction);
    // The spawn point is scattered within 2 units of a spot half a unit behind HomeX, seen in the
    // team's direction. The extra 0.0001 allows for float rounding.
    EXPECT_LE(eng::Vector2::Distance({p.x, p.y}, {t->HomeX() - 0.5f * d, kMid}), 2.0001f);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_EQ(t->population, c.population);
    // The two counts are independent. A summoned sword adds to the military count without using
    // population, while a miner uses population without being military.
    EXPECT_EQ(t->militaryPopulation, c.military);
    const auto& group = t->formationGroups[u->formationGroup].units;
    EXPECT_NE(std::find(group.begin(), group.end(), eng::Ref<Unit>(u)), group.end());
  }
}

TEST_F(TeamUnitsTest, UnitsStaySortedByType) {
  Team* t = Friendly();
  for (UnitType type : {UnitType::MINER, UnitType::GIANT, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::SWORDSMAN})
    t->Spawn(type, true);
  std::vector<UnitType> order;
  for (auto& u : t->units) order.push_back(u->type);
  // The units were spawned with the miner first, so this order comes from sorting on insertion.
  // Two swords spawned apart end up side by side.
  EXPECT_EQ(order, (std::vector<UnitType>{UnitType::SWORDSMAN, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::GIANT,
                                          UnitType::MINER}));
}

TEST_F(TeamUnitsTest, APooledUnitForgetsTheModifiersOfItsEarlierLife) {
  // The pool of one forces the second spawn to reuse the first instance. The template's 1.2 and
  // 0.9 differ both from the plain 1 and from the boss values, so a reset to 1 would not pass for
  // a return to the template's values.
  RegisterTemplate(UnitType::SPEARMAN, 1, [](Unit* u) {
    u->runOverrideModifier = 1.2f;
    u->customAttackSpeedModifier = 0.9f;
    u->healthMutliplier = 1;
    u->skinLevelOverride = 1;
  });
  UnitOverrides boss;
  boss.unit = UnitType::SPEARMAN;
  boss.healthMultiplier = 3;
  boss.damageMultiplier = 2;
  boss.scaleModifier = 1.5f;
  boss.runOverrideModifier = 2;
  boss.attackSpeedModifier = 1.7f;
  boss.isBoss = true;
  boss.skin = SkinWith([](Skin&) {});
  boss.skinUpgradeLevel = 3;
  for (bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly" : "enemy");
    Team* t = friendly ? Friendly() : Enemy();
    // With overrides given, their values replace the template's: the run modifier becomes 2, not
    // 1.2 * 2.
    Unit* first = t->Spawn(UnitType::SPEARMAN, true, &boss);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isBoss);
    EXPECT_FLOAT_EQ(first->healthMutliplier, 3);
    EXPECT_FLOAT_EQ(first->damageMultiplier, 2);
    EXPECT_FLOAT_EQ(first->runOverrideModifier, 2);
    EXPECT_FLOAT_EQ(first->customAttackSpeedModifier, 1.7f);
    EXPECT_FLOAT_EQ(first->transform()->localScale().y, 1.5f);
    EXPECT_EQ(first->skinLevelOverride, 3);
    first->isSelectable = false;  // a level took it out of the player's hands
    // Gives the unit back to the pool in its changed state, so the clean-up has to show on the
    // next spawn.
    first->RemoveWithoutKilling();

    Unit* second = t->Spawn(UnitType::SPEARMAN, true);
    ASSERT_EQ(second, first) << "the pool hands the same instance out again";
    EXPECT_FALSE(second->isBoss);
    EXPECT_FLOAT_EQ(second->healthMutliplier, 1);
    EXPECT_FLOAT_EQ(second->damageMultiplier, 1);
    // The run and attack speed modifiers and the skin level return to the template's own values,
    // while the boss flag is dropped and the scale goes back to 1.
    EXPECT_FLOAT_EQ(second->runOverrideModifier, 1.2f);
    EXPECT_FLOAT_EQ(second->customAttackSpeedModifier, 0.9f);
    EXPECT_FLOAT_EQ(second->transform()->localScale().y, 1);
    EXPECT_EQ(second->skinLevelOverride, 1);
    EXPECT_TRUE(second->isSelectable);
    // The pool's single instance must be back before the loop spawns for the other team.
    second->RemoveWithoutKilling();
  }
}

TEST_F(TeamUnitsTest, EnemyCustomUnitsApplyToMatchingTypesUnlessOverridesAreGiven) {
  UnitOverrides tough;
  tough.unit = UnitType::SWORDSMAN;
  tough.healthMultiplier = 2;
  UnitOverrides tougher = tough;
  tougher.healthMultiplier = 4;
  UnitOverrides giant;
  giant.unit = UnitType::GIANT;
  giant.damageMultiplier = 5;
  // Both teams get the same list, so the row for the player shows that the entries are skipped
  // because of the side and not because they are missing.
  for (Team* t : {Friendly(), Enemy()}) t->teamVariables.customUnits = {tough, giant, tougher};
  UnitOverrides given;
  given.unit = UnitType::SWORDSMAN;
  given.healthMultiplier = 0.5f;
  const struct {
    const char* what;
    bool friendly;
    UnitType type;
    const UnitOverrides* overrides;
    float health, damage;
  } cases[] = {
      {"every matching entry, in order", false, UnitType::SWORDSMAN, nullptr, 4, 1},
      {"only matching entries", false, UnitType::GIANT, nullptr, 1, 5},
      {"no entry for the type", false, UnitType::ARCHER, nullptr, 1, 1},
      {"given overrides win", false, UnitType::SWORDSMAN, &given, 0.5f, 1},
      {"the player's units ignore them", true, UnitType::SWORDSMAN, nullptr, 1, 1},
  };
  // Matching entries are applied in list order and each sets its value: the sword gets 2 and then
  // 4, ending at 4 and not 8. Given overrides replace the list altogether, so 0.5 stays 0.5.
  for (const auto& c : cases) {
    Unit* u = (c.friendly ? Friendly() : Enemy())->Spawn(c.type, true, c.overrides);
    ASSERT_NE(u, nullptr) << c.what;
    EXPECT_FLOAT_EQ(u->healthMutliplier, c.health) << c.what;
    EXPECT_FLOAT_EQ(u->damageMultiplier, c.damage) << c.what;
    u->RemoveWithoutKilling();
  }
}

TEST_F(TeamUnitsTest, RemovalTakesOffOnlyWhatTheUnitAddedAndCountsItOnce) {
  const struct {
    const char* what;
    UnitType type;
    bool countPopulation;
  } cases[] = {
      {"bought", UnitType::GIANT, true},
      {"summoned without population", UnitType::GIANT, false},
      {"a miner", UnitType::MINER, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Team* t = Friendly();
    // Starting from 10 instead of 0 makes an excess subtraction visible, for instance a summoned
    // giant giving back population it never took.
    t->population = 10;
    t->militaryPopulation = 10;
    t->unitsLost = 0;
    Unit* u = t->Spawn(c.type, c.countPopulation);
    ASSERT_NE(u, nullptr);
    u->Kill(false, 1, false);
    // For the bought giant the count goes up on spawning and back to 10 on death. For the summoned
    // one it has to stay at 10 through both.
    EXPECT_EQ(t->population, 10);
    EXPECT_EQ(t->militaryPopulation, 10);
    EXPECT_FALSE(t->IsMember(u));
    EXPECT_EQ(t->unitsLost, 1);
    // Taken off the field after dying: not counted again.
    u->RemoveWithoutKilling();
    EXPECT_EQ(t->population, 10);
    EXPECT_EQ(t->unitsLost, 1);
  }
}

TEST_F(TeamUnitsTest, TrainedUnitsGiveBackTheirQueuedPopulationWhenTheyFall) {
  Team* t = Friendly();
  t->gold = 1000;
  BaseLevel* level = eng::GameObject::Create("Level")->AddComponent<BaseLevel>();
  // The debug flag lets the first UpdateTraining call release the order, so no build time has to
  // pass.
  level->isDebugLevel = true;
  BaseLevel::instance = level;
  t->TrainUnit(UnitType::GIANT);
  // This fixture's giant template sets no population, and the order counts as 1. The unit has to
  // remember that share although it was taken at queueing and not at spawning, or the count would
  // not return to 0 below.
  EXPECT_EQ(t->population, 1);
  t->UpdateTraining();
  ASSERT_EQ(t->units.size(), 1u);
  Unit* u = t->units[0].get();
  u->Kill(false, 1, false);
  EXPECT_EQ(t->population, 0);
  EXPECT_EQ(t->militaryPopulation, 0);
  BaseLevel::instance = nullptr;
}

TEST_F(TeamUnitsTest, ANewTeamInitialisesItsStatueAndListsIt) {
  Statue* s = MakeStatue();
  Team team(leftEdge, friendlyWall, 1, s, TeamVariables{});
  EXPECT_EQ(team.gold, 500);
  EXPECT_EQ(team.population, 0);
  EXPECT_EQ(team.command, Team::ArmyCommand::DEFEND);
  // The statue is an ordinary entry in the unit list, so code that walks the units meets it too,
  // and so does the removal on its death.
  ASSERT_EQ(team.units.size(), 1u);
  EXPECT_EQ(team.units[0].get(), s);
  EXPECT_EQ(team.statue.get(), s);
  EXPECT_EQ(s->type, UnitType::STATUE);
  EXPECT_EQ(s->GetTeam(), &team);
  // MakeStatue sets maxHealth alone; the team's constructor brings the current health up to it.
  EXPECT_FLOAT_EQ(s->health, 1500);
  EXPECT_EQ(team.lastInRow.size(), static_cast<size_t>(FormationGroup::ROW_COUNT));
  EXPECT_EQ(team.formationGroups.size(), kGroupKindCount);
  ASSERT_NE(team.archerGroup, nullptr);
  EXPECT_EQ(team.archerGroup->team, &team);
  // A fallen statue leaves the list without touching the population.
  s->Kill(false, 1, false);
  EXPECT_TRUE(team.units.empty());
  EXPECT_EQ(team.population, 0);
  EXPECT_EQ(team.militaryPopulation, 0);
  EXPECT_EQ(team.unitsLost, 1);
}

TEST_F(TeamUnitsTest, TheStatueEarnsItsIncomeStrictlyAfterEachPeriod) {
  const struct {
    int upgradeLevel;
    int perAward;
  } cases[] = {{0, 5}, {2, 15}};
  for (const auto& c : cases) {
    // The level is set before the statue and its team exist. Level 0 awards 5 and level 2 awards
    // 15, which is 5 more for each level.
    CampaignData::SetUpgradeLevel(CampaignData::U_STATUE_INCOME, c.upgradeLevel);
    Statue* s = MakeStatue();
    auto team = std::make_unique<Team>(leftEdge, friendlyWall, 1, s, TeamVariables{});
    const int start = team->gold;
    // The waits add up to 4.9, 5.2 and 10.4 s, which give no award, one and two. The margins
    // around each period keep the result clear of rounding in the step count.
    StepSeconds(4.9f);
    EXPECT_EQ(team->gold, start) << "level " << c.upgradeLevel;
    StepSeconds(0.3f);
    EXPECT_EQ(team->gold, start + c.perAward) << "level " << c.upgradeLevel;
    StepSeconds(5.2f);
    EXPECT_EQ(team->gold, start + 2 * c.perAward) << "level " << c.upgradeLevel;
    // A fallen statue earns nothing more.
    s->Kill(false, 1, false);
    // This wait is longer than a whole period, so a statue still earning would show a third award.
    StepSeconds(6);
    EXPECT_EQ(team->gold, start + 2 * c.perAward) << "level " << c.upgradeLevel;
  }
}

TEST_F(TeamUnitsTest, StatuesShrugOffStatusEffectsAndGrowWithTheirUpgrade) {
  CampaignData::SetUpgradeLevel(CampaignData::U_STATUE_HEALTH, 2);
  Statue* s = MakeStatue();
  s->statueHealthUpgradePercentagePerLevel = 0.25f;
  // Replaces the 1500 from MakeStatue with a base of 1000. Two levels of 25% then give 1000 * 1.5
  // = 1500, so the equal figures below are the grown value and not the old one.
  s->SetHealth(1000);
  Team team(leftEdge, friendlyWall, 1, s, TeamVariables{});
  EXPECT_FLOAT_EQ(s->maxHealth, 1500);
  EXPECT_FLOAT_EQ(s->health, 1500);
  s->Poison(10);
  s->Burn();
  s->Freeze();
  s->Slow();
  EXPECT_FALSE(s->IsPoisoned());
  EXPECT_FALSE(s->IsBurnt());
  EXPECT_FALSE(s->IsFrozen());
  EXPECT_FALSE(s->IsSlowed());
}

TEST_F(TeamUnitsTest, CrowdAchievementsForThePlayersTwelfthArcherAndEighthSpearOrMiner) {
  const struct {
    UnitType type;
    int count;
    AchievementKind kind;
  } cases[] = {{UnitType::ARCHER, 12, AchievementKind::ARCHER_CLAN},
               {UnitType::SPEARMAN, 8, AchievementKind::PHALANX},
               {UnitType::MINER, 8, AchievementKind::EIGHT_MINERS}};
  for (const auto& c : cases) {
    for (Team* t : {Enemy(), Friendly()}) {
      // Cleared for each team, so that an unlock earned by one run can't satisfy or spoil the
      // next.
      AchievementStore::ResetState();
      for (int i = 1; i <= c.count; ++i) {
        ASSERT_NE(t->Spawn(c.type, false), nullptr);
        // The unlock must come with the last unit of the count and not one earlier. The enemy
        // reaches the same number and gets nothing.
        const bool expected = t->IsFriendly() && i == c.count;
        EXPECT_EQ(AchievementStore::IsUnlocked(c.kind), expected) << UnitTypeName(c.type) << " " << i;
      }
      // Removing a unit changes the team's list, so the loop walks a copy. Emptying the team also
      // keeps these units out of the later rows.
      for (auto& u : std::vector<eng::Ref<Unit>>(t->units)) u->RemoveWithoutKilling();
    }
  }
}

TEST_F(TeamUnitsTest, TickFindsTheFrontUnitAndTheArmyCentre) {
  Team* t = Friendly();
  Unit* a = MakeUnit(t, -8);
  Unit* b = MakeUnit(t, -2);
  Unit* miner = MakeUnit(t, 5, kMid, UnitType::MINER);
  t->Tick();
  EXPECT_EQ(t->frontUnit.get(), miner) << "any unit may lead";
  // The swords at -8 and -2 average -5. With the miner at 5 included, the mean would be about
  // -1.7.
  EXPECT_FLOAT_EQ(t->armyCenterX, -5) << "the mean of the military units";
  b->Kill(false, 1, false);
  t->Tick();
  EXPECT_FLOAT_EQ(t->armyCenterX, -8);
  a->Kill(false, 1, false);
  t->Tick();
  // With the miner alone left there is nothing to average, and the centre falls back to the wall.
  EXPECT_FLOAT_EQ(t->armyCenterX, t->WallX()) << "no military unit left";
  // No front unit once the match has a winner.
  gc->winningTeam = Enemy();
  t->Tick();
  EXPECT_EQ(t->frontUnit.get(), nullptr);
  // The winner is cleared before the enemy ticks, so its empty front unit comes from having no
  // units and not from a finished match.
  gc->winningTeam = nullptr;
  Enemy()->Tick();
  EXPECT_EQ(Enemy()->frontUnit.get(), nullptr);
}

TEST_F(TeamUnitsTest, SelectingMovesTheStar) {
  Team* t = Friendly();
  Unit* a = MakeUnit(t, -8);
  Unit* b = MakeUnit(t, -2);
  t->SelectUnit(a);
  EXPECT_EQ(t->selectedUnit.get(), a);
  t->SelectUnit(b);
  EXPECT_EQ(t->selectedUnit.get(), b);
  // Selecting null is the way to clear the selection.
  t->SelectUnit(nullptr);
  EXPECT_EQ(t->selectedUnit.get(), nullptr);
}

// Membership answers from an index beside the list; it must follow every change of the list.
TEST_F(TeamUnitsTest, MembershipFollowsTheList) {
  Team* t = Enemy();
  Unit* a = MakeUnit(t, 2);
  Unit* b = MakeUnit(t, 3);
  Unit* stranger = MakeUnit(nullptr, 4);
  EXPECT_TRUE(t->IsMember(a));
  EXPECT_TRUE(t->IsMember(b));
  EXPECT_FALSE(t->IsMember(stranger));
  // Asking about null is allowed and answers false.
  EXPECT_FALSE(t->IsMember(nullptr));

  // Listed twice (as a test fixture may do), it stays a member until both entries are gone.
  t->units.emplace_back(a);
  // Remove takes out one entry per call and tells whether it found one, so the third call below
  // returns false.
  EXPECT_TRUE(t->units.Remove(a));
  EXPECT_TRUE(t->IsMember(a));
  EXPECT_TRUE(t->units.Remove(a));
  EXPECT_FALSE(t->IsMember(a));
  EXPECT_FALSE(t->units.Remove(a));

  // Reordering keeps membership; removing a unit leaves the others members.
  t->units.emplace_back(a);
  t->units.StableSort([](const eng::Ref<Unit>& x, const eng::Ref<Unit>& y) { return x->x() > y->x(); });
  EXPECT_TRUE(t->IsMember(a));
  // RemoveUnit goes through the team, where the calls above changed the list directly; the index
  // has to follow both ways.
  t->RemoveUnit(b);
  EXPECT_FALSE(t->IsMember(b));
  EXPECT_TRUE(t->IsMember(a));

  // Clearing the list must empty the index with it, or the unit would still count as a member of
  // an empty team.
  t->units.clear();
  EXPECT_FALSE(t->IsMember(a));
  EXPECT_TRUE(t->units.empty());
}

}  // namespace
}  // namespace game
