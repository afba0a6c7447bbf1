// The unit templates of the data carry their unit types and what those need: leap, mining,
// heal and slam animations that strike through their events, the effects and the bag meter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/units/giant.h"
#include "game/units/ruruz.h"
#include "tests/game/units/units_fixture.h"
#include "tests/game/register_game.h"

namespace game::testing {
namespace {

// Checks the templates loaded from the game's data instead of the ones the base fixture builds in
// code, so a change to that data can break these tests without any change to the code.
class UnitTemplates : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    // The base set-up registers the libraries only for the first test of the process, and does so
    // ahead of its engine reset. Here they are registered after the reset, for every test.
    RegisterGameLibraries();
  }

  // Looks the rig up by the name on the unit's skeleton component. A missing unit, component or
  // rig gives null, which the callers assert on before using it.
  static std::shared_ptr<const eng::SkeletonData> RigOf(const Unit* u) {
    return u && u->skeletonAnimation ? eng::SkeletonData::Find(u->skeletonAnimation->skeletonDataName()) : nullptr;
  }
  // An animation the rig does not have counts as lacking the event, so a misspelt name in a
  // template fails the check instead of crashing it.
  static bool HasEvent(const eng::SkeletonData& rig, const std::string& animation, const std::string& event) {
    const auto& a = rig.FindAnimation(animation);
    if (!a) return false;
    for (const auto& e : a->events())
      if (e.name == event) return true;
    return false;
  }
};

TEST_F(UnitTemplates, SwordTemplate) {
  // The load is typed, so a template carrying another unit class fails at the assertion that
  // follows.
  auto* sword = eng::Resources::Load<Swordsman>("Units/Swordsman");
  ASSERT_NE(sword, nullptr) << "the sword template's unit component is a Swordsman";
  EXPECT_EQ(sword->type, UnitType::SWORDSMAN);
  auto rig = RigOf(sword);
  ASSERT_NE(rig, nullptr);
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(sword->jumpAttackAnimations.empty());
  for (const auto& name : sword->jumpAttackAnimations)
    EXPECT_TRUE(HasEvent(*rig, name, "Hit")) << name << " must strike through a Hit event";
  EXPECT_GT(sword->jumpAttackDamage, sword->attackDamage) << "a leap hits harder than a swing";
  ASSERT_TRUE(sword->rageParticleEffect);
  EXPECT_FALSE(sword->rageParticleEffect->activeSelf()) << "the rage effect starts hidden";
  // As a child of the unit the effect moves along with it.
  EXPECT_EQ(sword->rageParticleEffect->transform()->parent(), sword->transform());
  // A decrease of 0 would leave the running drag the same with and without the rage.
  EXPECT_GT(sword->rageRunningDragDecrease, 0);
  EXPECT_LT(sword->rageRunningDragDecrease, sword->runningDrag) << "the rage never makes the drag negative";
}

TEST_F(UnitTemplates, HealerTemplate) {
  auto* healer = eng::Resources::Load<Ruruz>("Units/Ruruz");
  ASSERT_NE(healer, nullptr) << "the healer template's unit component is a Ruruz";
  EXPECT_EQ(healer->type, UnitType::RURUZ);
  EXPECT_EQ(healer->formationGroup, GroupKind::HEALERS);
  auto rig = RigOf(healer);
  ASSERT_NE(rig, nullptr);
  ASSERT_FALSE(healer->attackAnimations.empty());
  // The heal is tied to the attack animation: one that lacks the event would play through without
  // healing anyone.
  for (const auto& name : healer->attackAnimations)
    EXPECT_TRUE(HasEvent(*rig, name, "Hit")) << name << " must heal through a Hit event";
  EXPECT_GT(healer->healAmount, 0);
  EXPECT_GT(healer->attackRange, 0);
}

TEST_F(UnitTemplates, GiantTemplates) {
  const struct {
    const char* file;
    UnitType type;
    bool boss;
  } cases[] = {{"Units/Giant", UnitType::GIANT, false},
               {"Units/GiantLeader", UnitType::GIANT_LEADER, false},
               {"Units/GiantBoss", UnitType::GIANT_BOSS, true}};
  // Starting from 0 makes the first giant only need to be above zero. After that each is compared
  // with the one before, so the cases have to stay in ascending order.
  float lastHealth = 0, lastSize = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto* giant = eng::Resources::Load<Giant>(c.file);
    ASSERT_NE(giant, nullptr) << "a giant template's unit component is a Giant";
    EXPECT_EQ(giant->type, c.type);
    // Works both ways: the boss must be a GiantBoss, and the other two must not be. All three
    // still load as Giant above.
    EXPECT_EQ(dynamic_cast<GiantBoss*>(giant) != nullptr, c.boss) << "only the boss dies its own death";
    EXPECT_EQ(giant->formationGroup, GroupKind::GIANTS);
    EXPECT_GT(giant->SlamReach(), 0);
    auto rig = RigOf(giant);
    ASSERT_NE(rig, nullptr);
    ASSERT_FALSE(giant->attackAnimations.empty());
    for (const auto& name : giant->attackAnimations)
      EXPECT_TRUE(HasEvent(*rig, name, "Hit")) << name << " must slam through a Hit event";
    // The stun animation is checked apart from the attacks because it is a single name of its own,
    // not part of their list.
    EXPECT_TRUE(HasEvent(*rig, giant->stunAnimation, "Hit")) << "the stomp slams as well";
    ASSERT_NE(rig->FindSlot(Unit::GIANT_SLOT_HELMET), nullptr) << "the giant's helmet has its own slot";
    // Leader and boss are ever bigger and tougher.
    const float size = giant->GetComponentInChildren<eng::SkeletonAnimation>(true)->transform()->localScale().x;
    // Health has to rise strictly from one giant to the next, whereas two of them may share the
    // same size.
    EXPECT_GT(giant->maxHealth, lastHealth);
    EXPECT_GE(size, lastSize);
    lastHealth = giant->maxHealth;
    lastSize = size;
  }
}

TEST_F(UnitTemplates, MinerTemplate) {
  auto* miner = eng::Resources::Load<Miner>("Units/Miner");
  ASSERT_NE(miner, nullptr) << "the miner template's unit component is a Miner";
  EXPECT_EQ(miner->type, UnitType::MINER);
  auto rig = RigOf(miner);
  ASSERT_NE(rig, nullptr);
  ASSERT_FALSE(miner->mineAnimations.empty());
  // Mining listens for an event of its own, so a Hit event on these animations would not do.
  for (const auto& name : miner->mineAnimations)
    EXPECT_TRUE(HasEvent(*rig, name, "Mine")) << name << " must strike through a Mine event";
  EXPECT_GT(miner->bagSize, 0);
  EXPECT_GT(miner->amountMinedPerHit, 0);
  // A rate of exactly 1 is allowed.
  EXPECT_GE(miner->miningRate, 1);
  // Stops the test here if the reference is empty, since the next checks go through it.
  ASSERT_TRUE(miner->goldCollectedBar);
  EXPECT_FALSE(miner->goldCollectedBar->activeSelf()) << "the bag meter starts hidden";
  EXPECT_NE(miner->goldCollectedBar->GetComponent<eng::Canvas>(), nullptr);
  ASSERT_TRUE(miner->goldBar);
  // The meter shows its level through the image's fill, which has an effect only on an image of
  // the Filled type.
  EXPECT_EQ(miner->goldBar->type(), eng::Image::Type::Filled);
  ASSERT_TRUE(miner->hustleParticleEffect);
  EXPECT_FALSE(miner->hustleParticleEffect->activeSelf());
}

}  // namespace
}  // namespace game::testing
