/*
 * Computes bone transforms and slot attachments, late where possible. PlanPose marks a pose as
 * pending, and the first access through EnsurePosed runs PoseFromPlan, which resets to the setup
 * pose, applies the layers and then computes world transforms. Changes made meanwhile either build
 * the pending pose first, as SetAttachment does, or are added to the plan, as SetBoneRotation
 * does. A slot's own attachment is the base to which each reset returns the shown one.
 */
#include "engine/anim/skeleton.h"

#include <cmath>
#include <limits>

namespace eng {

// (a, c) is where the bone's x axis ends up, so its angle is the bone's direction. Mirroring shows
// up here: an unrotated root bone under a skeleton scaleX of -1 has a = -1, c = 0 and reads 180.
float Bone::worldRotation() const { return std::atan2(c_, a_) * Mathf::Rad2Deg; }
// The length of a matrix column, hence never negative: a mirrored bone reports the same scale as
// an unmirrored one.
float Bone::worldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::worldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

// Inverts the 2x2 part. With a = d = 2, b = c = 0 and the bone at (10, 0), world (14, 6) gives det
// 4 and local (2, 3). A bone scaled to nothing has no inverse, so a default point is returned
// instead of dividing by almost zero.
Vector2 Bone::WorldToLocal(Vector2 world) const {
  float det = a_ * d_ - b_ * c_;
  if (std::fabs(det) < 1e-12f) return {};
  float dx = world.x - worldX_, dy = world.y - worldY_;
  return {(d_ * dx - b_ * dy) / det, (a_ * dy - c_ * dx) / det};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  const auto& bd = data_->bones();
  // Children and slots hold raw pointers into bones_, so it must not reallocate while it is
  // filled. The data must also list a parent before its children, because its element is addressed
  // here.
  bones_.reserve(bd.size());
  for (const BoneData& b : bd) bones_.emplace_back(b, b.parent >= 0 ? &bones_[static_cast<size_t>(b.parent)] : nullptr);
  slots_.reserve(data_->slots().size());
  for (const SlotData& s : data_->slots()) slots_.emplace_back(s, &bones_[static_cast<size_t>(s.bone)]);
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  // Posing before the search keeps a later build of the pending plan from overwriting what the
  // caller changes on the bone.
  EnsurePosed();
  for (Bone& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
  EnsurePosed();
  for (Slot& s : slots_)
    if (s.name() == name) return &s;
  return nullptr;
}

// Finds the key an attachment is stored under, which can differ from its name; the name is the
// last resort, so the result is never null. The attachment itself must not be null.
const std::string* Skeleton::KeyOf(int slot, const Attachment* a) const {
  if (skin_)
    if (const std::string* k = skin_->KeyOf(slot, a)) return k;
  if (const SkeletonSkin* def = data_->defaultSkin())
    if (const std::string* k = def->KeyOf(slot, a)) return k;
  return &a->name;
}

void Skeleton::SetSkin(const std::string& name) {
  if (name.empty() || name == "default") {
    SetSkin(static_cast<const SkeletonSkin*>(nullptr));
    return;
  }
  const SkeletonSkin* s = data_->FindSkin(name);
  if (!s) throw SkeletonError("skeleton '" + data_->name() + "' has no skin '" + name + "'");
  SetSkin(s);
}

void Skeleton::SetSkin(const SkeletonSkin* skin) {
  // The default skin is stored as null, so passing either form compares equal in the next test.
  if (skin == data_->defaultSkin()) skin = nullptr;
  if (skin == skin_) return;
  EnsurePosed();
  const SkeletonSkin* def = data_->defaultSkin();
  for (Slot& slot : slots_) {
    int i = slot.index();
    const Attachment* found = nullptr;
    if (slot.own_) {
      // The key is what carries over between skins. If the old skin holds "red_sword" under
      // "sword", the new skin is searched for "sword", not for "red_sword".
      const std::string& key = *KeyOf(i, slot.own_);
      if (skin) found = skin->Find(i, key);
      if (!found && def) found = def->Find(i, key);
    } else if (!skin_ && !slot.data().attachmentName.empty()) {
      // A slot left empty because only skins carry its setup attachment.
      if (skin) found = skin->Find(i, slot.data().attachmentName);
    }
    if (found) slot.set_attachment(found);
  }
  // Assigned last because KeyOf, called in the loop, must still search the outgoing skin.
  skin_ = skin;
}

const Attachment* Skeleton::GetAttachment(std::string_view slotName, std::string_view key) const {
  int i = data_->FindSlotIndex(slotName);
  return i < 0 ? nullptr : GetAttachment(i, key);
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view key) const {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size() || key.empty()) return nullptr;
  if (skin_)
    if (const Attachment* a = skin_->Find(slotIndex, key)) return a;
  if (const SkeletonSkin* def = data_->defaultSkin()) return def->Find(slotIndex, key);
  return nullptr;
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view key) {
  int i = data_->FindSlotIndex(slotName);
  if (i < 0) throw SkeletonError("skeleton '" + data_->name() + "' has no slot '" + std::string(slotName) + "'");
  EnsurePosed();
  Slot& slot = slots_[static_cast<size_t>(i)];
  if (key.empty()) {
    slot.set_attachment(nullptr);
    return;
  }
  const Attachment* a = GetAttachment(i, key);
  if (!a)
    throw SkeletonError("skeleton '" + data_->name() + "' has no attachment '" + std::string(key) + "' for slot '" +
                        std::string(slotName) + "'" + (skin_ ? " in skin '" + skin_->name() + "'" : std::string()));
  slot.set_attachment(a);
}

void Skeleton::SetBonesToSetupPose() {
  EnsurePosed();
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  EnsurePosed();
  for (Slot& s : slots_) {
    s.color = s.data().color;
    // The lookup goes through the active skin, so the result depends on the skin set before. A
    // slot without a setup attachment passes an empty key, gets null and is cleared.
    s.set_attachment(GetAttachment(s.index(), s.data().attachmentName));
  }
}

void Skeleton::ResetPoseForApply() {
  EnsurePosed();
  ResetPose();
}

void Skeleton::ResetPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
  // Drops what earlier animations showed but keeps attachments set on the slot itself.
  for (Slot& s : slots_) s.shown_ = s.own_;
}

