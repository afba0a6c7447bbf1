/*
 * Switches a two-state control and keeps its check mark and its group in step with the value.
 * Clicks and both value setters end in Set, which settles the value with the group, then updates
 * the mark, and notifies its own listeners last.
 */
#include "engine/ui/toggle.h"

#include "engine/core/field_reader.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace eng {

void Toggle::ReadFields(FieldReader& r) {
  Selectable::ReadFields(r);
  r.Read("isOn", isOn_);
  r.ReadRef("group", group_);
  r.ReadRef("graphic", graphic_);
  onValueChanged.ReadFields(r, "onValueChanged");
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
  // While inactive, this toggle was not a member, so another may have come on in the meantime;
  // that one is turned off now.
  if (ToggleGroup* g = group_.get(); g && isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::set_group(ToggleGroup* g) {
  group_ = g;
  if (g && isOn_ && IsActive() && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::set_graphic(Graphic* g) {
  graphic_ = g;
  ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  const bool before = isOn_;
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // isOn_ already holds the new value, so when this toggle goes off, AnyTogglesOn counts only
    // the others.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      // Either this one turned on, or it is the last one on and may not go off.
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowCheckmark();
  // A refused switch-off ends with the value it started with, so no event is raised.
  if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckmark() {
  if (Graphic* g = graphic_.get()) {
    Color t = g->tint();
    t.a = isOn_ ? 1.f : 0.f;
    g->set_tint(t);
  }
}

}  // namespace eng
