#pragma once
// Keeps its object on a bone of a skeleton. After the skeletons have advanced (LateUpdate), the
// object's local position and z rotation become the bone's position and direction in skeleton
// space. The follower is meant to be a child of the skeleton's object, whose transform then
// carries it as it carries the drawn skeleton, so whatever hangs under the follower moves with
// the animation. Editor fields: skeletonAnimation (path; default the first SkeletonAnimation on
// the parent), boneName, followRotation (default true).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {

class SkeletonAnimation;

class BoneFollower : public Component {
 public:
  ENG_COMPONENT(BoneFollower)

  Ref<SkeletonAnimation> skeletonAnimation;
  std::string boneName;
  bool followRotation = true;

  void ReadFields(FieldReader& r) override;
  void LateUpdate() override;

  // Puts the object on the bone now. False, logged once per follower, without a skeleton or
  // with a bone name the skeleton does not have.
  bool Follow();

 private:
  bool warned_ = false;
};

}  // namespace eng
