/*
 * Finds a group's members by a fresh search on each call and keeps them exclusive by switching the
 * others off. Changes go through the toggles' own setters, which ask the group in turn whether
 * they may go off, so its state has to permit the change beforehand.
 */
#include "engine/ui/toggle_group.h"

#include "engine/core/field_reader.h"
#include "engine/core/world.h"
#include "engine/ui/toggle.h"

namespace eng {

void ToggleGroup::ReadFields(FieldReader& r) { r.Read("allowSwitchOff", allowSwitchOff_); }

void ToggleGroup::Start() { EnsureValidState(); }

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>())
    if (t->group() == this && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // The given toggle must already be on. Otherwise the last other one on would refuse to go off
  // while switching off is not allowed.
  for (Toggle* t : toggles()) {
    if (t == toggle) continue;
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Raised for the loop only, because Toggle::Set would otherwise turn the last one back on.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) {
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  auto all = toggles();
  auto on = ActiveToggles();
  if (!allowSwitchOff_ && on.empty() && !all.empty()) {
    all.front()->set_isOn(true);
    NotifyToggleOn(all.front());
    return;
  }
  // Keeps the first toggle found. With three on, the second and third go off, which the group
  // permits because the first is still on.
  for (size_t i = 1; i < on.size(); ++i) on[i]->set_isOn(false);
}

}  // namespace eng
