// The sword and miner templates of the data carry their unit types and what those need: leap
// and mining animations that strike through their events, the effects and the bag meter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/game/units/units_fixture.h"
#include "tests/game/register_game.h"

namespace game::testing {
namespace {

class UnitTemplates : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    RegisterGameLibraries();
  }

  static std::shared_ptr<const eng::SkeletonData> RigOf(const Unit* u) {
    return u && u->skeletonAnimation ? eng::SkeletonData::Find(u->skeletonAnimation->skeletonDataName()) : nullptr;
  }
  static bool HasEvent(const eng::SkeletonData& rig, const std::string& animation, const std::string& event) {
    const auto& a = rig.FindAnimation(animation);
    if (!a) return false;
    for (const auto& e : a->events())
      if (e.name == event) return true;
    return false;
  }
};

TEST_F(UnitTemplates, SwordTemplate) {
  auto* sword = eng::Resources::Load<Swordsman>("Units/Swordsman");
  ASSERT_NE(sword, nullptr) << "the sword template's unit component is a Swordsman";
  EXPECT_EQ(sword->type, UnitType::SWORDSMAN);
  auto rig = RigOf(sword);
  ASSERT_NE(rig, nullptr);
  ASSERT_FALSE(sword->jumpAttackAnimations.empty());
  for (const auto& name : sword->jumpAttackAnimations)
    EXPECT_TRUE(HasEvent(*rig, name, "Hit")) << name << " must strike through a Hit event";
  EXPECT_GT(sword->jumpAttackDamage, sword->attackDamage) << "a leap hits harder than a swing";
  ASSERT_TRUE(sword->rageParticleEffect);
  EXPECT_FALSE(sword->rageParticleEffect->activeSelf()) << "the rage effect starts hidden";
  EXPECT_EQ(sword->rageParticleEffect->transform()->parent(), sword->transform());
  EXPECT_GT(sword->rageRunningDragDecrease, 0);
  EXPECT_LT(sword->rageRunningDragDecrease, sword->runningDrag) << "the rage never makes the drag negative";
}

TEST_F(UnitTemplates, MinerTemplate) {
  auto* miner = eng::Resources::Load<Miner>("Units/Miner");
  ASSERT_NE(miner, nullptr) << "the miner template's unit component is a Miner";
  EXPECT_EQ(miner->type, UnitType::MINER);
  auto rig = RigOf(miner);
  ASSERT_NE(rig, nullptr);
  ASSERT_FALSE(miner->mineAnimations.empty());
  for (const auto& name : miner->mineAnimations)
    EXPECT_TRUE(HasEvent(*rig, name, "Mine")) << name << " must strike through a Mine event";
  EXPECT_GT(miner->bagSize, 0);
  EXPECT_GT(miner->amountMinedPerHit, 0);
  EXPECT_GE(miner->miningRate, 1);
  ASSERT_TRUE(miner->goldCollectedBar);
  EXPECT_FALSE(miner->goldCollectedBar->activeSelf()) << "the bag meter starts hidden";
  EXPECT_NE(miner->goldCollectedBar->GetComponent<eng::Canvas>(), nullptr);
  ASSERT_TRUE(miner->goldBar);
  EXPECT_EQ(miner->goldBar->type(), eng::Image::Type::Filled);
  ASSERT_TRUE(miner->hustleParticleEffect);
  EXPECT_FALSE(miner->hustleParticleEffect->activeSelf());
}

}  // namespace
}  // namespace game::testing
