/*
 * Copies a bone's skeleton-space position, and optionally its direction, onto this object's local
 * transform. Follow does the work, both for LateUpdate and for direct callers.
 */
#include "engine/anim/bone_follower.h"

#include "engine/anim/bone.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

void BoneFollower::ReadFields(FieldReader& r) {
  r.ReadRef("skeletonAnimation", skeletonAnimation);
  r.Read("boneName", boneName);
  r.Read("followRotation", followRotation);
}

void BoneFollower::LateUpdate() { Follow(); }

bool BoneFollower::Follow() {
  // With no skeleton set, the parent is searched on each call until one is found, then kept.
  if (!skeletonAnimation) {
    Transform* parent = transform()->parent();
    if (parent) skeletonAnimation = parent->gameObject()->GetComponent<SkeletonAnimation>();
  }
  Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
  // FindBone builds a pending pose first, so the world values read below are current.
  Bone* bone = sk ? sk->FindBone(boneName) : nullptr;
  if (!bone) {
    if (!warned_)
      LogWarning("bone follower '{}': {}", gameObject()->name(),
                 sk ? "the skeleton has no bone '" + boneName + "'" : std::string("no skeleton to follow"));
    // Not cleared by a later success, so a repeated failure does not log every frame.
    warned_ = true;
    return false;
  }
  const Vector3 p = transform()->localPosition();
  transform()->set_localPosition({bone->worldX(), bone->worldY(), p.z});
  if (followRotation) {
    const Vector3 e = transform()->localEulerAngles();
    transform()->set_localEulerAngles({e.x, e.y, bone->worldRotation()});
  }
  return true;
}

}  // namespace eng
