// Object pools and the game pool's registries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/anim/skeleton_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "game/core/game_pool.h"
#include "game/core/object_pool.h"
#include "game/spells/spell.h"
#include "tests/engine/core/core_test_support.h"
#include "tests/game/register_game.h"

namespace game {
namespace {

// A template that belongs to no scene, with one child.
eng::GameObject* MakeTemplate(const std::string& name) {
  eng::GameObject* live = eng::GameObject::Create(name);
  eng::GameObject::Create("Part", live);
  // InstantiateTrees answers copies of the given roots, so front() is the copy of the whole tree,
  // child included. The live tree is only the source; it is destroyed straight away so that the
  // template is all that remains.
  eng::GameObject* t = eng::InstantiateTrees({live}, true, true).front();
  eng::DestroyImmediate(live);
  return t;
}

// The engine and the world are global, so the first is reset before each test and the second
// emptied afterwards. No data files are needed, because the templates are built in code.
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Reset(9, 1000.0); }
  void TearDown() override { eng::World::Get().Clear(); }
};

TEST_F(ObjectPoolTest, MakesTheRequestedNumberOfInactiveCopies) {
  for (int n : {0, 1, 10}) {
    ObjectPool pool(MakeTemplate("Blood"), n);
    ASSERT_EQ(pool.instances.size(), static_cast<size_t>(n));
    for (auto& i : pool.instances) {
      ASSERT_TRUE(i);
      EXPECT_FALSE(i->activeSelf());
      EXPECT_FALSE(i->isAsset());
      EXPECT_NE(i.get(), pool.templ.get());
      EXPECT_EQ(i->transform()->childCount(), 1) << "a deep copy";
    }
  }
}

TEST_F(ObjectPoolTest, GetOnAFullyUsedPoolGrowsByExactlyOne) {
  // Get hands out the first inactive instance and activates it, so two calls use up slots 0 and 1
  // in order. Nothing is deactivated afterwards, so each further call finds no free slot and
  // appends one: sizes 3, 4, 5.
  ObjectPool pool(MakeTemplate("Blood"), 2);
  eng::GameObject* a = pool.Get();
  eng::GameObject* b = pool.Get();
  EXPECT_EQ(a, pool.instances[0].get());
  EXPECT_EQ(b, pool.instances[1].get());
  for (int grown = 1; grown <= 3; ++grown) {
    eng::GameObject* c = pool.Get();
    ASSERT_EQ(pool.instances.size(), static_cast<size_t>(2 + grown));
    EXPECT_EQ(c, pool.instances.back().get());
    EXPECT_TRUE(c->activeInHierarchy());
  }
}

TEST_F(ObjectPoolTest, AFreedInstanceIsHandedOutBeforeLaterOnes) {
  // Freed holds the indexes switched off once all four are in use, expected the index Get must
  // answer. Freeing 2 and then 0 gives 0, because the search follows array order and not the order
  // of freeing; freeing none gives 4, the slot of a newly appended instance.
  const struct {
    std::vector<int> freed;
    int expected;
  } cases[] = {{{1}, 1}, {{2, 0}, 0}, {{3}, 3}, {{1, 3}, 1}, {{}, 4}};
  for (const auto& c : cases) {
    ObjectPool pool(MakeTemplate("Hit"), 4);
    for (int i = 0; i < 4; ++i) pool.Get();
    for (int i : c.freed) pool.instances[static_cast<size_t>(i)]->SetActive(false);
    eng::GameObject* got = pool.Get();
    // Stops before the index is used: in the last case slot 4 exists only if the pool has grown
    // from 4 to 5.
    ASSERT_LT(c.expected, static_cast<int>(pool.instances.size()));
    EXPECT_EQ(got, pool.instances[static_cast<size_t>(c.expected)].get());
    EXPECT_TRUE(got->activeSelf());
  }
}

TEST_F(ObjectPoolTest, ADestroyedInstanceIsPassedOver) {
  ObjectPool pool(MakeTemplate("Hit"), 2);
  eng::GameObject* first = pool.instances[0].get();
  // The dead entry keeps its slot, so the second instance is still at index 1. Get has to find out
  // whether an entry is alive before it asks whether it is active.
  eng::DestroyImmediate(first);
  eng::GameObject* got = pool.Get();
  EXPECT_EQ(got, pool.instances[1].get());
}

// ---- the game pool --------------------------------------------------------------------------

