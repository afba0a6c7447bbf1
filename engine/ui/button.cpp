/*
 * Turns a left click or a direct Press into onClick, both through the same active and interactable
 * check.
 */
#include "engine/ui/button.h"

#include "engine/core/field_reader.h"

namespace eng {

void Button::ReadFields(FieldReader& r) {
  Selectable::ReadFields(r);
  onClick.ReadFields(r, "onClick");
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
