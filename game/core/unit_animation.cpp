// Unit animation on the skeleton's two tracks: track 0 carries the body, track 1 the blocking
// layer. The play rule, the state tests and the skeleton's events.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/anim/animated_component.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/sound_manager.h"
#include "game/core/unit.h"

namespace game {

eng::Skeleton* Unit::GetSkeleton() const { return skeletonAnimation ? skeletonAnimation->skeleton() : nullptr; }

// Without a rig, or without a bone of that name, the result is a zero offset, which a caller
// cannot tell apart from a bone that sits at the origin.
eng::Vector3 Unit::LaunchOffset(std::string_view boneName) const {
  eng::Skeleton* sk = GetSkeleton();
  const eng::Bone* bone = sk ? sk->FindBone(boneName) : nullptr;
  if (!bone) return {};
  // The bone's place in skeleton space (facing included), at the skeleton object's scale.
  const float scale = skeletonAnimation->transform()->localScale().x;
  const float side = eng::Mathf::Sign(transform()->localScale().x);
  return {bone->worldX() * scale * side, bone->worldY() * scale, 0};
}

eng::AnimationState* Unit::GetAnimationState() const {
  return skeletonAnimation ? skeletonAnimation->state() : nullptr;
}

eng::TrackEntry* Unit::CurrentEntry(int track) const {
  eng::AnimationState* st = GetAnimationState();
  return st ? st->GetCurrent(track) : nullptr;
}

// Scales the whole animation state, so both tracks change together, whereas the speed given to
// PlayAnimation is set on a single track entry.
void Unit::SetAnimationSpeed(float s) {
  if (eng::AnimationState* st = GetAnimationState()) st->set_timeScale(s);
}

float Unit::AnimationSpeed() const {
  eng::AnimationState* st = GetAnimationState();
  return st ? st->timeScale() : 1.f;
}

void Unit::ResetPose() {
  if (eng::Skeleton* sk = GetSkeleton()) sk->SetToSetupPose();
}

bool Unit::HasAnimation(const std::string& name) const {
  eng::AnimationState* st = GetAnimationState();
  if (!st) return false;
  if (st->data().FindAnimation(name)) return true;
  // Missing animations are template faults: say so once per rig and name, not every frame.
  static std::set<std::pair<std::string, std::string>> reported;
  // The set is shared by all units, so the unit named in the warning is merely the first one that
  // asked for this animation on this rig.
  if (reported.emplace(st->data().name(), name).second)
    eng::LogWarning("skeleton '{}' has no animation '{}' (unit {})", st->data().name(), name, gameObject()->name());
  return false;
}

// Returns the entry it started or queued, and null otherwise. Null therefore also covers the
// ordinary case where the wanted animation is already playing or already queued, and must not be
// read as a failure.
eng::TrackEntry* Unit::PlayAnimation(const std::string& name, bool loop, float speed, int track, bool queue) {
  eng::AnimationState* st = GetAnimationState();
  if (!st) return nullptr;
  eng::TrackEntry* current = st->GetCurrent(track);
  if (queue) {
    // A call repeated every frame would otherwise pile up copies behind the current entry. Only
    // the name is compared here, so a queued entry keeps its first speed.
    if (current && current->next() && current->next()->animation().name() == name) return nullptr;
    if (!HasAnimation(name)) return nullptr;
    eng::TrackEntry* e = st->AddAnimation(track, name, loop, 0);
    if (e) e->set_timeScale(speed);
    return e;
  }
  if (name.empty()) {
    st->ClearTrack(track);
    return nullptr;
  }
  // Lets callers ask for the same animation every frame without restarting it. A changed speed
  // does not match, so the animation then starts again at the new speed.
  if (current && current->animation().name() == name && current->timeScale() == speed) return nullptr;
  if (!HasAnimation(name)) return nullptr;
  eng::TrackEntry* e = st->SetAnimation(track, name, loop);
  if (e) e->set_timeScale(speed);
  return e;
}

void Unit::StartRunAnimation() {
  const bool blocking = IsBlocking();
  // A unit with no run-while-blocking animations keeps its plain run while it blocks.
  const auto& list = blocking && !runWhileBlockingAnimations.empty() ? runWhileBlockingAnimations : runAnimations;
  // An empty name would clear the body track.
  if (!list.empty()) PlayAnimation(CurrentOrRandomOf(list), true, RunAnimationSpeed());
}

void Unit::LoopStandAnimation() {
  const std::string stand = ChooseStandAnimation();
  if (!stand.empty()) PlayAnimation(stand, true);
}

std::string Unit::ChooseStandAnimation() {
  const auto& list =
      IsBlocking() && !standWhileBlockingAnimations.empty() ? standWhileBlockingAnimations : standAnimations;
  return CurrentOrRandomOf(list);
}

// Looks at track 0 only. The result is empty when the list is empty, and callers must test for
// that before playing it.
std::string Unit::CurrentOrRandomOf(const std::vector<std::string>& names) const {
  // Keep the body animation already playing when it is a candidate, so that a second one does
  // not restart it every frame.
  if (eng::TrackEntry* e = CurrentEntry(0))
    if (IsOneOf(names, e->animation().name())) return e->animation().name();
  return RandomOf(names);
}

std::string Unit::RandomOf(const std::vector<std::string>& names) const {
  if (names.empty()) return {};
  // The size itself is passed as the upper bound, so the index stays valid only because Range
  // leaves its upper end out.
  return names[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(names.size())))];
}

