#pragma once
// Plays animations of one SkeletonData on numbered tracks and poses a Skeleton from them.
//
// Every Apply starts from the setup pose; tracks apply in order 0..n, a higher track
// overriding the properties it keys (blended by its weight while it fades in). Replacing a
// playing entry cross-fades: the old entry plays on and fades out over the new entry's mix
// duration (the data's mix for the pair, else its default mix; settable per entry).
// Events fire once each time playing time crosses them, looping included; an entry that is
// fading out fires none, and setting trackTime skips the events in between.
// Listeners run after every track has advanced, so they may change the tracks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"

namespace eng {

class Skeleton;
struct PosePlan;

class AnimationState {
 public:
  using EventListener = std::function<void(TrackEntry*, const AnimationEvent&)>;
  using CompleteListener = std::function<void(TrackEntry*)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  const SkeletonData& data() const { return *data_; }

  // Replaces the track's entry (and anything queued on it). Restarts the animation even when
  // it is already playing. Null, with a logged error, for an unknown animation name.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  TrackEntry* SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
  // Queues after the last entry of the track. delay <= 0: when that entry's animation ends (its
  // current loop, for a looping entry that already plays) plus delay; delay > 0: at that
  // track time of the entry. On an empty track the entry starts at once.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  TrackEntry* AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop, float delay);
  // Fades the track's pose out over mix seconds; then the track is empty. Null when the
  // track is already empty or mix is 0 (the track is cleared at once).
  TrackEntry* SetEmptyAnimation(int track, float mix);
  // Queues a fade-out like SetEmptyAnimation after the last entry of the track.
  TrackEntry* AddEmptyAnimation(int track, float mix, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  // Null when the track has nothing playing.
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Speed of every track; 0 freezes the whole state.
  float timeScale() const { return timeScale_; }
  void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }

  // Advances every track by delta seconds (times the time scales), starts queued entries,
  // ends finished fades and then fires the events and completions that were crossed.
  void Update(float delta);
  // Poses the skeleton from the setup pose and every track. Does not update world transforms.
  void Apply(Skeleton& skeleton);
  // What Apply would do now, written into a plan to carry out later (Skeleton::PlanPose).
  // Counts as applying: the entries are marked as shown.
  void PlanApply(PosePlan& plan);

  int AddEventListener(EventListener fn);
  int AddCompleteListener(CompleteListener fn);
  void RemoveListener(int id);

 private:
  struct Fired {
    TrackEntry* entry;
    const AnimationEvent* event;  // null for a completion
  };
  struct Listener {
    int id;
    EventListener onEvent;
    CompleteListener onComplete;
  };

  TrackEntry* NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop, const TrackEntry* last);
  TrackEntry* ExpandTo(int track);
  void SetCurrent(int track, TrackEntry* entry, TrackEntry* from);
  void DisposeQueue(TrackEntry* entry);
  void DisposeChain(TrackEntry* entry);  // an entry and everything it mixes from
  void Dispose(TrackEntry* entry);
  void Recycle(TrackEntry* entry);
  void UpdateMixingFrom(TrackEntry* to, float delta);
  void UpdateTrack(int track, float delta);
  void QueueEvents(TrackEntry* entry, float from, float to);
  void PlanEntry(TrackEntry* entry, PosePlan& plan, const TrackEntry* over);
  void DrainFired();
  float QueueStart(const TrackEntry* last, float delay) const;

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Animation> emptyAnimation_;
  std::vector<TrackEntry*> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> pool_;
  std::vector<TrackEntry*> free_;
  std::vector<Fired> fired_;
  std::vector<TrackEntry*> disposeLater_;
  std::vector<Listener> listeners_;
  std::unique_ptr<PosePlan> applyPlan_;  // reused by Apply
  int nextListener_ = 1;
  int draining_ = 0;
  float timeScale_ = 1;
};

}  // namespace eng