class GamePoolTest : public ::testing::Test {
 protected:
  // Gives each test a data folder of its own, named by test and process id so that parallel runs
  // do not share files. The root is switched and the component types are registered before any
  // Init, since Init builds objects from what the current root holds.
  void SetUp() override {
    previousRoot_ = eng::DataRoot();
    root_ = std::filesystem::temp_directory_path() /
            ("siegeline-pool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    eng::SetDataRoot(root_);
    RegisterCoreComponents();
    RegisterModeLibraries();
    if (!eng::ComponentRegistry::Has("Spell")) eng::ComponentRegistry::Register<Spell>("Spell");
    eng::Engine::Reset(13, 1000.0);
    GamePool::ResetAll();
    Write("Effects/Blood.json", R"({"name": "Blood"})");
    Write("Effects/GoldIncome.json", R"({"name": "GoldIncome", "children": [{"name": "Text"}]})");
    Write("Spells/Rage.json", R"({"name": "Rage", "components": [{"type": "Spell", "item": "SWORDSMAN_RAGE"}]})");
    Write("Spells/Rain.json", R"({"name": "Rain", "components": [{"type": "Spell", "item": "RUDIVOZA_RAIN"}]})");
  }
  // The world is emptied first, then the pool's static state. The old root is set before Refresh
  // so that resources are looked up there again, and the folder is deleted once the data root no
  // longer points to it.
  void TearDown() override {
    eng::World::Get().Clear();
    GamePool::ResetAll();
    eng::SetDataRoot(previousRoot_);
    eng::Resources::Refresh();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Refresh runs.
    std::ofstream(p) << text;
    eng::Resources::Refresh();
  }
  static size_t LiveObjects() { return eng::World::Get().liveObjectCount(); }
  std::filesystem::path root_, previousRoot_;
};

TEST_F(GamePoolTest, BattleInitMakesTenOfEveryEffectAndLoadsTheSpells) {
  GamePool::Init(false);
  ASSERT_TRUE(GamePool::didInit);
  for (const char* name : {"Blood", "GoldIncome"}) {
    ASSERT_NE(GamePool::GetEffectPrefab(name), nullptr) << name;
    EXPECT_EQ(GamePool::effects.at(name)->instances.size(), 10u) << name;
  }
  EXPECT_EQ(GamePool::GetEffectPrefab("Missing"), nullptr);
  ASSERT_EQ(GamePool::spells.size(), 2u);
  ASSERT_NE(GamePool::GetSpellPrefab(ItemType::SWORDSMAN_RAGE), nullptr);
  // Spells are keyed by the item of their Spell component, not by file or object name:
  // SWORDSMAN_RAGE finds the object called Rage.
  EXPECT_EQ(GamePool::GetSpellPrefab(ItemType::SWORDSMAN_RAGE)->gameObject()->name(), "Rage");
  EXPECT_EQ(GamePool::GetSpellPrefab(ItemType::MINER_GOLD_RUSH), nullptr) << "no template carries it";
  eng::GameObject* fx = GamePool::GetEffect("Blood");
  EXPECT_TRUE(fx->activeInHierarchy());
  EXPECT_EQ(fx, GamePool::effects.at("Blood")->instances[0].get());
}

TEST_F(GamePoolTest, InitTwiceLoadsNothingTheSecondTime) {
  eng::testing::LogCapture log;
  GamePool::Init(false);
  const size_t afterFirst = LiveObjects();
  GamePool::Init(false);
  // A pool that is already filled stays as it is whichever flag is passed, so a menu request does
  // not empty a battle pool.
  GamePool::Init(true);
  EXPECT_EQ(LiveObjects(), afterFirst);
  EXPECT_EQ(GamePool::effects.at("Blood")->instances.size(), 10u);
  EXPECT_EQ(log.Count(spdlog::level::info, {"Init Game Pool"}), 1);
}

TEST_F(GamePoolTest, MenuInitLoadsNoEffectsOrSpells) {
  GamePool::Init(true);
  EXPECT_TRUE(GamePool::didInit);
  EXPECT_EQ(GamePool::GetEffectPrefab("Blood"), nullptr);
  EXPECT_TRUE(GamePool::spells.empty());
}

TEST_F(GamePoolTest, LeavingTheSceneEmptiesUnitsAndEffectsButKeepsSpellsAndSprites) {
  GamePool::Init(false);
  GamePool::weaponsAndArmor["sword"] = "sword";
  GamePool::didInitSprites = true;
  eng::GameObject* holder = eng::GameObject::Create("GamePool");
  // The component empties the pool when it is disabled, so switching its object off stands in for
  // leaving the scene, and it takes effect at once without a frame.
  holder->AddComponent<GamePool>();
  eng::testing::LogCapture log;
  holder->SetActive(false);
  EXPECT_FALSE(GamePool::didInit);
  EXPECT_EQ(log.Count(spdlog::level::info, {"Destroy the game pool"}), 1);
  for (const char* name : {"Blood", "GoldIncome"}) EXPECT_EQ(GamePool::GetEffectPrefab(name), nullptr) << name;
  EXPECT_TRUE(GamePool::effects.empty());
  EXPECT_TRUE(GamePool::units.empty());
  EXPECT_NE(GamePool::GetSpellPrefab(ItemType::RUDIVOZA_RAIN), nullptr);
  ASSERT_NE(GamePool::GetWeaponAndArmorSprite("sword"), nullptr);
  EXPECT_TRUE(GamePool::didInitSprites);
  // The next battle builds fresh pools.
  GamePool::Init(false);
  EXPECT_NE(GamePool::GetEffectPrefab("Blood"), nullptr);
}

TEST_F(GamePoolTest, ASecondEffectOfTheSameNameStopsInitWithALoggedError) {
  Write("Effects/Blood2.json", R"({"name": "Blood"})");
  eng::testing::LogCapture log;
  GamePool::Init(false);
  EXPECT_FALSE(GamePool::didInit);
  EXPECT_EQ(log.Errors({"Blood"}), 1);
}

TEST_F(GamePoolTest, ATemplateWithoutItsComponentIsAnErrorNamingTheFile) {
  Write("Units/Sword.json", R"({"name": "Sword", "children": [{"name": "Body"}]})");
  Write("Spells/Dud.json", R"({"name": "Dud"})");
  eng::testing::LogCapture log;
  GamePool::Init(false);
  EXPECT_EQ(log.Errors({"Sword.json", "$.components", "needs a Unit component"}), 1);
  EXPECT_EQ(log.Errors({"Dud.json", "$.components", "needs a Spell component"}), 1);
  // Rage and Rain from SetUp are still registered: a faulty template is skipped, while a duplicate
  // effect name ends the whole Init.
  EXPECT_EQ(GamePool::spells.size(), 2u) << "the others load";
}

TEST_F(GamePoolTest, LookupsOfUnregisteredKeysAnswerNone) {
  GamePool::Init(false);
  EXPECT_EQ(GamePool::GetUnitPrefab(UnitType::GIANT_BOSS), nullptr);
  EXPECT_EQ(GamePool::GetWeaponAndArmorSprite("nothing"), nullptr);
  // A missing effect is a data fault: logged, and the battle goes on without it.
  EXPECT_EQ(GamePool::GetEffect("Missing"), nullptr);
}

TEST_F(GamePoolTest, WeaponAndArmorPicturesAreTheAttachmentsOfTheUnitRigs) {
  // Two of the rigs; the others are missing, which is reported and adds nothing.
  const auto rig = [](const std::string& weapon) {
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "weapon", "bone": "root"}], "attachments": [{"name": ")" +
           weapon + R"(", "kind": "none"}, {"name": "helm", "kind": "none"}]})";
  };
  Write("skeletons/Swordsman.json", rig("sword"));
  Write("skeletons/Giant.json", rig("club"));
  // Parsed rigs are cached beyond a single test, so the cache is emptied before these are read and
  // again at the end, lest a later test find them.
  eng::SkeletonData::ClearCache();
  GamePool::InitWeaponsAndArmorSprites();
  EXPECT_TRUE(GamePool::didInitSprites);
  for (const char* name : {"sword", "club", "helm"}) {
    const std::string* sprite = GamePool::GetWeaponAndArmorSprite(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(*sprite, name);
  }
  // Both rigs carry helm, and it counts once: sword, club and helm make 3.
  EXPECT_EQ(GamePool::weaponsAndArmor.size(), 3u);
  // Once filled, the rigs are not read again.
  GamePool::weaponsAndArmor.clear();
  // didInitSprites is still true, and that flag rather than an empty table decides whether the
  // rigs are read.
  GamePool::InitWeaponsAndArmorSprites();
  EXPECT_TRUE(GamePool::weaponsAndArmor.empty());
  eng::SkeletonData::ClearCache();
}

}  // namespace
}  // namespace game
