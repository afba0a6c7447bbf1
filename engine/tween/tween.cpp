/*
 * Holds running tweens in one shared list of states and moves them forward in Step. The list and
 * the handles share ownership of a state, so setters reach a tween that is already running and
 * dropping the handle does not stop it. Advance uses up the delay, captures the start value, folds
 * elapsed time into cycles and applies the eased progress. Killing only raises a flag; Step drops
 * flagged entries after its pass, while KillAll empties the list at once.
 */
#include "engine/tween/tween.h"

#include <climits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace tween_detail {

struct State {
  std::function<void()> capture;
  std::function<void(float)> apply;
  double duration = 0;
  double elapsed = 0;  // into the current cycle
  float delayLeft = 0;
  int loops = 1;
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  // Takes precedence over ease while it is set.
  std::function<float(float)> curve;
  bool unscaled = false;
  // Tells a tween that never had a target from one whose target is gone; the reference alone is
  // empty in both cases.
  bool hasTarget = false;
  Ref<Object> target;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
  bool started = false, paused = false, killed = false, completed = false;
};

}  // namespace tween_detail

namespace {

using tween_detail::State;

// Frame times are floats summed in a double; this keeps a tween of n frames from needing n + 1.
constexpr double kTolerance = 1e-6;

std::vector<std::shared_ptr<State>>& Live() {
  static std::vector<std::shared_ptr<State>> list;
  return list;
}
bool g_installed = false;

bool TargetGone(const State& s) { return s.hasTarget && !s.target; }
// Index of the final cycle, counted from 0: 3 loops give 2. Endless tweens get INT_MAX as their
// limit.
int LastLoop(const State& s) { return s.loops < 0 ? INT_MAX : s.loops - 1; }

void ApplyAt(State& s, double t) {
  bool forward = s.loopType != LoopType::Yoyo || s.completedLoops % 2 == 0;
  float p = static_cast<float>(forward ? t : 1 - t);
  float k = s.curve ? s.curve(p) : Evaluate(s.ease, p);
  if (s.loopType == LoopType::Incremental) k += static_cast<float>(s.completedLoops);
  if (s.apply) s.apply(k);
}

// Reads the start value and announces the start; false if the tween died doing so.
bool EnsureStarted(State& s) {
  if (s.started) return true;
  // Set before the callbacks, so that an onStart which completes the tween does not capture and
  // announce the start again.
  s.started = true;
  if (s.capture) s.capture();
  if (s.onStart) s.onStart();
  return !s.killed && !TargetGone(s);
}

// The flags go up before the callbacks: a Complete or Kill made from inside them then returns
// early in CompleteNow instead of finishing twice.
void Finish(State& s) {
  s.killed = true;
  s.completed = true;
  if (s.onStepComplete) s.onStepComplete();
  if (s.onComplete) s.onComplete();
}

void CompleteNow(State& s) {
  if (s.killed) return;
  if (TargetGone(s)) {
    s.killed = true;
    return;
  }
  s.delayLeft = 0;
  if (!EnsureStarted(s)) {
    s.killed = true;
    return;
  }
  // Skipped cycles raise no onStepComplete; only the one in Finish runs. The cycle number still
  // matters: a yoyo tween of 2 loops jumps to cycle 1 and so ends at its start value.
  if (s.loops >= 0) s.completedLoops = LastLoop(s);
  s.elapsed = s.duration;
  ApplyAt(s, 1);
  if (s.onUpdate) s.onUpdate();
  Finish(s);
}

void Advance(State& s, float dt) {
  if (s.killed) return;
  if (TargetGone(s)) {
    s.killed = true;
    return;
  }
  if (s.paused) return;
  if (s.delayLeft > 0) {
    s.delayLeft -= dt;
    if (s.delayLeft > 0) return;
    // The part of the frame beyond the delay counts towards the first cycle: 0.1 s left and a
    // frame of 0.25 s leave 0.15 s.
    dt = -s.delayLeft;
    s.delayLeft = 0;
  }
  if (!EnsureStarted(s)) {
    s.killed = true;
    return;
  }
  // Zero duration has no cycles to count and would divide by zero below, so the tween completes on
  // its first step, even when set to loop for ever.
  if (s.duration <= 0) {
    CompleteNow(s);
    return;
  }
  s.elapsed += dt;
  int last = LastLoop(s);
  // A long frame can close several cycles: with duration 0.5 and elapsed 1.6, three passes leave
  // 0.1. The final cycle is not closed here but by the done test below.
  while (s.elapsed + kTolerance >= s.duration && s.completedLoops < last) {
    s.elapsed -= s.duration;
    // The tolerance may close a cycle slightly early, which would leave a tiny negative time.
    if (s.elapsed < 0) s.elapsed = 0;
    ++s.completedLoops;
    if (s.onStepComplete) s.onStepComplete();
    if (s.killed || TargetGone(s)) {
      s.killed = true;
      return;
    }
  }
  bool done = s.completedLoops >= last && s.elapsed + kTolerance >= s.duration;
  // Pins the final progress to exactly 1 and drops any time left over.
  if (done) s.elapsed = s.duration;
  ApplyAt(s, s.elapsed / s.duration);
  if (s.onUpdate) s.onUpdate();
  // onUpdate may have killed or completed the tween, in which case the completion callbacks must
  // not run from here.
  if (done && !s.killed) Finish(s);
}

}  // namespace

