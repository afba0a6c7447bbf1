#pragma once
// A posed instance of a SkeletonData: bones with local and world transforms, slots with their
// attachments, the active skin, and the skeleton's own placement (x, y, scale; a negative
// scaleX mirrors it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/bone.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_error.h"
#include "engine/anim/slot.h"
#include "engine/core/math.h"

namespace eng {

// A pose to build when someone looks: the animations an AnimationState applies with their
// times and weights, and the skeleton's placement, as they were when it was planned.
struct PosePlan {
  struct Layer {
    std::shared_ptr<const Animation> animation;
    float time = 0;
    float alpha = 0;        // weight of what the entry mixing over this one also keys
    float fadedAlpha = 0;   // weight of the rest while that entry fades in
    bool underneath = false;  // another entry mixes in over this one
    bool hasShared = false;   // `shared` holds a flag per timeline from sharedBegin
    size_t sharedBegin = 0;
  };
  std::vector<Layer> layers;
  std::vector<uint8_t> shared;
  // Bone rotations set over the layers (bone index, degrees), in the order they were set.
  std::vector<std::pair<int, float>> boneRotations;
  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  void Clear() {
    layers.clear();
    shared.clear();
    boneRotations.clear();
  }
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
  // Bones and slots are posed before they are handed out (see PlanPose).
  std::vector<Bone>& bones() {
    EnsurePosed();
    return bones_;
  }
  const std::vector<Bone>& bones() const {
    EnsurePosed();
    return bones_;
  }
  // In draw order.
  std::vector<Slot>& slots() {
    EnsurePosed();
    return slots_;
  }
  const std::vector<Slot>& slots() const {
    EnsurePosed();
    return slots_;
  }
  Bone* rootBone() { return bones().empty() ? nullptr : &bones_[0]; }

  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  // Null when there is no skin other than the default one.
  const SkeletonSkin* skin() const { return skin_; }
  // Throws SkeletonError for an unknown name; "" or "default" leaves only the default skin.
  // Slots keep their attachment keys: each one is looked up again in the new skin (then the
  // default skin) and keeps its attachment when neither has the key.
  void SetSkin(const std::string& name);
  void SetSkin(const SkeletonSkin* skin);

  // The attachment a slot would show under this key (active skin first, then the default
  // skin). Null when the slot or the key is unknown.
  const Attachment* GetAttachment(std::string_view slotName, std::string_view key) const;
  const Attachment* GetAttachment(int slotIndex, std::string_view key) const;
  // Sets a slot's own attachment by key; an empty key clears the slot. Throws SkeletonError
  // when the slot is unknown or neither skin has the key for it.
  void SetAttachment(std::string_view slotName, std::string_view key);

  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // Bones to the setup pose and slots to their own attachments: where every apply starts.
  void ResetPoseForApply();

  // Bone world transforms from the local poses, parents first. While a planned pose is
  // pending, only the placement is noted: the pose is computed with it when someone looks.
  void UpdateWorldTransform();
  // Changes over the planned pose, kept in the plan while it is pending (a pose nobody looks
  // at still costs nothing), else made at once: an animation at full weight at `time`
  // (clamped to its length), and a bone's local rotation.
  void ApplyOnTop(const std::shared_ptr<const Animation>& animation, float time);
  void SetBoneRotation(int boneIndex, float degrees);

  // Poses the skeleton from the plan now: setup pose, then every layer. World transforms are
  // left as they are.
  void ApplyPlan(const PosePlan& plan);
  // The plan of the pose to show from now on. Nothing is computed yet: bones, slots and
  // everything that reads them pose the skeleton from the plan (and world transforms from
  // the placement planned) on first use, so a pose nobody looks at costs nothing.
  PosePlan& PlanPose();
  bool posePending() const { return posePending_; }
  void EnsurePosed() const {
    if (posePending_) const_cast<Skeleton*>(this)->PoseFromPlan();
  }

  // Skeleton-space points enclosing the slot's attachment (nothing for an empty slot).
  void AppendSlotOutline(const Slot& slot, std::vector<Vector2>& out) const;
  // Skeleton-space box around every shown attachment; false when nothing shows.
  bool ComputeBounds(Vector2& min, Vector2& max) const;

  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  Color color;

 private:
  const std::string* KeyOf(int slot, const Attachment* a) const;
  void PoseFromPlan();
  void ResetPose();
  void ComputeWorldTransforms(float rootX, float rootY, float rootScaleX, float rootScaleY);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const SkeletonSkin* skin_ = nullptr;
  PosePlan plan_;
  bool posePending_ = false;
};

}  // namespace eng
