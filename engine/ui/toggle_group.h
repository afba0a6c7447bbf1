#pragma once
// Makes the toggles that name it mutually exclusive. Members are the active, enabled toggles
// whose group is this one (looked up, not stored, so copies of a tree stay correct).
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
 public:
  ENG_COMPONENT(ToggleGroup)
  void ReadFields(FieldReader& r) override;
  void Start() override;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void set_allowSwitchOff(bool v) { allowSwitchOff_ = v; }

  std::vector<Toggle*> toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  bool AnyTogglesOn() const;
  // Turns every other member off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  // Turns every member off, even when the group does not allow switching off.
  void SetAllTogglesOff(bool sendCallback = true);
  // Exactly one on when switching off is not allowed (the first member when none), at most one otherwise.
  void EnsureValidState();

 private:
  bool allowSwitchOff_ = false;
};

}  // namespace eng