// The tween is live from here on, but nothing is captured or applied before a step or a
// completion. A negative duration becomes 0.
Tween Tween::Make(std::function<void()> onStartCapture, std::function<void(float)> apply, float duration) {
  auto s = std::make_shared<State>();
  s->capture = std::move(onStartCapture);
  s->apply = std::move(apply);
  s->duration = duration > 0 ? duration : 0;
  Live().push_back(s);
  return Tween(s);
}

Tween& Tween::SetEase(Ease ease) {
  if (s_) {
    s_->ease = ease;
    // ApplyAt prefers the curve, so it must go for the named ease to take effect.
    s_->curve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (s_) s_->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (s_ && !s_->started) s_->delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (s_) {
    if (loops == 0 || loops < -1) {
      LogWarning("Tween.SetLoops({}): a tween runs at least once; -1 loops for ever", loops);
      loops = 1;
    }
    s_->loops = loops;
    s_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (s_) s_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (s_) {
    // A null target unbinds the tween, which then lives on its own.
    s_->hasTarget = target != nullptr;
    s_->target = Ref<Object>(target);
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (s_) s_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (s_) s_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (s_) s_->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (s_) s_->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!s_) return;
  if (complete) {
    CompleteNow(*s_);
  }
  s_->killed = true;
}

void Tween::Complete() {
  if (s_) CompleteNow(*s_);
}

void Tween::Pause() {
  if (s_) s_->paused = true;
}

void Tween::Play() {
  if (s_) s_->paused = false;
}

bool Tween::IsActive() const { return s_ && !s_->killed && !TargetGone(*s_); }
bool Tween::IsPlaying() const { return IsActive() && !s_->paused; }
bool Tween::IsComplete() const { return s_ && s_->completed; }
float Tween::Elapsed() const { return s_ ? static_cast<float>(s_->elapsed) : 0.f; }
int Tween::CompletedLoops() const { return s_ ? s_->completedLoops : 0; }

int Tween::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  // Copy: completion callbacks may start or kill tweens.
  auto list = Live();
  int n = 0;
  for (auto& s : list) {
    // Killed is tested again for each entry, since a callback of an earlier one may have ended it;
    // such tweens are not counted.
    if (s->killed || !s->hasTarget || s->target.get() != target) continue;
    if (complete) CompleteNow(*s);
    s->killed = true;
    ++n;
  }
  return n;
}

int Tween::Complete(const Object* target) {
  if (!target) return 0;
  auto list = Live();
  int n = 0;
  for (auto& s : list) {
    if (s->killed || !s->hasTarget || s->target.get() != target) continue;
    CompleteNow(*s);
    ++n;
  }
  return n;
}

// Runs no callbacks and completes nothing.
void Tween::KillAll() {
  for (auto& s : Live()) s->killed = true;
  Live().clear();
}

int Tween::ActiveCount() {
  int n = 0;
  for (auto& s : Live())
    if (!s->killed && !TargetGone(*s)) ++n;
  return n;
}

int Tween::ActiveCount(const Object* target) {
  int n = 0;
  for (auto& s : Live())
    if (!s->killed && s->hasTarget && target && s->target.get() == target) ++n;
  return n;
}

void Tween::Step(float scaledDeltaTime, float unscaledDeltaTime) {
  auto& live = Live();
  // Tweens made during this step start next frame.
  size_t n = live.size();
  // The second bound matters when a callback calls KillAll and empties the list during the pass.
  for (size_t i = 0; i < n && i < live.size(); ++i) {
    // This copy keeps the state alive if a callback clears the list or makes it reallocate.
    std::shared_ptr<State> s = live[i];
    Advance(*s, s->unscaled ? unscaledDeltaTime : scaledDeltaTime);
  }
  // Erased only after the pass, so the indices above stay valid.
  std::erase_if(live, [](const std::shared_ptr<State>& s) { return s->killed; });
}

void Tween::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::AddHook(FramePhase::FrameStart, [] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace eng
