// The bone follower: an object kept on a bone of its parent's skeleton as the animation moves
// and turns the bone, carrying what hangs under it, and a missing bone reported once.
#include <gtest/gtest.h>

#include "engine/anim/bone.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::LogRecorder;
using anim_test::Rig;

class BoneFollowerTest : public anim_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    eng::InstallAnimation();
    // The rig has to be registered before the component below asks for it by name.
    eng::SkeletonData::Register(Rig());
    owner = eng::GameObject::Create("Owner");
    // An owner away from the origin keeps local and world positions apart, so mixing up the two
    // shows in the checks.
    owner->transform()->set_position({10, 5, 0});
    skeleton = owner->AddComponent<eng::SkeletonAnimation>();
    skeleton->set_skeletonDataName("Rig");
    eng::GameObject* go = eng::GameObject::Create("Follower", owner);
    follower = go->AddComponent<eng::BoneFollower>();
    follower->boneName = "a";
    carried = eng::GameObject::Create("Carried", go);
    // The offset along x makes the carried object swing as well as move when the bone turns, so
    // both parts of the follower's transform count.
    carried->transform()->set_localPosition({0.5f, 0, 0});
  }

  // The bone is looked up through the component each time, so tests do not hold on to one from an
  // earlier skeleton.
  eng::Bone* BoneA() const { return skeleton->skeleton()->FindBone("a"); }

  eng::GameObject* owner = nullptr;
  eng::SkeletonAnimation* skeleton = nullptr;
  eng::BoneFollower* follower = nullptr;
  eng::GameObject* carried = nullptr;
};

TEST_F(BoneFollowerTest, StaysOnTheBoneAsTheAnimationMovesAndTurnsIt) {
  // At 60 frames a second MoveA is read at 1 and 1.5 s, and SpinA at 0.5 and 0.9 s. The turns stay
  // below 180 degrees, so the Euler angle compares directly with the bone's rotation.
  const struct {
    const char* animation;
    int frames;
  } cases[] = {{"MoveA", 60}, {"MoveA", 90}, {"SpinA", 30}, {"SpinA", 54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " after " + std::to_string(c.frames) + " frames");
    skeleton->state()->SetAnimation(0, c.animation, false);
    Frames(c.frames);
    // The expected values are read from the bone itself rather than written as numbers, so a mix
    // left over from the previous case changes both sides alike.
    const eng::Bone* a = BoneA();
    const eng::Vector3 local = follower->transform()->localPosition();
    EXPECT_NEAR(local.x, a->worldX(), 1e-4f);
    EXPECT_NEAR(local.y, a->worldY(), 1e-4f);
    EXPECT_NEAR(follower->transform()->localEulerAngles().z, a->worldRotation(), 1e-3f);
    // In the world: the owner's position plus the bone.
    EXPECT_NEAR(follower->transform()->position().x, 10 + a->worldX(), 1e-4f);
    EXPECT_NEAR(follower->transform()->position().y, 5 + a->worldY(), 1e-4f);
  }
}

TEST_F(BoneFollowerTest, CarriesWhatHangsUnderIt) {
  skeleton->state()->SetAnimation(0, "MoveA", false);
  // This frame count and the one below stop at 1 and 1.5 s, two points between which MoveA still
  // moves the bone along x.
  Frames(60);
  const float before = carried->transform()->position().x;
  Frames(30);
  const eng::Bone* a = BoneA();
  EXPECT_GT(carried->transform()->position().x, before) << "the bone moved on and took it along";
  // The carried object keeps its local offset of 0.5, so its place in the world must be that point
  // seen through the follower's transform.
  EXPECT_NEAR(carried->transform()->position().x,
              follower->transform()->TransformPoint({0.5f, 0, 0}).x, 1e-4f);
  EXPECT_NEAR(follower->transform()->position().x, 10 + a->worldX(), 1e-4f);
}

TEST_F(BoneFollowerTest, WithoutRotationOnlyThePositionFollows) {
  follower->followRotation = false;
  skeleton->state()->SetAnimation(0, "SpinA", false);
  // Half a second of SpinA turns the bone by about 50 degrees, so a follower that still reads 0
  // has really ignored the rotation.
  Frames(30);
  EXPECT_FLOAT_EQ(follower->transform()->localEulerAngles().z, 0);
  EXPECT_NEAR(follower->transform()->localPosition().x, BoneA()->worldX(), 1e-4f);
}

TEST_F(BoneFollowerTest, AMissingBoneOrSkeletonIsReportedOnceAndNothingMoves) {
  const struct {
    const char* what;
    bool noSkeleton;
    const char* message;
  } cases[] = {{"unknown bone", false, "no bone 'nowhere'"}, {"no skeleton", true, "no skeleton"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogRecorder log;
    // The first case hangs under the owner, which has a skeleton but no such bone; the second
    // hangs under an object without any skeleton. The bone name is wrong in both, so the second
    // also shows that the missing skeleton is what gets reported.
    eng::GameObject* parent = c.noSkeleton ? eng::GameObject::Create("Bare") : owner;
    auto* lost = eng::GameObject::Create("Lost", parent)->AddComponent<eng::BoneFollower>();
    lost->boneName = "nowhere";
    lost->transform()->set_localPosition({1, 2, 3});
    Frames(3);
    // After three frames this asks once more by hand. Follow answers false, and the warning count
    // must still be 1, not one for each attempt.
    EXPECT_FALSE(lost->Follow());
    EXPECT_EQ(log.Warnings({"Lost", c.message}), 1);
    // The position set above must remain as it was; falling back to the parent's origin would make
    // a misnamed bone look like a placed object.
    EXPECT_EQ(lost->transform()->localPosition().x, 1);
    EXPECT_EQ(lost->transform()->localPosition().z, 3);
  }
}

}  // namespace
