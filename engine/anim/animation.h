#pragma once
// One animation of a rig: keyed bone rotations, translations and scales, slot attachment
// switches and named events, over a duration.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Skeleton;

// A keyed event. The runtime fires it each time playing time crosses `time`.
struct AnimationEvent {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  float time = 0;
};

enum class CurveType : uint8_t { Linear, Stepped };

struct BoneTimeline {
  enum class Kind : uint8_t { Rotate, Translate, Scale };
  Kind kind = Kind::Rotate;
  int bone = 0;
  std::string boneName;
  std::vector<float> times;
  std::vector<float> values;      // one per key for rotations, x and y for the others
  std::vector<CurveType> curves;  // the curve of the segment that starts at each key

  int valuesPerKey() const { return kind == Kind::Rotate ? 1 : 2; }
  // Blends the keyed value at `time` into the bone's local pose with weight alpha.
  void Apply(Skeleton& skeleton, float time, float alpha) const;
};

struct AttachmentTimeline {
  int slot = 0;
  std::string slotName;
  std::vector<float> times;
  std::vector<std::string> names;  // empty clears the slot

  // Shows the keyed attachment at `time`; before the first key the slot is left alone.
  void Apply(Skeleton& skeleton, float time) const;
};

class Animation {
 public:
  Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  const std::vector<BoneTimeline>& boneTimelines() const { return boneTimelines_; }
  const std::vector<AttachmentTimeline>& attachmentTimelines() const { return attachmentTimelines_; }
  // Sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }
  size_t timelineCount() const { return boneTimelines_.size() + attachmentTimelines_.size(); }
  bool HasBoneTimeline(int bone, BoneTimeline::Kind kind) const;
  bool HasAttachmentTimeline(int slot) const;

  // Poses the skeleton at `time` (wrapped by the duration when looping, else clamped), blending
  // each keyed value into the current pose with weight alpha; attachments switch when
  // alpha >= 0.5. Fires no events. Call Skeleton::UpdateWorldTransform afterwards.
  void Apply(Skeleton& skeleton, float time, bool loop, float alpha = 1) const;

  // A new animation with this one's bone timelines for the named bones only, same duration.
  std::shared_ptr<Animation> Subset(std::string name, const std::vector<std::string>& boneNames) const;
  std::shared_ptr<Animation> Subset(std::string name, const std::function<bool(const std::string&)>& keepBone) const;

  // Building (the loader and tests).
  BoneTimeline& AddBoneTimeline(BoneTimeline t);
  AttachmentTimeline& AddAttachmentTimeline(AttachmentTimeline t);
  void AddEvent(AnimationEvent e);
  void set_duration(float d) { duration_ = d; }

  // Time within the animation for a playing time.
  static float WrapTime(float time, float duration, bool loop);

 private:
  std::string name_;
  float duration_;
  std::vector<BoneTimeline> boneTimelines_;
  std::vector<AttachmentTimeline> attachmentTimelines_;
  std::vector<AnimationEvent> events_;
};

}  // namespace eng