void Skeleton::ApplyPlan(const PosePlan& plan) {
  // Does nothing when called from PoseFromPlan, which has already cleared the flag. For any other
  // plan, the pending pose is built first so it cannot replace this one later.
  EnsurePosed();
  ResetPose();
  for (const PosePlan::Layer& layer : plan.layers) {
    const Animation& a = *layer.animation;
    // One flag per timeline, bone timelines first, then attachment timelines. With 3 bone
    // timelines, attachment timeline 1 has its flag at sharedBegin + 4.
    const uint8_t* shared = layer.hasShared ? plan.shared.data() + layer.sharedBegin : nullptr;
    const auto& boneTimelines = a.boneTimelines();
    for (size_t i = 0; i < boneTimelines.size(); ++i) {
      // A layer underneath another uses fadedAlpha except for timelines flagged as shared; without
      // flags, all its timelines use fadedAlpha.
      const float w = layer.underneath && !(shared && shared[i]) ? layer.fadedAlpha : layer.alpha;
      if (w > 0) boneTimelines[i].Apply(*this, layer.time, w);
    }
    const auto& slotTimelines = a.attachmentTimelines();
    for (size_t j = 0; j < slotTimelines.size(); ++j) {
      const float w = layer.underneath && !(shared && shared[boneTimelines.size() + j]) ? layer.fadedAlpha : layer.alpha;
      // Attachments cannot be blended, so they switch at half weight: 0.4 leaves the slot as it
      // was, 0.5 changes it.
      if (w >= 0.5f) slotTimelines[j].Apply(*this, layer.time);
    }
  }
  // Applied after all layers, whichever was queued first. For a bone listed twice, the last entry
  // wins.
  for (const auto& [bone, degrees] : plan.boneRotations) bones_[static_cast<size_t>(bone)].rotation = degrees;
}

// Discards a plan still pending, with any changes queued in it. The caller must fill the returned
// plan before anything reads bones or slots, since that read would build it.
PosePlan& Skeleton::PlanPose() {
  posePending_ = true;
  plan_.Clear();
  plan_.x = x;
  plan_.y = y;
  plan_.scaleX = scaleX;
  plan_.scaleY = scaleY;
  return plan_;
}

