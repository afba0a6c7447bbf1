// The fall of the losing statue at the end of a battle: the pooled effect stands on the statue,
// carries it under its statueParent and topples it with its animation, for either loser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/bone_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/game_pool.h"
#include "game/core/statue.h"
#include "game/core/statue_death.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

using StatueDeathTest = BattleFixture;

// Plays both outcomes, each in a freshly loaded battle, because the first pass leaves its loser
// toppled under the effect.
TEST_F(StatueDeathTest, TheLosingStatueFallsCarriedByTheEffect) {
  for (const bool playerWins : {true, false}) {
    SCOPED_TRACE(playerWins ? "the enemy's statue falls" : "the player's statue falls");
    LoadBattle(kSeed, LevelName());
    StartGame();
    Step();
    Statue* loser = playerWins ? Enemy()->statue.get() : Friendly()->statue.get();
    Statue* winner = playerWins ? Friendly()->statue.get() : Enemy()->statue.get();
    ASSERT_NE(loser, nullptr);
    // Parent and position are noted before the match is decided, since Win and Lose move the
    // losing statue to another parent.
    eng::Transform* winnersParent = winner->transform()->parent();
    const eng::Vector3 before = loser->transform()->position();

    if (playerWins)
      Controller()->Win();
    else
      Controller()->Lose();

    // Read before any further frame, so the handover has to be complete when Win or Lose returns.
    eng::Transform* parent = loser->transform()->parent();
    ASSERT_NE(parent, nullptr);
    StatueDeath* death = parent->gameObject()->GetComponentInParent<StatueDeath>();
    ASSERT_NE(death, nullptr) << "the statue hangs under the statue destruction effect";
    EXPECT_EQ(parent, death->statueParent.get());
    EXPECT_TRUE(death->gameObject()->activeInHierarchy());
    // The small tolerance allows for rounding when the position is worked out again under the new
    // parent.
    EXPECT_NEAR(loser->transform()->position().x, before.x, 1e-3f) << "taken over where it stood";
    EXPECT_NEAR(loser->transform()->position().y, before.y, 1e-3f);
    EXPECT_EQ(winner->transform()->parent(), winnersParent) << "the winner's statue stays where it is";

    // The effect's animation topples it onto its side.
    StepSeconds(3);
    EXPECT_EQ(loser->transform()->parent(), death->statueParent.get());
    // The sign is dropped and whole turns are removed, so -90 and 450 both come out as 90 and the
    // statue may fall to either side.
    const float tilt = std::fabs(loser->transform()->rotationZ());
    EXPECT_NEAR(std::fmod(tilt, 360.f), 90, 1) << "lying on its side";
  }
}

// Examines the effect's template directly, without ending a match. The chain it protects is that
// the bone moves statueParent through the follower, and statueParent carries the statue.
TEST_F(StatueDeathTest, TheEffectTemplateFollowsItsStatueBone) {
  eng::GameObject* prefab = GamePool::GetEffectPrefab("StatueDeath");
  ASSERT_NE(prefab, nullptr) << "the effect ships with the battle's effects";
  auto* death = prefab->GetComponent<StatueDeath>();
  ASSERT_NE(death, nullptr);
  ASSERT_NE(death->statueParent, nullptr);
  // The follower must sit on the statueParent object itself, because that is the transform the
  // statue hangs from.
  auto* follower = death->statueParent->gameObject()->GetComponent<eng::BoneFollower>();
  ASSERT_NE(follower, nullptr) << "statueParent moves with the animation";
  EXPECT_EQ(follower->boneName, "statue");
}

}  // namespace
}  // namespace game::testing
