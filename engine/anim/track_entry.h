#pragma once
// One animation playing (or queued) on a track of an AnimationState. Entries are owned and
// recycled by their state: a pointer stays usable until the entry ends (cleared, replaced
// and faded out, or finished as an empty animation).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animation.h"

namespace eng {

class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::shared_ptr<const Animation>& animationPtr() const { return animation_; }
  int trackIndex() const { return track_; }
  bool IsEmptyAnimation() const { return empty_; }

  bool loop() const { return loop_; }
  void set_loop(bool v) { loop_ = v; }
  // Speed of this entry on top of the state's; 0 freezes it.
  float timeScale() const { return timeScale_; }
  void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
  // Seconds this entry has played (scaled). Setting it moves the playhead without firing the
  // events in between.
  float trackTime() const { return trackTime_; }
  void set_trackTime(float t) { trackTime_ = t < 0 ? 0 : t; }
  // trackTime wrapped by the duration when looping, clamped to it otherwise.
  float animationTime() const { return Animation::WrapTime(trackTime_, animation_->duration(), loop_); }
  float animationEnd() const { return animation_->duration(); }
  // Played to its end at least once.
  bool IsComplete() const { return trackTime_ >= animation_->duration(); }

  // The entry queued to follow this one, or null.
  TrackEntry* next() const { return next_; }
  // Track time of the previous entry at which this queued entry starts.
  float delay() const { return delay_; }

  // Weight of this entry's pose (1 by default).
  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  // Cross-fade from the entry this one replaced, in seconds of state time.
  float mixDuration() const { return mixDuration_; }
  void set_mixDuration(float d) { mixDuration_ = d < 0 ? 0 : d; }
  float mixTime() const { return mixTime_; }
  TrackEntry* mixingFrom() const { return mixingFrom_; }
  TrackEntry* mixingTo() const { return mixingTo_; }
  // 0..1 progress of the fade-in over mixingFrom (1 when not mixing).
  float MixProgress() const {
    if (!mixingFrom_ || mixDuration_ <= 0) return 1;
    return mixTime_ >= mixDuration_ ? 1 : mixTime_ / mixDuration_;
  }
  // How much of this entry shows now: alpha, times its fade-in, times what is left of its
  // fade-out when a newer entry replaced it.
  float EffectiveAlpha() const {
    return alpha_ * MixProgress() * (mixingTo_ ? 1 - mixingTo_->MixProgress() : 1);
  }

  // Listeners of this entry only; the state's listeners hear every entry.
  std::function<void(TrackEntry*)> onComplete;
  std::function<void(TrackEntry*, const AnimationEvent&)> onEvent;

 private:
  friend class AnimationState;
  void Reset();

  std::shared_ptr<const Animation> animation_;
  int track_ = 0;
  bool empty_ = false;
  bool loop_ = false;
  bool applied_ = false;  // shown at least once; an entry replaced before that does not fade out
  bool inUse_ = false;
  float timeScale_ = 1;
  float trackTime_ = 0;
  float delay_ = 0;
  float alpha_ = 1;
  float mixDuration_ = 0;
  float mixTime_ = 0;
  TrackEntry* next_ = nullptr;
  TrackEntry* previous_ = nullptr;
  TrackEntry* mixingFrom_ = nullptr;
  TrackEntry* mixingTo_ = nullptr;
  // Per timeline of this entry (bones, then attachments): whether the entry mixing over it
  // keys the same property, so this one holds its full weight there while being faded out.
  std::vector<uint8_t> sharedWithMixingTo_;
};

}  // namespace eng
