/*
 * Keeps, per track, a current entry with two linked lists hanging off it: queued successors
 * through next_, and older entries still fading out through mixingFrom_. Update moves time
 * forward, starts queued entries, ends finished fades and collects crossed events, which are
 * delivered after the tracks have advanced. Apply turns the same lists into a plan of weighted
 * layers and gives it to the skeleton. Entries come from a pool and are reused, so while an update
 * runs their recycling is put off until its events are delivered. An entry counts as shown once it
 * has been planned, which decides whether a replacement fades from it.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Replacing entries faster than they fade builds a chain; beyond this depth the oldest go.
constexpr int kMaxMixDepth = 8;
// Queued entries that start within one update (zero-length ones chain instantly).
constexpr int kMaxStartsPerUpdate = 64;
// Track numbers 0 to 63 are accepted. ExpandTo sizes the array by the number, so this also bounds
// its growth.
constexpr int kMaxTracks = 64;
}  // namespace

// Returns an entry to its defaults and lets go of the animation and callbacks it held. inUse_ is
// left alone; NewEntry and Dispose manage it.
void TrackEntry::Reset() {
  animation_.reset();
  track_ = 0;
  empty_ = false;
  loop_ = false;
  applied_ = false;
  timeScale_ = 1;
  trackTime_ = 0;
  delay_ = 0;
  alpha_ = 1;
  mixDuration_ = 0;
  mixTime_ = 0;
  next_ = previous_ = mixingFrom_ = mixingTo_ = nullptr;
  sharedWithMixingTo_.clear();
  onComplete = nullptr;
  onEvent = nullptr;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), emptyAnimation_(std::make_shared<Animation>("<empty>", 0.f)) {
  fired_.reserve(16);
}

AnimationState::~AnimationState() = default;

// Callers check the range first, since a negative track would turn into a huge size here. Slots
// added by the resize are null, meaning empty tracks.
TrackEntry* AnimationState::ExpandTo(int track) {
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
  return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop,
                                     const TrackEntry* last) {
  TrackEntry* e;
  if (!free_.empty()) {
    e = free_.back();
    free_.pop_back();
  } else {
    // The pool holds entries by pointer, so their addresses survive its growth and the raw links
    // between entries stay valid.
    pool_.push_back(std::make_unique<TrackEntry>());
    e = pool_.back().get();
  }
  e->Reset();
  e->inUse_ = true;
  e->animation_ = std::move(animation);
  e->empty_ = e->animation_ == emptyAnimation_;
  e->track_ = track;
  e->loop_ = loop;
  // The mix time depends on the pair of animations, so it is looked up from the entry being
  // replaced or queued after. Fades to empty get theirs from the caller.
  if (last && !e->empty_) e->mixDuration_ = data_->GetMix(last->animation().name(), e->animation().name());
  return e;
}

void AnimationState::SetCurrent(int track, TrackEntry* entry, TrackEntry* from) {
  tracks_[static_cast<size_t>(track)] = entry;
  if (!from) return;
  // Kept even with a zero mix: the next update ends it, and a mix set on the entry in the
  // meantime still applies.
  entry->mixingFrom_ = from;
  from->mixingTo_ = entry;
  entry->mixTime_ = 0;
  const Animation& fa = from->animation();
  const Animation& ta = entry->animation();
  auto& shared = from->sharedWithMixingTo_;
  // One flag per timeline of the outgoing animation, bones first and then attachments, set when
  // the incoming animation keys the same property. PlanEntry copies the flags in this order.
  shared.assign(fa.timelineCount(), 0);
  size_t i = 0;
  for (const BoneTimeline& t : fa.boneTimelines()) shared[i++] = ta.HasBoneTimeline(t.bone, t.kind);
  for (const AttachmentTimeline& t : fa.attachmentTimelines()) shared[i++] = ta.HasAttachmentTimeline(t.slot);
  int depth = 0;
  for (TrackEntry* f = entry; f->mixingFrom_; f = f->mixingFrom_) {
    // The count includes the new entry, so at most eight entries stay linked; the eighth loses its
    // link and what lay beneath it is disposed of.
    if (++depth < kMaxMixDepth) continue;
    TrackEntry* tail = f->mixingFrom_;
    f->mixingFrom_ = nullptr;
    tail->mixingTo_ = nullptr;
    DisposeChain(tail);
    break;
  }
}

void AnimationState::DisposeQueue(TrackEntry* entry) {
  TrackEntry* n = entry->next_;
  entry->next_ = nullptr;
  while (n) {
    // Read before Dispose, which may reset the entry and wipe its links.
    TrackEntry* after = n->next_;
    Dispose(n);
    n = after;
  }
}

void AnimationState::DisposeChain(TrackEntry* entry) {
  while (entry) {
    TrackEntry* older = entry->mixingFrom_;
    Dispose(entry);
    entry = older;
  }
}

void AnimationState::Dispose(TrackEntry* entry) {
  // An entry already given up is skipped, so it cannot enter the free list twice.
  if (!entry->inUse_) return;
  entry->inUse_ = false;
  if (draining_ > 0) {
    // Fired events may still name it; it is recycled once they are delivered.
    disposeLater_.push_back(entry);
  } else {
    Recycle(entry);
  }
}

void AnimationState::Recycle(TrackEntry* entry) {
  // From here NewEntry may hand the same object out again, so a pointer kept by a caller can come
  // to name a different animation.
  entry->Reset();
  free_.push_back(entry);
}

// ---- setting tracks ------------------------------------------------------------------------

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const auto& anim = data_->FindAnimation(name);
  if (!anim) {
    LogError("skeleton '{}' has no animation '{}'", data_->name(), name);
    return nullptr;
  }
  return SetAnimation(track, anim, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop) {
  if (!animation || track < 0 || track >= kMaxTracks) {
    LogError("SetAnimation on skeleton '{}': {}", data_->name(), animation ? "bad track index" : "no animation");
    return nullptr;
  }
  TrackEntry* from = ExpandTo(track);
  if (from) {
    // Done before the entry itself can be disposed of, while its next_ link still leads to the
    // queue.
    DisposeQueue(from);
    if (!from->applied_) {
      // Never shown: replaced outright, the new entry fades from whatever showed before it.
      TrackEntry* older = from->mixingFrom_;
      from->mixingFrom_ = nullptr;
      if (older) older->mixingTo_ = nullptr;
      Dispose(from);
      from = older;
    }
  }
  // from is now the entry that was really showing, if there is one, so the mix time is looked up
  // for that pair.
  TrackEntry* e = NewEntry(track, std::move(animation), loop, from);
  SetCurrent(track, e, from);
  return e;
}

float AnimationState::QueueStart(const TrackEntry* last, float delay) const {
  // A positive delay is a track time of the previous entry, taken as it is.
  if (delay > 0) return delay;
  float end;
  if (last->empty_) {
    // The empty animation has no length of its own, so its fade time stands in for it.
    end = last->mixDuration_;
  } else {
    float d = last->animation().duration();
    // The end of the loop now playing: with a duration of 1 and a track time of 2.5 it is 3, and a
    // delay of -0.25 makes the start 2.75.
    end = last->loop_ && d > 0 ? (std::floor(last->trackTime_ / d) + 1) * d : d;
  }
  // An entry that already played past that point hands over at once, from where it is.
  return std::max(end + delay, last->trackTime_);
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const auto& anim = data_->FindAnimation(name);
  if (!anim) {
    LogError("skeleton '{}' has no animation '{}'", data_->name(), name);
    return nullptr;
  }
  return AddAnimation(track, anim, loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                                         float delay) {
  if (!animation || track < 0 || track >= kMaxTracks) {
    LogError("AddAnimation on skeleton '{}': {}", data_->name(), animation ? "bad track index" : "no animation");
    return nullptr;
  }
  TrackEntry* last = ExpandTo(track);
  if (!last) {
    // With nothing before it the entry becomes current at once, without a mix, and delay is not
    // used.
    TrackEntry* e = NewEntry(track, std::move(animation), loop, nullptr);
    SetCurrent(track, e, nullptr);
    return e;
  }
  while (last->next_) last = last->next_;
  TrackEntry* e = NewEntry(track, std::move(animation), loop, last);
  e->delay_ = QueueStart(last, delay);
  last->next_ = e;
  e->previous_ = last;
  return e;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mix) {
  TrackEntry* cur = GetCurrent(track);
  if (!cur) return nullptr;
  if (mix <= 0) {
    ClearTrack(track);
    return nullptr;
  }
  DisposeQueue(cur);
  if (cur->empty_) return cur;  // already fading out: keep its pace
  TrackEntry* from = cur;
  // An entry that was never shown has nothing to fade out. Its predecessor is faded instead, or
  // the track ends up empty when there is none.
  if (!cur->applied_) {
    from = cur->mixingFrom_;
    cur->mixingFrom_ = nullptr;
    if (from) from->mixingTo_ = nullptr;
    tracks_[static_cast<size_t>(track)] = nullptr;
    Dispose(cur);
    if (!from) return nullptr;
  }
  // No previous entry is passed, because the fade time comes from mix and not from the data.
  TrackEntry* e = NewEntry(track, emptyAnimation_, false, nullptr);
  e->mixDuration_ = mix;
  SetCurrent(track, e, from);
  return e;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mix, float delay) {
  TrackEntry* last = GetCurrent(track);
  if (!last) return nullptr;
  while (last->next_) last = last->next_;
  TrackEntry* e = NewEntry(track, emptyAnimation_, false, nullptr);
  e->mixDuration_ = std::max(0.f, mix);
  e->delay_ = QueueStart(last, delay);
  last->next_ = e;
  e->previous_ = last;
  return e;
}

void AnimationState::ClearTrack(int track) {
  TrackEntry* e = GetCurrent(track);
  if (!e) return;
  tracks_[static_cast<size_t>(track)] = nullptr;
  // The queue goes first: disposing of the entry may reset it and lose the link to its successors.
  DisposeQueue(e);
  DisposeChain(e);
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

// ---- advancing -----------------------------------------------------------------------------

void AnimationState::Update(float delta) {
  if (draining_ > 0) {
    LogWarning("AnimationState::Update of skeleton '{}' called from its own listener; ignored", data_->name());
    return;
  }
  // Raised before the tracks advance, not just for delivery: an entry may queue events and be
  // dropped from a long mix chain within the same update, and fired_ holds raw pointers to it.
  ++draining_;
  delta *= timeScale_;
  for (int i = 0; i < trackCount(); ++i)
    if (tracks_[static_cast<size_t>(i)]) UpdateTrack(i, delta);
  DrainFired();
  --draining_;
  // fired_ is empty by now, so the entries given up during this update can be reused.
  for (TrackEntry* e : disposeLater_) Recycle(e);
  disposeLater_.clear();
  std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

void AnimationState::UpdateMixingFrom(TrackEntry* to, float delta) {
  TrackEntry* from = to->mixingFrom_;
  // Older fades advance first, while their links are intact; ending this one disposes of
  // everything beneath it.
  if (from->mixingFrom_) UpdateMixingFrom(from, delta);
  from->trackTime_ += delta * from->timeScale_;
  // The fade runs in state seconds, so the entry's own time scale does not change its length.
  to->mixTime_ += delta;
  if (to->mixTime_ >= to->mixDuration_) {
    to->mixingFrom_ = nullptr;
    from->mixingTo_ = nullptr;
    DisposeChain(from);
  }
}

void AnimationState::UpdateTrack(int track, float delta) {
  TrackEntry* e = tracks_[static_cast<size_t>(track)];
  if (e->mixingFrom_) UpdateMixingFrom(e, delta);
  float remaining = delta;  // state seconds not yet given to an entry
  // Each round either hands over to the next queued entry or gives the current one the time left.
  // Example at normal speed: from 0.9 with 0.2 to go and a successor due at 1.0, the old entry
  // plays to 1.0 and the new one starts with 0.1. Once the limit on starts is reached, the
  // remaining successors wait for a later update.
  for (int starts = 0;; ++starts) {
    float from = e->trackTime_;
    float to = from + remaining * e->timeScale_;
    TrackEntry* n = e->next_;
    if (n && to >= n->delay_ && starts < kMaxStartsPerUpdate) {
      float start = std::max(n->delay_, from);
      // Must come before SetCurrent, which marks e as fading out and would silence it.
      QueueEvents(e, from, start);
      e->trackTime_ = to;
      // Converts track time past the start back to state seconds: an overshoot of 0.2 at double
      // speed leaves 0.1. A stopped entry has nothing to pass on.
      remaining = e->timeScale_ > 0 ? (to - start) / e->timeScale_ : 0;
      e->next_ = nullptr;
      n->previous_ = nullptr;
      SetCurrent(track, n, e);
      // Replaces the zero set by SetCurrent, so the fade is as far along as the new entry's time.
      n->mixTime_ = remaining;
      e = n;
      continue;
    }
    QueueEvents(e, from, to);
    e->trackTime_ = to;
    break;
  }
  // A fade to empty is over once nothing is mixing beneath it. With a successor queued the entry
  // stays, since the successor's start is measured on its track time.
  if (e->empty_ && !e->mixingFrom_ && !e->next_) {
    tracks_[static_cast<size_t>(track)] = nullptr;
    Dispose(e);
  }
}

void AnimationState::QueueEvents(TrackEntry* e, float from, float to) {
  // Time that stands still or runs backwards fires nothing.
  if (e->empty_ || e->mixingTo_ || to <= from) return;
  const Animation& a = *e->animation_;
  const float d = a.duration();
  const auto& events = a.events();
  if (d <= 0) {
    // An animation without length fires all its events and completes once, on the step that leaves
    // time zero, even when looping.
    if (from > 0) return;
    for (const AnimationEvent& ev : events) fired_.push_back({e, &ev});
    fired_.push_back({e, nullptr});
    return;
  }
  if (e->loop_) {
    // Occurrences t + k*d in [from, to); a loop boundary in (from, to] completes a loop.
    const double k0 = std::floor(from / d), k1 = std::floor(to / d);
    // With a duration of 1, going from 0.9 to 1.2 covers rounds 0 and 1: round 1 first queues the
    // completion, then an event keyed at 0.1, which falls at 1.1. An event exactly at the end of
    // the step is left to the next one, so it fires once.
    for (double k = k0; k <= k1; ++k) {
      float base = static_cast<float>(k * d);
      if (k > k0) fired_.push_back({e, nullptr});
      for (const AnimationEvent& ev : events) {
        float t = base + ev.time;
        if (t >= to) break;
        if (t >= from) fired_.push_back({e, &ev});
      }
    }
    return;
  }
  // Both ends are clamped to the duration, so a finished entry gets an empty range. Events keyed
  // at the very end fall outside the half-open range and are let through by reachesEnd, which
  // holds for the one step that crosses the end.
  const float a0 = std::min(from, d), b0 = std::min(to, d);
  const bool reachesEnd = from < d && to >= d;
  for (const AnimationEvent& ev : events)
    if ((ev.time >= a0 && ev.time < b0) || (reachesEnd && ev.time >= d)) fired_.push_back({e, &ev});
  if (reachesEnd) fired_.push_back({e, nullptr});
}

void AnimationState::DrainFired() {
  for (size_t i = 0; i < fired_.size(); ++i) {
    // Copied, with the listener count taken below, so a listener added during delivery first hears
    // the next item.
    const Fired f = fired_[i];
    TrackEntry* e = f.entry;
    if (!e->inUse_) continue;  // cleared by an earlier listener
    const size_t n = listeners_.size();
    if (f.event) {
      if (e->onEvent) e->onEvent(e, *f.event);
      for (size_t k = 0; k < n; ++k)
        if (listeners_[k].id && listeners_[k].onEvent) listeners_[k].onEvent(e, *f.event);
    } else {
      if (e->onComplete) e->onComplete(e);
      for (size_t k = 0; k < n; ++k)
        if (listeners_[k].id && listeners_[k].onComplete) listeners_[k].onComplete(e);
    }
  }
  fired_.clear();
}

int AnimationState::AddEventListener(EventListener fn) {
  // Ids start at 1, which leaves 0 free to mark a removed listener.
  listeners_.push_back({nextListener_, std::move(fn), nullptr});
  return nextListener_++;
}

int AnimationState::AddCompleteListener(CompleteListener fn) {
  listeners_.push_back({nextListener_, nullptr, std::move(fn)});
  return nextListener_++;
}

void AnimationState::RemoveListener(int id) {
  for (Listener& l : listeners_)
    if (l.id == id) l.id = 0;  // dropped after the events being delivered
  // During delivery the list must keep its positions, because DrainFired walks it by index; Update
  // erases the marked ones afterwards.
  if (draining_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

// ---- posing --------------------------------------------------------------------------------

void AnimationState::Apply(Skeleton& skeleton) {
  // Created on first use and kept, so later calls can reuse its storage.
  if (!applyPlan_) applyPlan_ = std::make_unique<PosePlan>();
  PlanApply(*applyPlan_);
  skeleton.ApplyPlan(*applyPlan_);
}

void AnimationState::PlanApply(PosePlan& plan) {
  plan.Clear();
  for (TrackEntry* e : tracks_)
    if (e) PlanEntry(e, plan, nullptr);
}

// Older entries first: an entry fading out lies under the one that replaced it.
void AnimationState::PlanEntry(TrackEntry* e, PosePlan& plan, const TrackEntry* over) {
  float mixIn = 1;
  if (e->mixingFrom_) {
    mixIn = e->MixProgress();
    PlanEntry(e->mixingFrom_, plan, e);
  }
  // Set for empty entries too. From now on a replacement fades from this entry and no longer
  // discards it.
  e->applied_ = true;
  if (e->empty_) return;
  const Animation& a = *e->animation_;
  // Taken after the recursion above, whose own emplace_back calls could move the layers and leave
  // this reference dangling.
  PosePlan::Layer& layer = plan.layers.emplace_back();
  layer.animation = e->animation_;
  layer.time = e->animationTime();
  layer.alpha = e->alpha_ * mixIn;
  // Properties the newer entry also keys stay at full weight underneath it (it blends over
  // them); the others fade towards the pose below as the newer entry comes in.
  const float fadeOut = over ? 1 - over->MixProgress() : 1;
  // With the newer entry's progress at 0.25, a layer of weight 1 gets 0.75 here while alpha stays
  // 1.
  layer.fadedAlpha = layer.alpha * fadeOut;
  layer.underneath = over != nullptr;
  // The flags were sized when the fade began. If the animation's timeline count has changed since,
  // they no longer line up and are left out.
  layer.hasShared = over && e->sharedWithMixingTo_.size() == a.timelineCount();
  if (layer.hasShared) {
    layer.sharedBegin = plan.shared.size();
    plan.shared.insert(plan.shared.end(), e->sharedWithMixingTo_.begin(), e->sharedWithMixingTo_.end());
  }
}

}  // namespace eng
