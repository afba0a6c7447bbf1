#pragma once
// A bone of a posed skeleton: a writable local pose and the world transform computed from it.
// "World" here is skeleton space: the skeleton's own x, y and scale applied, the game
// object's transform not.
#include "engine/anim/skeleton_data.h"
#include "engine/core/math.h"

namespace eng {

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

  // Local pose, relative to the parent bone. Rotation in degrees.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  int index() const { return data_->index; }
  Bone* parent() const { return parent_; }
  void SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
  }

  // Valid after Skeleton::UpdateWorldTransform.
  float worldX() const { return worldX_; }
  float worldY() const { return worldY_; }
  Vector2 worldPosition() const { return {worldX_, worldY_}; }
  // Direction of the bone's x axis in skeleton space, degrees.
  float worldRotation() const;
  float worldScaleX() const;
  float worldScaleY() const;
  // The 2x2 part of the bone-to-skeleton map: p' = (a*x + b*y, c*x + d*y) + world position.
  float a() const { return a_; }
  float b() const { return b_; }
  float c() const { return c_; }
  float d() const { return d_; }
  Vector2 LocalToWorld(Vector2 local) const { return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_}; }
  Vector2 WorldToLocal(Vector2 world) const;

 private:
  friend class Skeleton;
  const BoneData* data_;
  Bone* parent_;
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

}  // namespace eng