bool Unit::CurrentIn(const std::vector<std::string>& names, int track) const {
  eng::TrackEntry* e = CurrentEntry(track);
  return e && IsOneOf(names, e->animation().name());
}

// Covers the three attack lists that Attack draws from, so a new list added there has to be added
// here too, or its swings would not count as attacks in the state tests.
bool Unit::IsAnyAttack(const std::string& name) const {
  return IsOneOf(attackAnimations, name) || IsOneOf(attackAnimationsSecondLine, name) ||
         IsOneOf(attackWhileBlockingAnimations, name);
}

bool Unit::IsOneOf(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// ---- state tests ----------------------------------------------------------------------------

bool Unit::IsAttacking(bool early) {
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  if (!IsAnyAttack(e->animation().name()))
    return false;
  // The early test ends sooner, so that CanAttack can accept the next attack before the swing is
  // over. With an animation end of 1 s, at 0.9 s the early test already says no while the other
  // still says yes.
  const float f = early ? 0.85f : 0.95f;
  return e->animationTime() < f * e->animationEnd();
}

bool Unit::IsAttackingWhileBlocking() {
  eng::TrackEntry* e = CurrentEntry(0);
  return e && CurrentIn(attackWhileBlockingAnimations) && e->animationTime() < e->animationEnd();
}

bool Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  if (!IsAnyAttack(e->animation().name()))
    return false;
  const float t = e->animationTime(), end = e->animationEnd();
  // Despite the name this is the middle of the swing: with an end of 1 s it holds between 0.4 s
  // and 0.8 s, both ends excluded. Block does not turn the unit during this time.
  return 0.4f * end < t && t < 0.8f * end;
}

bool Unit::IsFalling() {
  eng::TrackEntry* e = CurrentEntry(0);
  // The last tenth of the fall no longer counts, so IsDeadOrFalling lets go of a living unit
  // slightly before the animation ends.
  return e && CurrentIn(fallAnimations) && e->animationTime() < 0.9f * e->animationEnd();
}

bool Unit::IsRunning() { return CurrentIn(runAnimations) || CurrentIn(runWhileBlockingAnimations); }

bool Unit::IsInStandAnimation() { return CurrentIn(standAnimations); }

bool Unit::IsInIdleAnimation() {
  eng::TrackEntry* e = CurrentEntry(0);
  // A looping idle counts at any point of its cycle; one that plays once stops counting over its
  // last twentieth.
  return e && CurrentIn(idleAnimations) && (e->animationTime() < 0.95f * e->animationEnd() || e->loop());
}

bool Unit::IsInUnitSelectAnimation() {
  eng::TrackEntry* e = CurrentEntry(0);
  return e && e->animation().name() == unitSelectedAnimation && e->animationTime() < 0.9f * e->animationEnd();
}

