#pragma once
// An on/off switch. A click flips it; in a ToggleGroup turning one on turns the others off,
// and the last one on cannot be switched off unless the group allows it.
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ENG_COMPONENT(Toggle)
  void ReadFields(FieldReader& r) override;
  void OnEnable() override;

  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void set_isOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }

  ToggleGroup* group() const { return group_.get(); }
  // Joining a group while on turns the group's other toggles off.
  void set_group(ToggleGroup* g);
  // The check mark: shown (tint alpha 1) while on, hidden (alpha 0) while off.
  Graphic* graphic() const { return graphic_.get(); }
  void set_graphic(Graphic* g);

  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(bool value, bool notify);
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace eng
