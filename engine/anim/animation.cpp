/*
 * Samples keyed animation data at a playing time and blends it into a skeleton's bones and slots.
 * Animation::Apply wraps the time once, hands it to the bone timelines, and then to the attachment
 * timelines if the weight is high enough. Both kinds find their key through KeyAt, which needs key
 * times in ascending order. The Add functions build an animation and Subset copies part of one,
 * without touching a skeleton.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/anim/skeleton.h"

namespace eng {

namespace {

// Index of the last key at or before `time` (0 when time is before the first key).
size_t KeyAt(const std::vector<float>& times, float time) {
  // upper_bound finds the first key later than time, so the key before it applies: with keys at 0,
  // 1 and 2, time 1 gives index 1.
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

}  // namespace

float Animation::WrapTime(float time, float duration, bool loop) {
  if (duration <= 0) return 0;
  if (loop) {
    float t = std::fmod(time, duration);
    // fmod keeps the sign of time: -0.25 over a duration of 1 stays -0.25 and is moved up to 0.75.
    return t < 0 ? t + duration : t;
  }
  return std::clamp(time, 0.f, duration);
}

void BoneTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
  if (times.empty() || bone < 0 || static_cast<size_t>(bone) >= skeleton.bones().size()) return;
  Bone& b = skeleton.bones()[static_cast<size_t>(bone)];
  const BoneData& setup = b.data();
  const int n = valuesPerKey();
  size_t k = KeyAt(times, time);
  float v0 = values[k * n], v1 = n == 2 ? values[k * n + 1] : 0;
  // Before the first key and from the last one on, the key's value holds. Between keys at 1 and 2
  // with values 10 and 30, time 1.25 gives 15 on a linear curve and 10 on a stepped one.
  if (k + 1 < times.size() && time > times[k] && curves[k] == CurveType::Linear) {
    float span = times[k + 1] - times[k];
    float f = span > 0 ? (time - times[k]) / span : 0;
    v0 += (values[(k + 1) * n] - v0) * f;
    if (n == 2) v1 += (values[(k + 1) * n + 1] - v1) * f;
  }
  switch (kind) {
    case Kind::Rotate: {
      // Rotation and translation keys are offsets added to the setup pose; scale keys multiply it.
      float target = setup.rotation + v0;
      if (alpha >= 1)
        b.rotation = target;
      else
        b.rotation += Mathf::DeltaAngle(b.rotation, target) * alpha;
      break;
    }
    case Kind::Translate:
      b.x += (setup.x + v0 - b.x) * std::min(alpha, 1.f);
      b.y += (setup.y + v1 - b.y) * std::min(alpha, 1.f);
      break;
    case Kind::Scale:
      b.scaleX += (setup.scaleX * v0 - b.scaleX) * std::min(alpha, 1.f);
      b.scaleY += (setup.scaleY * v1 - b.scaleY) * std::min(alpha, 1.f);
      break;
  }
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time) const {
  if (times.empty() || time < times[0] || slot < 0 || static_cast<size_t>(slot) >= skeleton.slots().size()) return;
  const std::string& key = names[KeyAt(times, time)];
  Slot& s = skeleton.slots()[static_cast<size_t>(slot)];
  s.shown_ = key.empty() ? nullptr : skeleton.GetAttachment(slot, key);
}

bool Animation::HasBoneTimeline(int bone, BoneTimeline::Kind kind) const {
  for (const BoneTimeline& t : boneTimelines_)
    if (t.bone == bone && t.kind == kind) return true;
  return false;
}

bool Animation::HasAttachmentTimeline(int slot) const {
  for (const AttachmentTimeline& t : attachmentTimelines_)
    if (t.slot == slot) return true;
  return false;
}

void Animation::Apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
  float t = WrapTime(time, duration_, loop);
  for (const BoneTimeline& bt : boneTimelines_) bt.Apply(skeleton, t, alpha);
  if (alpha >= 0.5f)
    for (const AttachmentTimeline& at : attachmentTimelines_) at.Apply(skeleton, t);
}

std::shared_ptr<Animation> Animation::Subset(std::string name, const std::vector<std::string>& boneNames) const {
  std::unordered_set<std::string> keep(boneNames.begin(), boneNames.end());
  return Subset(std::move(name), [&](const std::string& bone) { return keep.count(bone) > 0; });
}

std::shared_ptr<Animation> Animation::Subset(std::string name,
                                             const std::function<bool(const std::string&)>& keepBone) const {
  // Slot switches and events are not carried over.
  auto out = std::make_shared<Animation>(std::move(name), duration_);
  for (const BoneTimeline& t : boneTimelines_)
    if (keepBone(t.boneName)) out->boneTimelines_.push_back(t);
  return out;
}

BoneTimeline& Animation::AddBoneTimeline(BoneTimeline t) {
  // Apply reads the curve of a key that has a successor, so missing curves are filled in as
  // linear.
  if (t.curves.size() < t.times.size()) t.curves.resize(t.times.size(), CurveType::Linear);
  boneTimelines_.push_back(std::move(t));
  // The reference holds until the next bone timeline is added, which may move the vector's
  // storage.
  return boneTimelines_.back();
}

AttachmentTimeline& Animation::AddAttachmentTimeline(AttachmentTimeline t) {
  attachmentTimelines_.push_back(std::move(t));
  return attachmentTimelines_.back();
}

void Animation::AddEvent(AnimationEvent e) {
  // An event goes after those with the same time, so ties keep the order they were added in.
  // AnimationState::QueueEvents stops at the first event that is too late and relies on this
  // sorting.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
}

}  // namespace eng