void Skeleton::PoseFromPlan() {
  // Cleared first, because ApplyPlan calls EnsurePosed and would otherwise recurse without end.
  posePending_ = false;
  ApplyPlan(plan_);
  ComputeWorldTransforms(plan_.x, plan_.y, plan_.scaleX, plan_.scaleY);
}

void Skeleton::UpdateWorldTransform() {
  if (posePending_) {
    plan_.x = x;
    plan_.y = y;
    plan_.scaleX = scaleX;
    plan_.scaleY = scaleY;
    return;
  }
  ComputeWorldTransforms(x, y, scaleX, scaleY);
}

void Skeleton::ApplyOnTop(const std::shared_ptr<const Animation>& animation, float time) {
  if (!animation) return;
  if (!posePending_) {
    animation->Apply(*this, time, false, 1);
    return;
  }
  PosePlan::Layer layer;
  layer.animation = animation;
  layer.time = Animation::WrapTime(time, animation->duration(), false);
  layer.alpha = layer.fadedAlpha = 1;
  plan_.layers.push_back(std::move(layer));
}

// Out-of-range indices are ignored here, which lets ApplyPlan index without a check. With no pose
// pending, only the local rotation changes; world values stay old until UpdateWorldTransform.
void Skeleton::SetBoneRotation(int boneIndex, float degrees) {
  if (boneIndex < 0 || static_cast<size_t>(boneIndex) >= bones_.size()) return;
  if (posePending_)
    plan_.boneRotations.emplace_back(boneIndex, degrees);
  else
    bones_[static_cast<size_t>(boneIndex)].rotation = degrees;
}

// One pass is enough because parents precede children. For a parent at (10, 0) turned 90 degrees
// (a = 0, b = -1, c = 1, d = 0), a child at local (5, 0) lands at (10, 5).
void Skeleton::ComputeWorldTransforms(float rootX, float rootY, float rootScaleX, float rootScaleY) {
  for (Bone& bone : bones_) {
    float rad = bone.rotation * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
    float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (const Bone* p = bone.parent_) {
      bone.worldX_ = p->a_ * bone.x + p->b_ * bone.y + p->worldX_;
      bone.worldY_ = p->c_ * bone.x + p->d_ * bone.y + p->worldY_;
      bone.a_ = p->a_ * la + p->b_ * lc;
      bone.b_ = p->a_ * lb + p->b_ * ld;
      bone.c_ = p->c_ * la + p->d_ * lc;
      bone.d_ = p->c_ * lb + p->d_ * ld;
    } else {
      // Placement enters at root bones only, and children inherit it. It scales along the
      // skeleton's axes, after the bone's rotation: with rootScaleX -1 and rootX 10, a bone at x 3
      // lands at 7.
      bone.worldX_ = bone.x * rootScaleX + rootX;
      bone.worldY_ = bone.y * rootScaleY + rootY;
      bone.a_ = la * rootScaleX;
      bone.b_ = lb * rootScaleX;
      bone.c_ = lc * rootScaleY;
      bone.d_ = ld * rootScaleY;
    }
  }
}

void Skeleton::AppendSlotOutline(const Slot& slot, std::vector<Vector2>& out) const {
  // Must precede reading the attachment, since building the pose can change which one is shown.
  // Points are added to out without clearing it.
  EnsurePosed();
  const Attachment* a = slot.attachment();
  if (!a) return;
  for (Vector2 p : a->outline) out.push_back(slot.bone()->LocalToWorld(p));
}

bool Skeleton::ComputeBounds(Vector2& min, Vector2& max) const {
  EnsurePosed();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Inverted infinities let the first point set both corners. They remain in place when the result
  // is false, so the box is meaningful only on true.
  min = {inf, inf};
  max = {-inf, -inf};
  bool any = false;
  for (const Slot& s : slots_) {
    const Attachment* a = s.attachment();
    if (!a) continue;
    for (Vector2 p : a->outline) {
      Vector2 w = s.bone()->LocalToWorld(p);
      min = {std::min(min.x, w.x), std::min(min.y, w.y)};
      max = {std::max(max.x, w.x), std::max(max.y, w.y)};
      any = true;
    }
  }
  return any;
}

}  // namespace eng