bool Unit::IsInBlockAnimation() {
  eng::TrackEntry* body = CurrentEntry(0);
  eng::TrackEntry* layer = CurrentEntry(1);
  return body && layer && CurrentIn(blockAnimations, 1) && body->animationTime() < 0.9f * layer->animationEnd();
}

bool Unit::IsInBlockTransition() {
  eng::TrackEntry* body = CurrentEntry(0);
  eng::TrackEntry* layer = CurrentEntry(1);
  return body && layer && layer->animation().name() == neutralAnimationAfterBlocking &&
         body->animationTime() < 0.9f * layer->animationEnd();
}

bool Unit::IsDeadOrFalling() { return IsDead() || IsFalling(); }

// Reads the blocking layer on track 1, not the timer behind IsBlocking, so a unit may count as
// blocking without its blows being reduced in Damage.
bool Unit::CanBlockAttack() { return CurrentIn(blockAnimations, 1); }

// ---- events ---------------------------------------------------------------------------------

void Unit::SubscribeAnimationEvents() {
  eng::SkeletonAnimation* sa = skeletonAnimation.get();
  // Makes repeated calls harmless: a second listener on the same skeleton would deliver each event
  // twice.
  if (!sa || subscription_.skeleton == sa) return;
  if (subscription_.skeleton) subscription_.skeleton->RemoveListener(subscription_.id);
  // The listener holds a Ref and checks it on each event, so an event that comes once the unit is
  // gone does nothing.
  eng::Ref<Unit> self(this);
  subscription_.id = sa->AddEventListener([self](eng::TrackEntry* entry, const eng::AnimationEvent& e) {
    if (Unit* u = self.get()) u->OnAnimationEvent(entry, e);
  });
  subscription_.skeleton = sa;
}

void Unit::OnAnimationEvent(eng::TrackEntry* entry, const eng::AnimationEvent& e) {
  if (e.name == "Hit" || e.name == "hit") {
    // Blows of one frame land together once every skeleton has advanced: two units striking
    // each other in the same frame both land theirs, whichever side's skeleton came first.
    // What struck is taken now, before an earlier blow of the pass knocks this unit down.
    hitAnimation = entry ? entry->animation().name() : std::string();
    // The blow runs later than the event, and Hit tests hasHit, so several hit events in one swing
    // still land a single blow.
    eng::AnimatedComponent::AfterPass(this, [this] { Hit(); });
  } else if (e.name == "Mine") {
    OnMineEvent();
  } else if (e.name == "Sound") {
    if (e.stringValue.empty()) return;
    std::string s;
    for (char c : e.stringValue)
      if (c != '\n' && c != '\r') s += c;
    // A volume of zero in the event means that none was set, and plays at full volume.
    const float volume = e.floatValue == 0 ? 1.f : e.floatValue;
    const eng::Vector3 at = transform()->position();
    if (s == "Step") {
      if (type == Type::GIANT)
        SoundManager::PlayRandomSound("FootstepGiant", at, volume, false, 255, SoundManager::MixerGroup::DUCK3);
      else if (type == Type::GIANT_BOSS || type == Type::GIANT_LEADER)
        SoundManager::PlayRandomSound("FootstepBossGiant", at, volume, false, 255, SoundManager::MixerGroup::DUCK1);
      // Giants get here as well, so their heavy footstep sounds together with the grass step.
      s = "FootstepGrass";
    }
    SoundManager::PlayRandomSound(s, at, volume, false, 200, SoundManager::MixerGroup::DUCK2);
  }
}

void Unit::BuildRunArmsAnimation() {
  eng::AnimationState* st = GetAnimationState();
  if (!st) {
    // The rig may not have been looked up yet, so it is searched for among the children before
    // giving up.
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<eng::SkeletonAnimation>(true);
    st = GetAnimationState();
  }
  if (!st || runAnimations.empty()) return;
  const auto& run = st->data().FindAnimation(runAnimations.front());
  if (!run) return;
  // Keeps the part of the first run animation that moves bones with "arm" in their name. The match
  // is case-sensitive: "forearm" is kept, "Arm" is not. Block puts the result on track 1 while the
  // unit runs.
  runArmsAnimation =
      run->Subset("RunWithOnlyArms", [](const std::string& bone) { return bone.find("arm") != std::string::npos; });
}

}  // namespace game
