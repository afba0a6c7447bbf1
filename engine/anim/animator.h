#pragma once
// A small state machine for UI and effects: timed states, trigger and bool transitions,
// and keyed actions (activate or deactivate a child, send a message to the components of an
// object) at state times. Advances in the Animation phase, in scaled time unless
// useUnscaledTime is set. Enabling the component (or activating its object) starts again
// from the default state with default parameters, unless keepStateOnDisable is set.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animator_controller.h"

namespace eng {

class Animator : public AnimatedComponent {
 public:
  ENG_COMPONENT(Animator)

  // Editor fields: controller (a name under data/animators, or the controller itself as an
  // object), speed, useUnscaledTime, keepStateOnDisable.
  void ReadFields(FieldReader& r) override;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  void set_controller(std::shared_ptr<const AnimatorController> c);
  // Looks the controller up by name (null and logged when missing).
  void set_controllerName(const std::string& name);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Jumps to a state at a normalized time (0 = its start).
  void Play(const std::string& state, float normalizedTime = 0);

  // Layer 0 only: there are no other layers.
  const std::string& GetCurrentStateName(int layer = 0) const;
  // Time in the current state over its length; keeps growing past 1 (whole loops for a
  // looping state, held at the end for another).
  float GetCurrentNormalizedTime(int layer = 0) const;
  bool IsInState(std::string_view name) const;

  float speed() const { return speed_; }
  void set_speed(float s) { speed_ = s < 0 ? 0 : s; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void set_useUnscaledTime(bool v) { useUnscaledTime_ = v; }
  bool keepStateOnDisable() const { return keepStateOnDisable_; }
  void set_keepStateOnDisable(bool v) { keepStateOnDisable_ = v; }

  // Back to the default state at time 0 with every parameter at its default.
  void Rebind();
  // One step of dt seconds (before speed): condition transitions, time, actions, exits.
  void Advance(float dt);

  void OnEnable() override;

 protected:
  void AnimationStep() override;

 private:
  void Enter(int state, float time);
  bool TakeConditionTransition();
  int ExitTransition(int state) const;
  // False when an action changed the state or switched this animator off.
  bool FireActions(int state, float from, float to);
  void RunAction(const AnimatorAction& a);
  int Parameter(const std::string& name, AnimatorParameter::Kind kind, const char* what) const;

  std::shared_ptr<const AnimatorController> controller_;
  int current_ = -1;
  float time_ = 0;
  std::vector<uint8_t> values_;
  unsigned generation_ = 0;  // bumped on every change of state
  float speed_ = 1;
  bool useUnscaledTime_ = false;
  bool keepStateOnDisable_ = false;
};

}  // namespace eng
