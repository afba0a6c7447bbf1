/*
 * Plays a controller's state machine: the current state is an index into its states, with the
 * seconds spent in it and one byte per parameter beside it. Advance drives a step: at most one
 * condition transition, then time, the actions it passes over, and any exits reached. State
 * changes go through Enter or Rebind, which bump a generation counter so FireActions can tell that
 * an action moved the machine. Parameter bytes are matched to the controller by index, so a new
 * controller must be followed by Rebind.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace {
// Exit transitions chained within one step (zero-time loops stop here).
constexpr int kMaxStatesPerStep = 16;
}  // namespace

void Animator::ReadFields(FieldReader& r) {
  if (r.Has("controller")) {
    const nlohmann::json& j = r.Raw("controller");
    if (j.is_string()) {
      std::string name = j.get<std::string>();
      controller_ = name.empty() ? nullptr : AnimatorController::Find(name);
      // Find caches failures and returns them silently afterwards, so this names the field at
      // fault on every read.
      if (!name.empty() && !controller_) LogError("{} at {}: no animator '{}'", r.file(), r.Where("controller"), name);
    } else if (j.is_object()) {
      // A malformed inline object yields null, and LoadFromJson has already logged why.
      controller_ = AnimatorController::LoadFromJson(j, "inline", r.file() + " at " + r.Where("controller"));
    } else if (!j.is_null()) {
      r.Fail("controller", "expected an animator name or an animator object");
    }
  }
  r.Read("speed", speed_);
  if (speed_ < 0) r.Fail("speed", "must not be negative");
  r.Read("useUnscaledTime", useUnscaledTime_);
  r.Read("keepStateOnDisable", keepStateOnDisable_);
  Rebind();
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  Rebind();
}

void Animator::set_controllerName(const std::string& name) { set_controller(AnimatorController::Find(name)); }

void Animator::Rebind() {
  // Refilled in the order of parameters(), because Parameter() returns one index used for both
  // lists.
  values_.clear();
  if (!controller_) {
    current_ = -1;
    time_ = 0;
    // Enter is not called on this path, so the bump here is what makes FireActions stop when an
    // action removes the controller.
    ++generation_;
    return;
  }
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue ? 1 : 0);
  Enter(controller_->defaultState(), 0);
}

void Animator::OnEnable() {
  if (!keepStateOnDisable_) Rebind();
}

// Returns an index valid for both parameters() and values_, or -1 after a warning when there is no
// controller, no such name, or the name belongs to the other kind.
int Animator::Parameter(const std::string& name, AnimatorParameter::Kind kind, const char* what) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || controller_->parameters()[static_cast<size_t>(i)].kind != kind) {
    LogWarning("Animator on '{}': no {} parameter '{}'", gameObject() ? gameObject()->name() : "?", what, name);
    return -1;
  }
  return i;
}

// The trigger stays set until a transition consumes it, ResetTrigger clears it or Rebind restores
// the defaults, so it can be set before the state that waits for it.
void Animator::SetTrigger(const std::string& name) {
  int i = Parameter(name, AnimatorParameter::Kind::Trigger, "trigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = Parameter(name, AnimatorParameter::Kind::Trigger, "trigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = Parameter(name, AnimatorParameter::Kind::Bool, "bool");
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, AnimatorParameter::Kind::Bool, "bool");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  int i = controller_ ? controller_->FindState(state) : -1;
  if (i < 0) {
    LogError("Animator on '{}': no state '{}'", gameObject() ? gameObject()->name() : "?", state);
    return;
  }
  // Playing a 2 second state at 0.5 starts at 1 second. Actions before that point are not run,
  // since FireActions begins at time_. Values above 1 are kept, and Advance allows for them.
  Enter(i, std::max(0.f, normalizedTime) * controller_->states()[static_cast<size_t>(i)].length);
}

const std::string& Animator::GetCurrentStateName(int) const {
  static const std::string none;
  return current_ < 0 ? none : controller_->states()[static_cast<size_t>(current_)].name;
}

float Animator::GetCurrentNormalizedTime(int) const {
  if (current_ < 0) return 0;
  // The loader rejects lengths of 0 or less, which keeps this divisor positive.
  return time_ / controller_->states()[static_cast<size_t>(current_)].length;
}

bool Animator::IsInState(std::string_view name) const { return current_ >= 0 && GetCurrentStateName() == name; }

void Animator::Enter(int state, float time) {
  current_ = state;
  time_ = time;
  ++generation_;
}

// Takes the first transition whose condition holds, so list order is priority. Needs a controller,
// which Advance checks first.
bool Animator::TakeConditionTransition() {
  for (const AnimatorTransition& t : controller_->transitions()) {
    if (t.condition == AnimatorTransition::Condition::Exit) continue;
    if (t.from != AnimatorTransition::kAny && t.from != current_) continue;
    // Without this, an "Any" transition on a bool that stays met would restart its own target on
    // every step.
    if (t.from == AnimatorTransition::kAny && t.to == current_ && !t.toSelf) continue;
    uint8_t& v = values_[static_cast<size_t>(t.parameter)];
    bool met = t.condition == AnimatorTransition::Condition::Trigger ? v != 0 : (v != 0) == t.value;
    if (!met) continue;
    // Consumed only by the transition taken; a trigger that no transition uses remains pending.
    if (t.condition == AnimatorTransition::Condition::Trigger) v = 0;
    Enter(t.to, 0);
    return true;
  }
  return false;
}

int Animator::ExitTransition(int state) const {
  const auto& ts = controller_->transitions();
  for (size_t i = 0; i < ts.size(); ++i)
    if (ts[i].condition == AnimatorTransition::Condition::Exit && ts[i].from == state) return static_cast<int>(i);
  return -1;
}

void Animator::AnimationStep() { Advance(useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float dt) {
  if (!controller_ || current_ < 0) return;
  TakeConditionTransition();
  float remaining = dt * speed_;
  // Leftover time is dropped after the last pass: a 0.125 second state exiting to itself uses 2
  // seconds of a 3 second step.
  for (int step = 0; step < kMaxStatesPerStep; ++step) {
    const AnimatorStateData& s = controller_->states()[static_cast<size_t>(current_)];
    const float from = time_, to = time_ + remaining;
    const int exit = ExitTransition(current_);
    if (exit >= 0 && to >= s.length) {
      // Play can start beyond the length, so the end never lies before from. Normally, with length
      // 0.5, time 0.375 and a step of 0.25, end is 0.5 and 0.125 seconds carry into the next
      // state.
      const float end = std::max(s.length, from);
      time_ = end;
      // An action's own change of state wins over the exit. If the action only switched the
      // animator off, time_ stays at the end, so resuming there exits without repeating the
      // actions.
      if (!FireActions(current_, from, end)) return;
      Enter(controller_->transitions()[static_cast<size_t>(exit)].to, 0);
      remaining = to - end;
      continue;
    }
    time_ = to;
    FireActions(current_, from, to);
    return;
  }
}

// Steps cover [from, to), so an action lying on the boundary of two steps runs once, in the later
// one. A step of zero length runs nothing.
bool Animator::FireActions(int state, float from, float to) {
  const AnimatorStateData& s = controller_->states()[static_cast<size_t>(state)];
  if (s.actions.empty() || to <= from) return true;
  const unsigned gen = generation_;
  auto run = [&](const AnimatorAction& a) {
    RunAction(a);
    return gen == generation_ && isActiveAndEnabled();
  };
  const float len = s.length;
  if (s.loop) {
    // Occurrences t + k*len in [from, to).
    for (double k = std::floor(from / len); k * len < to; ++k) {
      const float base = static_cast<float>(k * len);
      for (const AnimatorAction& a : s.actions) {
        float t = base + a.time;
        // Actions are sorted by time, so the rest of this round lies beyond the step too. With
        // length 1 and an action at 0.25, a step from 0.75 to 1.5 skips 0.25 and runs it at 1.25.
        if (t >= to) break;
        if (t >= from && !run(a)) return false;
      }
    }
    return true;
  }
  const float a0 = std::min(from, len), b0 = std::min(to, len);
  // The half-open range would miss an action placed exactly at the length. It runs in the one step
  // that crosses the end; later steps start at or past it.
  const bool reachesEnd = from < len && to >= len;
  for (const AnimatorAction& a : s.actions)
    if (((a.time >= a0 && a.time < b0) || (reachesEnd && a.time >= len)) && !run(a)) return false;
  return true;
}

void Animator::RunAction(const AnimatorAction& a) {
  GameObject* self = gameObject();
  if (!self) return;
  GameObject* target = self;
  if (!a.target.empty()) {
    Transform* t = self->transform()->Find(a.target);
    if (!t) {
      LogWarning("Animator on '{}': state '{}' names no child '{}'", self->name(), GetCurrentStateName(), a.target);
      return;
    }
    target = t->gameObject();
  }
  switch (a.kind) {
    case AnimatorAction::Kind::Activate:
      target->SetActive(true);
      break;
    case AnimatorAction::Kind::Deactivate:
      target->SetActive(false);
      break;
    case AnimatorAction::Kind::Message: {
      bool taken = false;
      // A handler may add components: only the ones present now hear it.
      const size_t n = target->components().size();
      // The size is checked again and the component fetched by index on each pass, because a
      // handler may change the list. Every component gets the message, even after one has taken
      // it.
      for (size_t i = 0; i < n && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (c->alive() && c->HandleMessage(a.method, a.arg)) taken = true;
      }
      if (!taken) LogWarning("Animator on '{}': nobody on '{}' handles '{}'", self->name(), target->name(), a.method);
      break;
    }
  }
}

}  // namespace eng
